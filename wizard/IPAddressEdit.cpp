#include "IPAddressEdit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

const QRegularExpression &AddressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)(\\.(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)){3}"));
    return pattern;
}

} // namespace

TIPAddressEdit::TIPAddressEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(AddressPattern(), this));
    setMaxLength(15);
}

void TIPAddressEdit::SetAddress(const QString &address)
{
    const QRegularExpression whole(QRegularExpression::anchoredPattern(AddressPattern().pattern()));
    setText(whole.match(address).hasMatch() ? address : QString());
    setCursorPosition(0);
}
