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
    // The DNS server is the user's to type (WiFi's table keeps it), or only shown: the Ethernet table's
    // DNS fields are the register's own, which no link page writes.
    enum class TDNS { Typed, Shown };

    // A static setting as typed.
    struct TStatic
    {
        QString Address;
        QString Mask;
        QString Gateway;
        QString DNS;
    };

    TLinkFields(QWidget *page, TDNS dns);

    QFormLayout *Form() const { return FForm; }
    // The four address edits and their labels; the port stays as it is.
    void EnableAddress(bool enable);
    // The port typed: the conversion error for a text that is no integer, "Некорректное значение в поле
    // "Порт"" for a number outside 1..65535, which the register would refuse after the writes before it.
    int Port() const;
    // The static setting typed, each field checked before anything is written: an address a host can
    // have on the network its mask makes (neither that network's first nor its last address), a mask of
    // 1 to 30 leading ones, a gateway that is a host's address on that network (the emulated register's
    // own, 127.0.0.1, among them), and with `dns` a host's address for the DNS server. A gateway or a DNS
    // server of 0.0.0.0 is none. Anything else raises "Некорректное значение в поле "<label>"": an
    // address no host can use (0.0.0.0, a broadcast or multicast one) would leave the register where
    // nobody reaches it.
    TStatic Static(bool dns) const;
    // The address typed in one of the four edits, as "%d.%d.%d.%d"; anything but four numbers 0..255 raises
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
