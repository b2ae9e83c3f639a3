// The fiscal storage: its state, registration and closing, the archive of fiscal documents and
// the queue of documents for the fiscal data operator.
#include "BinUtils.h"
#include "CodePage.h"
#include "DocumentFormat.h"
#include "DocumentText.h"
#include "FiscalStorage.h"
#include "RegistrationNumberRule.h"
#include "ReceiptQrCode.h"
#include "RegistrationReport.h"
#include "ResultCodes.h"
#include "SaleNotification.h"
#include "SettlementReport.h"
#include "ShiftRegisters.h"
#include "StorageClosingReport.h"
#include "TlvReading.h"

#include <QCryptographicHash>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;
using S = TRegisterState;

constexpr int ReregistrationsAllowed = 30;
const char RegistrationKind[] = "Отчет о регистрации";

bool NothingOpen(TCommandContext &c)
{
    return !c.Register.DocumentOpen();
}

int FNGetStatus(TCommandContext &c)
{
    const S &state = c.Register.State();
    const QDateTime now = c.Register.Now();
    c.Props.SetValue(D::FNLifeState, state.FNLifeState);
    c.Props.SetValue(D::FNCurrentDocument, OpenDocumentCode(c.Register));
    c.Props.SetValue(D::FNDocumentData, 0);
    c.Props.SetValue(D::FNSessionState, state.SessionOpen ? 1 : 0);
    c.Props.SetValue(D::FNWarningFlags, state.FNExpiry.isValid() && now.date().daysTo(state.FNExpiry) < TermWarningDays ? 1 : 0);
    c.Props.SetValue(D::Date, TDateTime::FromDate(now.date()));
    c.Props.SetValue(D::Time, TDateTime::FromTime(now.time()));
    c.Props.SetValue(D::SerialNumber, state.FNSerial);
    c.Props.SetValue(D::DocumentNumber, state.LastDocumentNumber());
    return 0;
}

int FNGetSerial(TCommandContext &c)
{
    c.Props.SetValue(D::SerialNumber, c.Register.State().FNSerial);
    return 0;
}

int FNGetVersion(TCommandContext &c)
{
    c.Props.SetValue(D::FNSoftVersion, c.Register.Profile().FNSoftVersion);
    c.Props.SetValue(D::FNSoftType, 1);
    return 0;
}

int FNGetExpirationTime(TCommandContext &c)
{
    const S &state = c.Register.State();
    const int reregistrations = qMax(state.Registrations - 1, 0);
    c.Props.SetValue(D::Date, TDateTime::FromDate(state.FNExpiry));
    c.Props.SetValue(D::RegistrationNumber, reregistrations);
    c.Props.SetValue(D::FreeRegistration, qMax(ReregistrationsAllowed - reregistrations, 0));
    return 0;
}

// The exchange status bits: the transport connection up, a message for the operator, its answer awaited.
enum { TransportConnected = 0x01, MessageWaiting = 0x02, AnswerAwaited = 0x04 };

int FNGetInfoExchangeStatus(TCommandContext &c)
{
    S &state = c.Register.State();
    const bool waiting = state.UnsentCount() > 0;
    int status = waiting ? MessageWaiting : 0;
    if (c.Register.SendingToOperator())
        status |= TransportConnected | AnswerAwaited;
    c.Props.SetValue(D::InfoExchangeStatus, status);
    c.Props.SetValue(D::MessageState, 0);
    c.Props.SetValue(D::MessageCount, state.UnsentCount());
    c.Props.SetValue(D::DocumentNumber, waiting ? state.Archive[state.FirstUnsent].Number : 0);
    const QDateTime first = waiting ? state.Archive[state.FirstUnsent].DateTime : QDateTime();
    c.Props.SetValue(D::Date, waiting ? TDateTime::FromDate(first.date()) : TDateTime{});
    c.Props.SetValue(D::Time, waiting ? TDateTime::FromTime(first.time()) : TDateTime{});
    // A driver allowed to talk to the operator sends the oldest document meanwhile: the next look
    // finds one fewer waiting, and the operator's ticket for it received. It goes the register's way,
    // so not while that link is cut.
    if (waiting && !state.OperatorLinkCut && !c.Props.Bool(D::OFDExchangeSuspended)) {
        state.ConfirmFirstUnsent();
        c.Changed = true;
    }
    return 0;
}

