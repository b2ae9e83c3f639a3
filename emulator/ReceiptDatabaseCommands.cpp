// The driver's receipt database: documents found by number or read shift by shift from the documents
// the registers issued, and printed on the connected register. The driver answers from its own files,
// so nothing here is a command to the register but the printing.
#include "DocumentArchive.h"
#include "DriverContext.h"
#include "FiscalStorage.h"
#include "ReceiptDatabase.h"
#include "ResultCodes.h"

#include <QFileInfo>

namespace {

using M = TTarvinMethod;
namespace D = TarvinDispId;

// The connected register, locked while the handler uses it.
class TConnected
{
public:
    explicit TConnected(TDriverContext &c)
    {
        if (TRegisterLink::HeldElsewhere(c.Props, c.World, c.Control))
            FCode = ResultCode::PortBusy;
        else if (!(FDevice = c.Memory.Link.Open(c.Props, c.World)))
            FCode = c.Memory.Link.Refusal();
        else
            FLock.emplace(&FDevice->Lock());
    }
    int Code() const { return FCode; }
    TEmulatedRegister &Device() const { return *FDevice; }

private:
    int FCode = 0;
    TEmulatedRegister *FDevice = nullptr;
    std::optional<QMutexLocker<QMutex>> FLock;
};

// The database of the storage SerialNumber names (none: the connected register's) in the folder
// DBFilePath names (none: the driver's own setting). An unknown storage has no files there, nor has a
// register with a fiscal memory, which has no storage.
int OpenDatabase(TDriverContext &c, TReceiptDatabase &database)
{
    const QString folder = c.Props.Str(D::DBFilePath);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        c.Description = QStringLiteral("Папка БД чеков не найдена: %1").arg(folder);
        return ResultCode::FileReadFailed;
    }
    const QString serial = c.Props.Str(D::SerialNumber).trimmed();
    if (serial.isEmpty()) {
        const TConnected connected(c);
        if (connected.Code())
            return connected.Code();
        if (!connected.Device().Profile().HasFiscalStorage()) {
            c.Description = QStringLiteral("Нет БД чеков: в ККТ нет ФН");
            return ResultCode::FileReadFailed;
        }
        const TRegisterState &state = connected.Device().State();
        database = TReceiptDatabase(state.FNSerial, state.Archive);
        return 0;
    }
    for (const std::shared_ptr<TEmulatedRegister> &device : c.World.Registers()) {
        QMutexLocker lock(&device->Lock());
        if (device->Profile().HasFiscalStorage() && device->State().FNSerial == serial) {
            database = TReceiptDatabase(serial, device->State().Archive);
            return 0;
        }
    }
    c.Description = QStringLiteral("Нет БД чеков ФН %1").arg(serial);
    return ResultCode::FileReadFailed;
}

void ShowDBDocument(TDriverContext &c, const TReceiptDatabase &database, const TDBDocument &document)
{
    ShowDocument(c.Props, document.Document);
    c.Props.SetValue(D::DBDocType, document.DocType);
    c.Props.SetValue(D::SessionNumber, document.Session);
    c.Props.SetValue(D::Summ1, document.Document.Summ);
    c.Props.SetValue(D::StringForPrinting, database.Text(document));
}

// The document's text on the connected register's receipt ribbon, as the storage gives it back.
int PrintDBDocument(TDriverContext &c, const TReceiptDatabase &database, const TDBDocument &document)
{
    const TConnected connected(c);
    if (connected.Code())
        return connected.Code();
    TEmulatedRegister &device = connected.Device();
    if (device.DocumentOpen())
        return ResultCode::NotInThisMode;
    for (const QString &line : WrapWords(database.Text(document), device.Profile().LineWidth(1)))
        device.Tape().Append({TPaperLine::Printed, line});
    return 0;
}

int Find(TDriverContext &c, bool print)
{
    const TDocumentReads reads;
    TReceiptDatabase database;
    if (const int code = OpenDatabase(c, database))
        return code;
    const std::optional<TDBDocument> document = database.Find(c.Props.Int(D::DocumentNumber));
    if (!document)
        return ResultCode::NoMoreDocuments;
    ShowDBDocument(c, database, *document);
    // A document read short (its shift unread) is not printed: the control answers the storage's failure.
    if (reads.Failed())
        return ResultCode::StorageFailure;
    return print ? PrintDBDocument(c, database, *document) : 0;
}

int DBFindDocument(TDriverContext &c)
{
    return Find(c, false);
}

int DBPrintDocument(TDriverContext &c)
{
    return Find(c, true);
}

// A shift with no documents is no error: its first next-document call ends the reading.
int DBQueryDocumentsInSession(TDriverContext &c)
{
    c.Memory.DBQuery.reset();
    const TDocumentReads reads;
    TReceiptDatabase database;
    if (const int code = OpenDatabase(c, database))
        return code;
    QList<TDBDocument> documents = database.Session(c.Props.Int(D::SessionNumber));
    // A shift read short is no shift to walk: its next document would be one the read missed.
    if (reads.Failed())
        return ResultCode::StorageFailure;
    c.Memory.DBQuery = TDBQuery{std::move(database), std::move(documents)};
    return 0;
}

int Next(TDriverContext &c, bool print)
{
    if (!c.Memory.DBQuery) {
        c.Description = QStringLiteral("Документы смены не запрошены");
        return ResultCode::BadParameters;
    }
    TDBQuery &query = *c.Memory.DBQuery;
    if (query.Next >= query.Documents.size())
        return ResultCode::NoMoreDocuments;
    const TDBDocument &document = query.Documents.at(query.Next);
    ShowDBDocument(c, query.Database, document);
    if (print)
        if (const int code = PrintDBDocument(c, query.Database, document))
            return code;  // the document stays next, for another try
    ++query.Next;
    return 0;
}

int DBGetNextDocument(TDriverContext &c)
{
    return Next(c, false);
}

int DBPrintNextDocument(TDriverContext &c)
{
    return Next(c, true);
}

} // namespace

void AddReceiptDatabaseCommands(TDriverTable &table)
{
    table[int(M::DBFindDocument)] = DBFindDocument;
    table[int(M::DBPrintDocument)] = DBPrintDocument;
    table[int(M::DBQueryDocumentsInSession)] = DBQueryDocumentsInSession;
    table[int(M::DBGetNextDocument)] = DBGetNextDocument;
    table[int(M::DBPrintNextDocument)] = DBPrintNextDocument;
}
