/*
 * Classifies and colours the text of an IPv4 edit. ParseAddress sorts a text into empty, partial,
 * whole or refused, and rewrites a whole one with plain decimal octets. SetAddress and Address
 * both pass values through that form. ShowState reruns the parse on every text or focus change,
 * and repaints only when the refused state flips.
 */
#include "IPAddressEdit.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

namespace {

enum class TAddressText { Empty, Partial, Whole, Refused };

struct TParsedAddress
{
    TAddressText Kind;
    QString Address;  // "%d.%d.%d.%d" of a whole one
};

TParsedAddress ParseAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {TAddressText::Empty, {}};
    const QStringList parts = trimmed.split(u'.');
    if (parts.size() > 4)
        return {TAddressText::Refused, {}};
    QStringList octets;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        // Only the number being typed may still be empty: "10." is on its way, "10..1" is not.
        if (part.isEmpty()) {
            // An empty first part (".1") or an empty inner part ("10..1") is refused; only a
            // trailing one is allowed.
            if (i == 0 || i != parts.size() - 1)
                return {TAddressText::Refused, {}};
            continue;
        }
        if (!std::all_of(part.cbegin(), part.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
            return {TAddressText::Refused, {}};
        bool ok = false;
        // A digit string too long for an unsigned int fails toUInt and is refused like one past
        // 255.
        const uint octet = part.toUInt(&ok);
        if (!ok || octet > 255)
            return {TAddressText::Refused, {}};
        // Re-printing the number drops leading zeros: "010" becomes "10".
        octets << QString::number(octet);
    }
    // Example: "10." yields one octet, and "1.2.3" three, so both are partial.
    if (octets.size() < 4)
        return {TAddressText::Partial, {}};
    return {TAddressText::Whole, octets.join(u'.')};
}

} // namespace

TIPAddressEdit::TIPAddressEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TIPAddressEdit::ShowState);
}

void TIPAddressEdit::SetAddress(const QString &address)
{
    // A host name or a partial text parses to an empty Address, so the edit is cleared.
    setText(ParseAddress(address).Address);
    // Puts the cursor at the start, so a text longer than the edit shows its beginning.
    setCursorPosition(0);
}

QString TIPAddressEdit::Address() const
{
    return ParseAddress(text()).Address;
}

void TIPAddressEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Called after the base handler, so hasFocus already reflects the change.
    ShowState();
}

void TIPAddressEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    ShowState();
}

void TIPAddressEdit::ShowState()
{
    const TAddressText kind = ParseAddress(text()).Kind;
    // An empty text is never refused; a partial one is refused only while the edit lacks focus.
    const bool refused = kind == TAddressText::Refused || (kind == TAddressText::Partial && !hasFocus());
    // FRefused caches the last state, so the palette is rebuilt only on a flip.
    if (refused == FRefused)
        return;
    FRefused = refused;
    // The text red while it has or lacks the focus; a disabled edit keeps its grey.
    QPalette colours = palette();
    // Plain colours come from the application's palette for this widget, which undoes an earlier
    // red.
    const QPalette plain = QApplication::palette(this);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::Text, refused ? QColor(0xc0, 0x00, 0x00) : plain.color(group, QPalette::Text));
    setPalette(colours);
}