int FNGetUnconfirmedDocCount(TCommandContext &c)
{
    c.Props.SetValue(D::DocumentCount, c.Register.State().UnsentCount());
    return 0;
}

int FNGetCurrentSessionParams(TCommandContext &c)
{
    const S &state = c.Register.State();
    c.Props.SetValue(D::FNSessionState, state.SessionOpen ? 1 : 0);
    c.Props.SetValue(D::SessionNumber, state.SessionOpen ? state.SessionNumber + 1 : state.SessionNumber);
    c.Props.SetValue(D::ReceiptNumber, state.ReceiptNumber);
    return 0;
}

// A document the storage begins for tags, finished by its own build or close command.
int BeginDocument(TCommandContext &c, const char *kind, bool allowed)
{
    if (!allowed)
        return ResultCode::WrongFiscalState;
    if (!NothingOpen(c))
        return ResultCode::NotInThisMode;
    c.Register.Document().Open(QString::fromUtf8(kind));
    return 0;
}

int FNBeginRegistrationReport(TCommandContext &c)
{
    const int life = c.Register.State().FNLifeState;
    return BeginDocument(c, RegistrationKind, life == S::LifeSetUp || life == S::LifeFiscal);
}

// A row-1 value of a table the model may lack, or a field it may lack: none then (0, empty).
OleVariant TableValue(TCommandContext &c, int table, int field)
{
    OleVariant value;
    return c.Register.Tables().Read(table, 1, field, value) == 0 ? value : OleVariant();
}

qint32 TableInt(TCommandContext &c, int table, int field)
{
    qint32 number = 0;
    TableValue(c, table, field).ToInteger(number);
    return number;
}

QString TableText(TCommandContext &c, int table, int field)
{
    QString text;
    TableValue(c, table, field).ToWideString(text);
    return text.trimmed();
}

// The table a model parameter names (72 the fiscal storage's).
int ModelTable(TCommandContext &c, int param)
{
    qint32 table = 0;
    c.Register.Profile().Params.value(param).ToInteger(table);
    return table;
}

// What the report carries: the properties' data, checked as the storage checks it, and what the
// register's tables hold for it. Nothing for data the storage refuses: an INN that is not 10 or 12
// digits, a registration number not issued for this INN and this register, no taxation system.
std::optional<TRegistration> TakeRegistration(TCommandContext &c, bool change)
{
    const QString inn = c.Props.Str(D::INN).trimmed();
    const QString rnm = c.Props.Str(D::KKTRegistrationNumber).trimmed();
    const int taxType = c.Props.Int(D::TaxType);
    const bool innDigits = (inn.size() == 10 || inn.size() == 12)
                           && std::all_of(inn.cbegin(), inn.cend(), [](QChar ch) { return ch.isDigit(); });
    if (!innDigits || !RegistrationNumberFits(rnm, inn, c.Register.State().SerialNumber) || taxType < 1
        || taxType > 63)
        return std::nullopt;
    const int modesTable = c.Register.Profile().ExtendedModesTable;
    TRegistration registration;
    registration.INN = inn;
    registration.RegistrationNumber = rnm;
    registration.TaxType = taxType;
    registration.WorkMode = c.Props.Int(D::WorkMode);
    registration.INNOFD = TableText(c, ModelTable(c, 72), 12);
    registration.WorkModeEx = TableInt(c, modesTable, 21);
    registration.TimeZone = TableInt(c, 17, 66);
    // The automat's number means something only to a register working in one.
    if (registration.WorkMode & WorkModeBit::Automatic)
        registration.AutomatNumber = TableText(c, ModelTable(c, 75), 1);
    // The reasons belong to a change; the first registration has none to give.
    if (change) {
        registration.ReasonCode = c.Props.Int(D::RegistrationReasonCode);
        registration.ReasonCodesEx = quint32(TableInt(c, modesTable, 22));
    }
    return registration;
}

