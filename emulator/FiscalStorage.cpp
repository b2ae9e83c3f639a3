/*
 * Helpers for documents going through the emulated fiscal storage. AppendDocument gives a new
 * document the next number, a time rounded to the second and a hash-based sign, then archives it
 * in the register state. That archive is the state all these helpers share. The document's tags
 * are copied when AppendDocument runs, so they must be final by then. MoveLastDocumentDate
 * rewrites the last archived document's time, both in the document and in its tag 1012. The
 * remaining helpers put a document's sign, number, date and time into result properties and derive
 * the status codes for the register mode and the open document.
 */
#include "FiscalStorage.h"

#include "DocumentText.h"
#include "TlvReading.h"

#include <QCryptographicHash>

namespace {

namespace D = TarvinDispId;

// A fiscal sign the storage would compute: here a hash of what the document says.
quint32 FiscalSign(const TArchivedDocument &document, const QString &fnSerial)
{
    // The sign is the first four digest bytes, most significant first, of SHA-256 over the serial,
    // number, type, ISO time, sum and tags. The same document therefore always gets the same sign.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(fnSerial.toLatin1());
    hash.addData(QByteArray::number(document.Number));
    hash.addData(QByteArray::number(document.Type));
    hash.addData(document.DateTime.toString(Qt::ISODate).toLatin1());
    hash.addData(QByteArray::number(document.Summ.Value));
    hash.addData(document.Tlv);
    const QByteArray digest = hash.result();
    return quint32(quint8(digest[0])) << 24 | quint32(quint8(digest[1])) << 16 | quint32(quint8(digest[2])) << 8
           | quint8(digest[3]);
}

} // namespace

TArchivedDocument &AppendDocument(TCommandContext &c, int type, Currency summ, int checkType, int session)
{
    TRegisterState &state = c.Register.State();
    TArchivedDocument document;
    // Numbers run on from the last archived document with no gaps.
    document.Number = state.LastDocumentNumber() + 1;
    document.Type = type;
    // Milliseconds are dropped so the stored time matches the ISO text that is hashed and shown.
    document.DateTime = WholeSeconds(c.Register.Now());
    document.Summ = summ;
    document.CheckType = checkType;
    document.Session = session;
    // A receipt's item tags are inside their items' structures, among the document's tags.
    for (const TFiscalTag &tag : c.Register.Document().Tags())
        document.Tlv += tag.ToTLV();
    // The sign covers the document's number, date and time and the storage's number beside its tags.
    document.FiscalSign = FiscalSign(document, state.FNSerial);
    // The storage's own tags are added after the sign is computed, since they carry it. The sign
    // therefore does not cover them.
    for (const TFiscalTag &tag : StorageTags(document, state.FNSerial))
        document.Tlv += tag.ToTLV();
    state.Archive.append(document);
    c.Changed = true;
    // Returns the archived copy, so a caller can set fields such as Count on it.
    return state.Archive.Appended();
}

void MoveLastDocumentDate(TRegisterState &state, const QDateTime &to)
{
    TArchivedDocument document = state.Archive.last();
    // MoveShiftDocument still sees the old DateTime here, because the new one is set only
    // afterwards.
    MoveShiftDocument(state, document, WholeSeconds(to));
    document.DateTime = WholeSeconds(to);
    QByteArray tlv;
    qsizetype walked = 0;
    VisitTags(document.Tlv, [&](int number, const QByteArray &value) {
        // Each tag has a 4-byte header, then its value. `walked` counts the bytes parsed, so the
        // tail that could not be parsed can be kept.
        walked += 4 + value.size();
        tlv += number == 1012 ? TFiscalTag::OfTime(1012, document.DateTime).ToTLV() : TFiscalTag::OfBytes(number, value).ToTLV();
    });
    // A tag cut short, which ends the walk, is kept as it was.
    document.Tlv = tlv + document.Tlv.mid(walked);
    state.Archive.Replace(document);
}

TFiscalTag FiscalSignTag(quint32 sign)
{
    // Two zero bytes, then the sign: 0x01020304 gives 00 00 01 02 03 04.
    QByteArray bytes(2, '\0');
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char(quint8(sign >> shift));
    return TFiscalTag::OfBytes(1077, bytes);
}

void ShowDocument(TPropertyStore &props, const TArchivedDocument &document)
{
    props.SetValue(D::DocumentNumber, document.Number);
    // The Integer property carries the unsigned sign's 32 bits; past 2^31 it reads negative.
    props.SetValue(D::FiscalSign, qint32(document.FiscalSign));
    props.SetValue(D::FiscalSignAsString, QString::number(document.FiscalSign));
    props.SetValue(D::Date, TDateTime::FromDate(document.DateTime.date()));
    props.SetValue(D::Time, TDateTime::FromTime(document.DateTime.time()));
}

int RegisterMode(TEmulatedRegister &device, QString *description)
{
    const TRegisterState &state = device.State();
    // An open document (8) wins over the shift state. A closed shift is 4; an open one is 2 and
    // becomes 3 after 24 hours.
    int mode = 4;
    QString text = QStringLiteral("Закрытая смена");
    if (device.DocumentOpen()) {
        mode = 8;
        text = QStringLiteral("Открытый документ");
    } else if (state.SessionOpen) {
        // A shift's 24 hours count from its opening report.
        mode = 2;
        text = QStringLiteral("Открытая смена, 24 часа не кончились");
        const QDateTime opened = ShiftOpenedAt(state);
        // Strictly more than 86400 s: a shift opened exactly 24 hours ago is still 2. An invalid
        // opening time also keeps 2.
        if (opened.isValid() && opened.secsTo(device.Now()) > 24 * 3600) {
            mode = 3;
            text = QStringLiteral("Открытая смена, 24 часа кончились");
        }
    }
    if (description)
        *description = text;
    return mode;
}

int OpenDocumentCode(TEmulatedRegister &device)
{
    // An open receipt wins over the document's kind: 0x14 for a correction, 0x04 otherwise.
    if (device.Receipt().Open)
        return device.Receipt().Correction ? 0x14 : 0x04;
    const QString kind = device.Document().IsOpen() ? device.Document().Kind() : QString();
    static const QHash<QString, int> codes{
        {QStringLiteral("Отчет о регистрации"), 0x01}, {QStringLiteral("Отчет об открытии смены"), 0x02},
        {QStringLiteral("Кассовый чек"), 0x04}, {QStringLiteral("Отчет о закрытии смены"), 0x08},
        {QStringLiteral("Отчет о закрытии фискального накопителя"), 0x10},
        {QStringLiteral("Кассовый чек коррекции"), 0x14}, {QStringLiteral("Отчет о текущем состоянии расчетов"), 0x17}};
    // No open document, or a kind not in the table, gives 0.
    return codes.value(kind, 0);
}
