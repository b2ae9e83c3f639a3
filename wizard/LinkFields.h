#pragma once

#include <QString>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;
class TIPAddressEdit;

// What the register's network pages share: the Ethernet table's addresses, kept as four one-byte
// fields each, and the address and port edits every link page shows.

// The address in four fields from `firstField` on, as "%d.%d.%d.%d".
QString ReadOctets(int table, int firstField);
// The four numbers of a whole address (TLinkFields::Address) into four fields from `firstField` on.
void WriteOctets(int table, int firstField, const QString &address);

// The link pages' edits: the address, mask, gateway and DNS server with their labels lbl1 to lbl4, and
// the register's TCP port, laid out in that order in Form().
class TLinkFields
{
public:
    explicit TLinkFields(QWidget *page);

    QFormLayout *Form() const { return FForm; }
    // The four address edits and their labels; the port stays as it is.
    void EnableAddress(bool enable);
    // The port typed: the conversion error for a text that is no integer, "Некорректное значение в поле
    // "Порт"" for a number outside 1..65535, which the register would refuse after the writes before it.
    int Port() const;
    // The address typed in one of the four edits; anything but four numbers 0..255 raises
    // "Некорректное значение в поле "<label>"", so nothing is written from a half-typed address.
    QString Address(TIPAddressEdit *edit) const;
    // "Использовать DHCP" on `page`, ticked as designed: while ticked, the address is not the user's to type.
    QCheckBox *MakeDHCPBox(QWidget *page);

    TIPAddressEdit *ipStatic;
    TIPAddressEdit *ipMask;
    TIPAddressEdit *ipGateway;
    TIPAddressEdit *ipDNS;
    QLineEdit *edtTCPPort;
    QLabel *lbl1;
    QLabel *lbl2;
    QLabel *lbl3;
    QLabel *lbl4;

private:
    // The field's label as an error names it.
    QString Caption(QWidget *field) const;

    QFormLayout *FForm;
};