// What the register itself gives the report: its tables' values, its factory number, its firmware.
TRegistrationSources RegistrationSources(TCommandContext &c)
{
    return {DocumentFormat::Settings(c.Register), c.Register.State().SerialNumber, c.Register.SoftVersion(),
            c.Register.Profile().FormatVersion, TableInt(c, ModelTable(c, 72), 16)};
}

// Registration (first) or its change: the report is built from the data in the properties and the
// tables, and kept in the registrations' history.
template <bool First> int BuildRegistration(TCommandContext &c)
{
    S &state = c.Register.State();
    TFiscalDocument &document = c.Register.Document();
    if (!document.IsOpen() || document.Kind() != QString::fromUtf8(RegistrationKind))
        return ResultCode::NotInThisMode;
    // A change of registration also takes a new storage still in its set-up: the storage was replaced.
    const bool allowed = First ? state.FNLifeState == S::LifeSetUp
                               : (state.FNLifeState == S::LifeFiscal || state.FNLifeState == S::LifeSetUp)
                                     && !state.SessionOpen;
    if (!allowed)
        return ResultCode::WrongFiscalState;
    const std::optional<TRegistration> taken = TakeRegistration(c, !First);
    if (!taken)
        return ResultCode::BadCommandParameters;
    TRegistration registration = *taken;
    // The format its settings chose, which its documents follow from now on.
    registration.FormatVersion = DocumentFormat::Chosen(c.Register);
    const TRegistrationSources sources = RegistrationSources(c);
    if (const QStringList missing = MissingRequisites(document, registration, sources); !missing.isEmpty()) {
        c.Description = ResultCodeText(ResultCode::MissingData) + QStringLiteral(": ") + missing.join(QStringLiteral(", "));
        return ResultCode::MissingData;
    }
    state.INN = registration.INN;
    state.RegistrationNumber = registration.RegistrationNumber;
    state.TaxType = registration.TaxType;
    state.WorkMode = registration.WorkMode;
    state.RegistrationReasonCode = registration.ReasonCode;
    state.FNLifeState = S::LifeFiscal;
    ++state.Registrations;
    AddRegistrationTags(document, registration, sources, !First);
    const TArchivedDocument &report = AppendDocument(c, First ? 1 : 11);
    state.RegistrationDocument = report.Number;
    registration.DocumentNumber = report.Number;
    registration.DateTime = report.DateTime;
    registration.FiscalSign = report.FiscalSign;
    state.RegistrationHistory.append(registration);
    // The storage's table shows what it is registered with, as a register's does.
    const int storageTable = ModelTable(c, 72);
    c.Register.ShowFactoryNumber();
    c.Register.Tables().Write(storageTable, 1, 2, OleVariant(registration.INN));
    c.Register.Tables().Write(storageTable, 1, 3, OleVariant(registration.RegistrationNumber));
    c.Register.Tables().Write(storageTable, 1, 4, OleVariant(state.FNSerial));
    document.Close();
    c.Register.LastDocument() = document;
    ShowDocument(c, report);
    c.Register.PrintDocument(RegistrationPrintout(report, c.Register.Profile().LineWidth(1)));
    return 0;
}

std::optional<TArchivedDocument> FindDocument(TCommandContext &c)
{
    return c.Register.State().Archive.Find(c.Props.Int(D::DocumentNumber));
}

// A registration report of a state saved before the storage kept its registrations one by one: only
// the data last registered is known, and nothing of the operator or the extended modes.
TRegistration EarlierRegistration(const S &state, const TArchivedDocument &report)
{
    TRegistration registration;
    registration.INN = state.INN;
    registration.RegistrationNumber = state.RegistrationNumber;
    registration.TaxType = state.TaxType;
    registration.WorkMode = state.WorkMode;
    registration.ReasonCode = report.Type == 11 ? state.RegistrationReasonCode : 0;
    registration.DocumentNumber = report.Number;
    registration.DateTime = report.DateTime;
    registration.FiscalSign = report.FiscalSign;
    return registration;
}

