/*
 * Splits a field's text in one scan: leading blanks are skipped, each item is a quoted run read by
 * QuotedItem or a run up to a blank or the delimiter, then blanks and at most one delimiter are
 * consumed.
 */
#include "DelimitedText.h"

namespace {

bool IsBlank(QChar ch)
{
    return ch.unicode() <= u' ';
}

// The quoted item starting at `i` (on its opening quote); `i` ends past its closing quote.
QString QuotedItem(const QString &text, qsizetype &i)
{
    QString item;
    ++i;
    while (i < text.size()) {
        if (text[i] != u'"') {
            item += text[i++];
        } else if (i + 1 < text.size() && text[i + 1] == u'"') {
            item += u'"';
            i += 2;
        } else {
            ++i;
            break;
        }
    }
    return item;
}

} // namespace

QStringList SplitDelimited(const QString &text, QChar delimiter)
{
    QStringList items;
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    while (i < text.size()) {
        QString item;
        if (text[i] == u'"') {
            item = QuotedItem(text, i);
        } else {
            const qsizetype start = i;
            while (i < text.size() && !IsBlank(text[i]) && text[i] != delimiter)
                ++i;
            item = text.mid(start, i - start);
        }
        items << item.trimmed();
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i < text.size() && text[i] == delimiter) {
            // Only a delimiter that is the last character adds the empty item after it, since the
            // loop would end before making one: "a," gives "a" and "".
            if (i + 1 == text.size())
                items << QString();
            ++i;
            while (i < text.size() && IsBlank(text[i]))
                ++i;
        }
    }
    return items;
}
