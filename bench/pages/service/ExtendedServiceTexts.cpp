/*
 * Turns two of the register's answers into the texts the extended service page shows.
 */
#include "ExtendedServiceTexts.h"

#include "CodePage.h"

namespace {

bool IsBlankOrControl(QChar ch)
{
    // Code points up to the blank, and any other control character, count as blank.
    return ch.unicode() <= u' ' || ch.category() == QChar::Other_Control;
}

} // namespace

QString OsuSupportValueToString(int value)
{
    switch (value) {
    case 0: return QStringLiteral("0x00, ФН поддерживает ОСУ, режим ОСУ не активен");
    case 1: return QStringLiteral("0x01, ФН поддерживает ОСУ и ОСУ активна");
    case 255: return QStringLiteral("0xFF, ФН не поддерживает ОСУ");
    default: return QString::number(value) + QStringLiteral(", Неизвестное значение");
    }
}

QString BoardVersionText(const QByteArray &answer)
{
    // The first two bytes are skipped; an answer of two bytes or fewer gives an empty text.
    const QString text = AnsiToString(answer.mid(2));
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlankOrControl(text[first]))
        ++first;
    // last stops at first, so an all-blank text gives an empty result.
    while (last > first && IsBlankOrControl(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}