// The registration numbered `number` (1 the first), or nothing. The history holds the last
// registrations: those made before it was kept are gone, but for the last one of such a state.
std::optional<TRegistration> FindRegistration(const S &state, int number)
{
    const QList<TRegistration> &history = state.RegistrationHistory;
    const int index = number - (state.Registrations - int(history.size())) - 1;
    if (number >= 1 && index >= 0 && index < history.size())
        return history[index];
    const std::optional<TArchivedDocument> report = state.Archive.Find(state.RegistrationDocument);
    if (history.isEmpty() && number >= 1 && number == state.Registrations && report)
        return EarlierRegistration(state, *report);
    return std::nullopt;
}

// The registration's data in the result properties; the operator's INN and the extended work modes
// only where the answer has room for them.
void ShowRegistration(TCommandContext &c, const TRegistration &registration, bool full)
{
    c.Props.SetValue(D::INN, registration.INN);
    c.Props.SetValue(D::INNOFD, full ? registration.INNOFD : QString());
    c.Props.SetValue(D::KKTRegistrationNumber, registration.RegistrationNumber);
    c.Props.SetValue(D::TaxType, registration.TaxType);
    c.Props.SetValue(D::WorkMode, registration.WorkMode);
    c.Props.SetValue(D::WorkModeEx, full ? registration.WorkModeEx : 0);
    c.Props.SetValue(D::RegistrationReasonCode, registration.ReasonCode);
    // The Integer property carries the unsigned bits; with bit 31 set it reads negative.
    c.Props.SetValue(D::RegistrationReasonCodeEx, qint32(registration.ReasonCodesEx));
}

void ShowRegistrationResult(TCommandContext &c, const TRegistration &registration, bool full)
{
    ShowRegistration(c, registration, full);
    TArchivedDocument report;
    report.Number = registration.DocumentNumber;
    report.DateTime = registration.DateTime;
    report.FiscalSign = registration.FiscalSign;
    ShowDocument(c, report);
}

// The last registration, in the register's short answer.
int FNGetFiscalizationResult(TCommandContext &c)
{
    const S &state = c.Register.State();
    const std::optional<TRegistration> registration = FindRegistration(state, state.Registrations);
    if (!registration)
        return ResultCode::NoData;
    ShowRegistrationResult(c, *registration, false);
    return 0;
}

int FNGetFiscalizationResultByNumber(TCommandContext &c)
{
    const std::optional<TRegistration> registration =
        FindRegistration(c.Register.State(), c.Props.Int(D::RegistrationNumber));
    if (!registration)
        return ResultCode::NoData;
    ShowRegistrationResult(c, *registration, true);
    return 0;
}

// The archived report of the registration RegistrationNumber names.
std::optional<TArchivedDocument> RequestedRegistrationReport(TCommandContext &c)
{
    const S &state = c.Register.State();
    const std::optional<TRegistration> registration = FindRegistration(state, c.Props.Int(D::RegistrationNumber));
    return registration ? state.Archive.Find(registration->DocumentNumber) : std::nullopt;
}

// The storage gives back a document as text: a registration report by its registration's number
// (type 1), as the fiscalization page asks, or any archived document by its number (type 0). Another
// type is a parameter the command does not take.
int FNGetDocumentAsString(TCommandContext &c)
{
    const int type = c.Props.Int(D::RequestDocumentType);
    if (type != 0 && type != 1)
        return ResultCode::BadParameters;
    const std::optional<TArchivedDocument> document = type == 1 ? RequestedRegistrationReport(c) : FindDocument(c);
    if (!document)
        return ResultCode::NoData;
    const QStringList lines = DocumentLines(*document, c.Register.State().FNSerial, c.Props.Bool(D::ShowTagNumber));
    c.Props.SetValue(D::StringForPrinting, lines.join(QLatin1Char('\n')));
    return 0;
}

