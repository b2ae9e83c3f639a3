// The driver's reading of the storage's archive into a file: a reading begun and the documents read
// one by one into the control's buffer (commands to the register), then the buffer written out by the
// driver alone, in one of two forms.
#include "CommandContext.h"
#include "DocumentText.h"
#include "DriverContext.h"
#include "FileWrites.h"
#include "ResultCodes.h"
#include "TlvReading.h"

#include <QtEndian>
#include <algorithm>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

constexpr int ItemMarkingCodeTag = 1162;  // a marked item's code: what the marking server asks for
enum TArchiveType { TlvArchive = 0, TextArchive = 1 };

int FNBeginReadArchive(TCommandContext &c)
{
    c.Memory.ArchiveRead = TArchiveReading{c.Register.State().FNSerial, {}};
    return 0;
}

int FNReadArchiveItem(TCommandContext &c)
{
    if (!c.Memory.ArchiveRead)
        return ResultCode::WrongFiscalState;
    const int number = c.Props.Int(D::DocumentNumber);
    const std::optional<TArchivedDocument> found = c.Register.State().Archive.Find(number);
    if (!found)
        return ResultCode::NoData;
    c.Memory.ArchiveRead->Documents.append(*found);
    return 0;
}

QByteArray LittleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Per document its number and the length of its TLV, four bytes each, then the TLV.
QByteArray TlvForm(const QList<TArchivedDocument> &documents, const QString &fnSerial)
{
    QByteArray data;
    for (const TArchivedDocument &document : documents) {
        const QByteArray tlv = DocumentTlv(document, fnSerial);
        data += LittleEndian32(quint32(document.Number)) + LittleEndian32(quint32(tlv.size())) + tlv;
    }
    return data;
}

// Each document's text, as the storage gives it back, under a rule. UTF-8: the file is the
// emulator's own, read on the computer that wrote it.
QByteArray TextForm(const QList<TArchivedDocument> &documents, const QString &fnSerial, bool tagNumbers)
{
    QString text;
    for (const TArchivedDocument &document : documents)
        text += DocumentLines(document, fnSerial, tagNumbers).join(QLatin1Char('\n')) + QLatin1Char('\n')
                + QString(40, QLatin1Char('=')) + QLatin1Char('\n');
    return text.toUtf8();
}

// Writes the documents read; the reading is over once they are in the file. A file that cannot be
// written keeps what was there, and the reading, for another try.
int FNSaveArchive(TDriverContext &c)
{
    if (!c.Memory.ArchiveRead)
        return ResultCode::WrongFiscalState;
    const int type = c.Props.Int(D::FNArchiveType);
    const QString fileName = c.Props.Str(D::FileName);
    if ((type != TlvArchive && type != TextArchive) || fileName.isEmpty())
        return ResultCode::BadParameters;
    const TArchiveReading &reading = *c.Memory.ArchiveRead;
    QList<TArchivedDocument> documents = reading.Documents;
    if (c.Props.Bool(D::MarkingOnly))
        documents.removeIf([](const TArchivedDocument &d) { return !CarriesTag(d.Tlv, ItemMarkingCodeTag); });
    const QByteArray data = type == TlvArchive ? TlvForm(documents, reading.FNSerial)
                                               : TextForm(documents, reading.FNSerial, c.Props.Bool(D::ShowTagNumber));
    QString problem;
    if (!SaveFileWhole(fileName, data, problem)) {
        c.Description = QStringLiteral("Ошибка записи файла \"%1\": %2").arg(fileName, problem);
        return ResultCode::FileWriteFailed;
    }
    c.Memory.ArchiveRead.reset();
    return 0;
}

} // namespace

void AddArchiveCommands(TCommandTable &table)
{
    table[int(M::FNBeginReadArchive)] = StorageOnly<FNBeginReadArchive>;
    table[int(M::FNReadArchiveItem)] = StorageOnly<FNReadArchiveItem>;
}

void AddArchiveDriverCommands(TDriverTable &table)
{
    table[int(M::FNSaveArchive)] = FNSaveArchive;
}
