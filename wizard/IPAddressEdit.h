#pragma once

#include <QLineEdit>

// An edit for an IPv4 address: the user can type only what leads to four numbers 0..255 joined by
// dots. A value set that is no such address (a host name) leaves it empty.
class TIPAddressEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TIPAddressEdit(QWidget *parent = nullptr);

    void SetAddress(const QString &address);
    // Four numbers: a whole address.
    bool IsComplete() const { return hasAcceptableInput(); }
};