// The document as its text gives it (tag numbers as ShowTagNumber says), on the paper and cut off.
int FNPrintDocument(TCommandContext &c)
{
    if (c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    const std::optional<TArchivedDocument> document = FindDocument(c);
    if (!document)
        return ResultCode::NoData;
    const int width = c.Register.Profile().LineWidth(1);
    const QStringList text = DocumentLines(*document, c.Register.State().FNSerial, c.Props.Bool(D::ShowTagNumber));
    QList<TPaperLine> lines;
    for (const QString &entry : text)
        for (const QString &line : WrapWords(entry, width))
            lines.append({TPaperLine::Printed, line, 1, 1});
    lines.append({TPaperLine::Cut, QStringLiteral("partial"), 1, 1});
    c.Register.PrintDocument(lines);
    // What was printed comes back as text too, as the request for the text gives it.
    c.Props.SetValue(D::StringForPrinting, text.join(QLatin1Char('\n')));
    return 0;
}

// One tag of a registration report, as the reads of a document's tags give it.
int FNRequestRegistrationTLV(TCommandContext &c)
{
    const std::optional<TArchivedDocument> report = RequestedRegistrationReport(c);
    const QByteArray tag =
        report ? FindTagTLV(DocumentTlv(*report, c.Register.State().FNSerial), c.Props.Int(D::TagNumber)) : QByteArray();
    if (tag.isEmpty())
        return ResultCode::NoData;
    // The bytes one character each through the ANSI code page, and the same as hex text.
    c.Props.SetValue(D::TLVData, AnsiToString(tag));
    c.Props.SetValue(D::TLVDataHex, BytesToHex(tag));
    c.Answer = tag;
    return 0;
}

int FNBeginCloseFiscalMode(TCommandContext &c)
{
    if (StorageIsFiscal(c) && c.Register.State().SessionOpen)
        return ResultCode::NotInThisMode;
    return BeginDocument(c, "Отчет о закрытии фискального накопителя", StorageIsFiscal(c));
}

int FNCloseFiscalMode(TCommandContext &c)
{
    S &state = c.Register.State();
    if (!StorageIsFiscal(c))
        return ResultCode::WrongFiscalState;
    if (state.SessionOpen || c.Register.Receipt().Open || c.Register.NonFiscalDocument())
        return ResultCode::NotInThisMode;
    TFiscalDocument &document = c.Register.Document();
    if (!document.IsOpen())
        document.Open(QStringLiteral("Отчет о закрытии фискального накопителя"));
    const TStorageReport form = StorageClosingReport(c);
    state.FNLifeState = S::LifePostFiscal;
    const TArchivedDocument &report = AppendDocument(c, 6);
    document.Close();
    c.Register.LastDocument() = document;
    ShowDocument(c, report);
    c.Register.PrintDocument(form.Printout(&report));
    return 0;
}

int FNBeginCalculationStateReport(TCommandContext &c)
{
    return BeginDocument(c, "Отчет о текущем состоянии расчетов", StorageIsFiscal(c));
}

int FNBuildCalculationStateReport(TCommandContext &c)
{
    if (!StorageIsFiscal(c))
        return ResultCode::WrongFiscalState;
    if (c.Register.Receipt().Open || c.Register.NonFiscalDocument())
        return ResultCode::NotInThisMode;
    TFiscalDocument &document = c.Register.Document();
    if (!document.IsOpen())
        document.Open(QStringLiteral("Отчет о текущем состоянии расчетов"));
    // The report counts the documents still waiting before itself.
    TUnsentDocuments unsent;
    const TStorageReport form = SettlementReport(c, unsent);
    TArchivedDocument &report = AppendDocument(c, 21);
    report.Count = unsent.Count;
    report.Since = unsent.First;
    document.Close();
    c.Register.LastDocument() = document;
    ShowDocument(c, report);
    c.Props.SetValue(D::DocumentCount, unsent.Count);
    // Date and Time answer the first document waiting, not the report's own: none when nothing waits.
    const bool waiting = unsent.First.isValid();
    c.Props.SetValue(D::Date, waiting ? TDateTime::FromDate(unsent.First.date()) : TDateTime{});
    c.Props.SetValue(D::Time, waiting ? TDateTime::FromTime(unsent.First.time()) : TDateTime{});
    c.Register.PrintDocument(form.Printout(&report));
    return 0;
}

int FNBeginOpenSession(TCommandContext &c)
{
    if (StorageIsFiscal(c) && c.Register.State().SessionOpen)
        return ResultCode::NotInThisMode;
    return BeginDocument(c, "Отчет об открытии смены", StorageIsFiscal(c));
}

int FNBeginCloseSession(TCommandContext &c)
{
    if (StorageIsFiscal(c) && !c.Register.State().SessionOpen)
        return ResultCode::NotInThisMode;
    return BeginDocument(c, "Отчет о закрытии смены", StorageIsFiscal(c));
}

int FNCancelDocument(TCommandContext &c)
{
    c.Register.Receipt() = TOpenReceipt{};
    c.Register.Document().Close();
    return 0;
}

// The reset to the factory state is a debug storage's; the emulated one is a serial storage
// (FNSoftType 1), which does not know the command.
int FNResetState(TCommandContext &)
{
    return ResultCode::UnknownStorageCommand;
}

int FNFindDocument(TCommandContext &c)
{
    const std::optional<TArchivedDocument> document = FindDocument(c);
    if (!document)
        return ResultCode::NoData;
    const S &state = c.Register.State();
    c.Props.SetValue(D::DocumentType, document->Type);
    c.Props.SetValue(D::OFDTicketReceived, state.TicketReceived(document->Number));
    ShowDocument(c, *document);
    switch (document->Type) {
    case 1:
    case 11: {
        // The registration this report made, as the history keeps it.
        const auto kept = std::find_if(state.RegistrationHistory.cbegin(), state.RegistrationHistory.cend(),
                                       [&](const TRegistration &r) { return r.DocumentNumber == document->Number; });
        ShowRegistration(c, kept != state.RegistrationHistory.cend() ? *kept : EarlierRegistration(state, *document),
                         true);
        break;
    }
    case 2:
    case 5:
        c.Props.SetValue(D::SessionNumber, document->Session);
        break;
    case 3:
    case 4:
    case 31:
    case 41:
        c.Props.SetValue(D::OperationType, document->CheckType);
        c.Props.SetValue(D::Summ1, document->Summ);
        break;
    case 6:
        c.Props.SetValue(D::INN, state.INN);
        c.Props.SetValue(D::KKTRegistrationNumber, state.RegistrationNumber);
        break;
    case 21:
        c.Props.SetValue(D::DocumentCount, document->Count);
        c.Props.SetValue(D::Date2, TDateTime::FromDate(document->Since.date()));
        c.Props.SetValue(D::Time2, TDateTime::FromTime(document->Since.time()));
        break;
    default:
        break;
    }
    return 0;
}

// The operator signs its ticket with 18 bytes of its own; here a hash of the document it confirms,
// so the same document always shows the same sign.
constexpr int OperatorSignSize = 18;

QByteArray OperatorSign(const TArchivedDocument &document)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayLiteral("ofd"));
    hash.addData(QByteArray::number(document.Number));
    hash.addData(QByteArray::number(document.FiscalSign));
    return hash.result().left(OperatorSignSize);
}

