#pragma once

#include <QLineEdit>

// An edit for an IPv4 address. What is typed stays as typed: an octet with leading zeros is read as its
// number ("010" is 10), blanks around the address are ignored, and a text that cannot become an address
// (an octet past 255, a fifth number, a letter, a blank inside) is shown refused, as is a half-typed one
// once the edit is left. Nothing is ever turned into another address.
class TIPAddressEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TIPAddressEdit(QWidget *parent = nullptr);

    // Shows `address` as four numbers; a value that is no such address (a host name) leaves it empty.
    void SetAddress(const QString &address);
    // The address typed as "%d.%d.%d.%d", or empty when the text is no whole address.
    QString Address() const;
    // Drawn as refused: the text can be no address, or is left half-typed.
    bool IsRefused() const { return FRefused; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void ShowState();

    bool FRefused = false;
};
