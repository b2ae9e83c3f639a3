/*
 * Reads a document's TLV bytes. Every reader here walks the same loop over four-byte headers: a
 * number and a length, each two bytes little-endian. Each value is taken by its length, so a tag
 * whose length runs past the end stops the walk and drops whatever follows. Finding, checking and
 * visiting are all built on that loop. Numbers are read little-endian from at most eight bytes.
 * Values become text according to the kind a tag is shown as, falling back to hex.
 */
#include "TlvReading.h"

#include "BinUtils.h"
#include "FiscalTag.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

// Calls `visit` with each tag's number and value, in order; a tag cut short ends the walk.
void ForEachTag(const QByteArray &tlv, const std::function<void(int, const QByteArray &, qsizetype)> &visit)
{
    qsizetype at = 0;
    // With fewer than four bytes left there is no header to read, so the loop ends and the
    // trailing bytes are ignored.
    while (at + 4 <= tlv.size()) {
        // The low byte comes first: header bytes 0x1D 0x04 give 0x041D, that is 1053.
        const int number = int(quint8(tlv[at])) | int(quint8(tlv[at + 1])) << 8;
        const int length = int(quint8(tlv[at + 2])) | int(quint8(tlv[at + 3])) << 8;
        // The value would run past the end, so the walk stops rather than hand out a short value.
        if (at + 4 + length > tlv.size())
            return;
        visit(number, tlv.mid(at + 4, length), at);
        at += 4 + length;
    }
}

// A number with `point` decimals: 150 with 2 is "1.50".
QString Decimal(quint64 number, int point)
{
    // The digits are padded to at least point + 1 so a digit always stands before the point: 5
    // with 2 decimals becomes "005", then "0.05".
    QString digits = QString::number(number).rightJustified(point + 1, QLatin1Char('0'));
    if (point > 0)
        digits.insert(digits.size() - point, QLatin1Char('.'));
    return digits;
}

// Descends only into tags the dictionary marks as structures, and stops at DeepestStructure levels
// below the top.
bool CarriesTagFrom(const QByteArray &tlv, int number, int depth)
{
    bool found = false;
    ForEachTag(tlv, [&](int tag, const QByteArray &value, qsizetype) {
        const TTagName *known = FindTagName(tag);
        const bool structure = known && known->Shown == TTagShown::Structure;
        // Once found is true the || skips the test and the recursion, though the walk still visits
        // the remaining tags.
        found = found || tag == number || (structure && depth < DeepestStructure && CarriesTagFrom(value, number, depth + 1));
    });
    return found;
}

} // namespace

QByteArray FindTagTLV(const QByteArray &tlv, int number)
{
    QByteArray found;
    ForEachTag(tlv, [&](int tag, const QByteArray &value, qsizetype at) {
        // found.isNull() keeps the first match, so a later tag of the same number is passed over;
        // a match is never null because it holds at least the four header bytes.
        if (tag == number && found.isNull())
            found = tlv.mid(at, 4 + value.size());
    });
    return found;
}

bool CarriesTag(const QByteArray &tlv, int number)
{
    return CarriesTagFrom(tlv, number, 0);
}

void VisitTags(const QByteArray &tlv, const std::function<void(int, const QByteArray &)> &visit)
{
    ForEachTag(tlv, [&](int number, const QByteArray &value, qsizetype) { visit(number, value); });
}

quint64 TagValueNumber(const QByteArray &value)
{
    quint64 number = 0;
    // The loop runs from the last byte it keeps down to the first, because the lowest byte comes
    // first: bytes 0x96 0x00 give 150. Bytes past the eighth are ignored, and an empty value gives
    // 0.
    for (qsizetype i = qMin<qsizetype>(value.size(), 8) - 1; i >= 0; --i)
        number = number << 8 | quint8(value[i]);
    return number;
}

QString ShownText(const QByteArray &value)
{
    QString text;
    for (const QChar ch : FromCodePage866(value))
        text += ch.unicode() < 0x20 ? QStringLiteral("<0x%1>").arg(QString::number(ch.unicode(), 16).toUpper(), 2, u'0')
                                    : QString(ch);
    return text;
}

QString ShownValue(TTagShown shown, const QByteArray &value)
{
    switch (shown) {
    case TTagShown::Text:
        return ShownText(value);
    case TTagShown::Number:
        return QString::number(TagValueNumber(value));
    case TTagShown::Money:
        return Decimal(TagValueNumber(value), 2);
    case TTagShown::Fvln:
        // The first byte is the count of decimals, accepted up to 8, and the rest is the number:
        // bytes 02 96 00 give "1.50". Anything else falls through to hex.
        if (!value.isEmpty() && quint8(value[0]) <= 8)
            return Decimal(TagValueNumber(value.mid(1)), quint8(value[0]));
        break;
    case TTagShown::UnixTime:
        // Only exactly four bytes are read as seconds since the epoch, shown in UTC.
        if (value.size() == 4)
            return QDateTime::fromSecsSinceEpoch(qint64(TagValueNumber(value)), QTimeZone::utc())
                .toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        break;
    case TTagShown::FiscalSign:
        // The sign is the last four bytes read high byte first, unlike the little-endian numbers
        // above.
        if (value.size() >= 4) {
            quint32 sign = 0;
            for (const char byte : value.right(4))
                sign = sign << 8 | quint8(byte);
            return QString::number(sign);
        }
        break;
    case TTagShown::Bytes:
    case TTagShown::Structure:
        break;
    }
    return BytesToHex(value);
}