// A document the operator has confirmed. The storage keeps no ticket for any other (not yet sent,
// or past the last): it answers that it has no such data.
std::optional<TArchivedDocument> ConfirmedDocument(TCommandContext &c)
{
    const std::optional<TArchivedDocument> document = FindDocument(c);
    return document && c.Register.State().TicketReceived(document->Number) ? document : std::nullopt;
}

// The emulated operator answers at once, so its ticket carries the document's own time.
int FNGetOFDTicketByDocNumber(TCommandContext &c)
{
    const std::optional<TArchivedDocument> document = ConfirmedDocument(c);
    if (!document)
        return ResultCode::NoData;
    c.Props.SetValue(D::Date, TDateTime::FromDate(document->DateTime.date()));
    c.Props.SetValue(D::Time, TDateTime::FromTime(document->DateTime.time()));
    c.Props.SetValue(D::FiscalSignOFD, AnsiToString(OperatorSign(*document)));
    c.Props.SetValue(D::DocumentNumber, document->Number);
    return 0;
}

int FNPrintOperatorConfirm(TCommandContext &c)
{
    if (c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    const std::optional<TArchivedDocument> document = ConfirmedDocument(c);
    if (!document)
        return ResultCode::NoData;
    QList<TPaperLine> lines{{TPaperLine::Printed, QStringLiteral("ПОДТВЕРЖДЕНИЕ ОПЕРАТОРА"), 2, 1}};
    for (const QString &line :
         {QStringLiteral("ФН: ") + c.Register.State().FNSerial, QStringLiteral("ФД: %1").arg(document->Number),
          QStringLiteral("ФПО: ") + QString::fromLatin1(OperatorSign(*document).toHex().toUpper()),
          document->DateTime.toString(QStringLiteral("dd.MM.yy hh:mm"))})
        lines.append({TPaperLine::Printed, line, 1, 1});
    lines.append({TPaperLine::Cut, QStringLiteral("partial"), 1, 1});
    c.Register.PrintDocument(lines);
    return 0;
}

int FNReadFiscalBarcode(TCommandContext &c)
{
    const std::optional<TArchivedDocument> document = FindDocument(c);
    if (!document || (document->Type != 3 && document->Type != 31))
        return ResultCode::NoData;
    c.Props.SetValue(D::BarCode, ReceiptQrText(*document, c.Register.State().FNSerial));
    return 0;
}

int FNGetImplementation(TCommandContext &c)
{
    c.Props.SetValue(D::FNImplementation, QStringLiteral("ФН исп. 36"));
    return 0;
}

int FNGetDocumentSize(TCommandContext &c)
{
    int size = 0;
    for (const TFiscalTag &tag : c.Register.Document().Tags())
        size += int(tag.ToTLV().size());
    c.Props.SetValue(D::DocumentSize, size);
    c.Props.SetValue(D::NotificationSize, 0);
    return 0;
}

// An older storage firmware does not know the request.
int FNGetOSUSupportStatus(TCommandContext &c)
{
    if (!c.Register.Profile().AnswersOSUStatus)
        return ResultCode::NotSupported;
    c.Props.SetValue(D::FNOSUSupportStatus, c.Register.OSUSupportStatus());
    return 0;
}

// What is left of the storage: days of its term, and room in its archive.
int FNGetFreeMemoryResource(TCommandContext &c)
{
    const S &state = c.Register.State();
    c.Props.SetValue(D::FN5YearResource, qMax(0, ArchiveRoom - int(state.Archive.size())));
    c.Props.SetValue(D::FN30DayResource, qMax(0, 30 * 1024 - state.UnsentCount()));
    c.Props.SetValue(D::FNMarkingFillPercentage, NotificationFillPercent(state));
    return 0;
}

int FNRequestFiscalDocumentTLV(TCommandContext &c)
{
    const std::optional<TArchivedDocument> document = FindDocument(c);
    if (!document)
        return ResultCode::NoData;
    const QByteArray tlv = DocumentTlv(*document, c.Register.State().FNSerial);
    c.Props.SetValue(D::DocumentType, document->Type);
    c.Props.SetValue(D::DataLength, int(tlv.size()));
    c.Memory.TlvToRead = tlv;
    c.Memory.TlvNumber = document->Number;
    return 0;
}

// One tag of the requested document at a time; 8 when none is left, which ends the read. Without a
// request, or with DocumentNumber naming another document than the one being read, the read starts on
// the document DocumentNumber names: it never gives the rest of another.
int FNReadFiscalDocumentTLV(TCommandContext &c)
{
    if (!c.Memory.TlvToRead || c.Memory.TlvNumber != c.Props.Int(D::DocumentNumber)) {
        c.Memory.TlvToRead.reset();
        const std::optional<TArchivedDocument> document = FindDocument(c);
        if (!document)
            return ResultCode::NoData;
        c.Memory.TlvToRead = DocumentTlv(*document, c.Register.State().FNSerial);
        c.Memory.TlvNumber = document->Number;
    }
    QByteArray &rest = *c.Memory.TlvToRead;
    if (rest.size() < 4) {
        c.Memory.TlvToRead.reset();
        return ResultCode::NoData;
    }
    const int length = int(quint8(rest[2])) | int(quint8(rest[3])) << 8;
    const QByteArray tag = rest.left(4 + length);
    rest.remove(0, tag.size());
    // The bytes one character each through the ANSI code page, and the same as hex text.
    c.Props.SetValue(D::TLVData, AnsiToString(tag));
    c.Props.SetValue(D::TLVDataHex, BytesToHex(tag));
    c.Props.SetValue(D::TagNumber, int(quint8(tag[0])) | int(quint8(tag[1])) << 8);
    c.Answer = tag;
    return 0;
}

} // namespace

bool StorageIsFiscal(const TCommandContext &c)
{
    return c.Register.State().FNLifeState == TRegisterState::LifeFiscal;
}

void AddFiscalStorageCommands(TCommandTable &table)
{
    const std::pair<M, TCommandHandler> handlers[] = {
        {M::FNGetStatus, StorageOnly<FNGetStatus>},
        {M::FNGetSerial, StorageOnly<FNGetSerial>},
        {M::FNGetVersion, StorageOnly<FNGetVersion>},
        {M::FNGetExpirationTime, StorageOnly<FNGetExpirationTime>},
        {M::FNGetInfoExchangeStatus, StorageOnly<FNGetInfoExchangeStatus>},
        {M::FNGetUnconfirmedDocCount, StorageOnly<FNGetUnconfirmedDocCount>},
        {M::FNGetCurrentSessionParams, StorageOnly<FNGetCurrentSessionParams>},
        {M::FNBeginRegistrationReport, StorageOnly<FNBeginRegistrationReport>},
        {M::FNBuildRegistrationReport, StorageOnly<Saved<BuildRegistration<true>>>},
        {M::FNBuildReregistrationReport, StorageOnly<Saved<BuildRegistration<false>>>},
        {M::FNGetFiscalizationResult, StorageOnly<FNGetFiscalizationResult>},
        {M::FNGetFiscalizationResultByNumber, StorageOnly<FNGetFiscalizationResultByNumber>},
        {M::FNGetDocumentAsString, StorageOnly<FNGetDocumentAsString>},
        {M::FNPrintDocument, StorageOnly<FNPrintDocument>},
        {M::FNRequestRegistrationTLV, StorageOnly<FNRequestRegistrationTLV>},
        {M::FNBeginCloseFiscalMode, StorageOnly<FNBeginCloseFiscalMode>},
        {M::FNCloseFiscalMode, StorageOnly<Saved<FNCloseFiscalMode>>},
        {M::FNBeginCalculationStateReport, StorageOnly<FNBeginCalculationStateReport>},
        {M::FNBuildCalculationStateReport, StorageOnly<Saved<FNBuildCalculationStateReport>>},
        {M::FNBeginOpenSession, StorageOnly<FNBeginOpenSession>},
        {M::FNBeginCloseSession, StorageOnly<FNBeginCloseSession>},
        {M::FNCancelDocument, StorageOnly<FNCancelDocument>},
        {M::FNResetState, StorageOnly<FNResetState>},
        {M::FNFindDocument, StorageOnly<FNFindDocument>},
        {M::FNReadFiscalBarcode, StorageOnly<FNReadFiscalBarcode>},
        {M::FNGetOFDTicketByDocNumber, StorageOnly<FNGetOFDTicketByDocNumber>},
        {M::FNPrintOperatorConfirm, StorageOnly<FNPrintOperatorConfirm>},
        {M::FNGetImplementation, StorageOnly<FNGetImplementation>},
        {M::FNGetDocumentSize, StorageOnly<FNGetDocumentSize>},
        {M::FNGetOSUSupportStatus, StorageOnly<FNGetOSUSupportStatus>},
        {M::FNGetFreeMemoryResource, StorageOnly<FNGetFreeMemoryResource>},
        {M::FNRequestFiscalDocumentTLV, StorageOnly<FNRequestFiscalDocumentTLV>},
        {M::FNReadFiscalDocumentTLV, StorageOnly<FNReadFiscalDocumentTLV>},
    };
    for (const auto &[method, handler] : handlers)
        table[int(method)] = handler;
}
