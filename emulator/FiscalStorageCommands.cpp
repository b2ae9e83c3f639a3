// The fiscal storage: its state, registration and closing, the archive of fiscal documents and
// the queue of documents for the fiscal data operator.
#include "BinUtils.h"
#include "FiscalStorage.h"
#include "ResultCodes.h"

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;
using S = TRegisterState;

constexpr int ReregistrationsAllowed = 30;
const char RegistrationKind[] = "Отчет о регистрации";

bool NothingOpen(TCommandContext &c)
{
    return !c.Register.Receipt().Open && !c.Register.Document().IsOpen();
}

int FNGetStatus(TCommandContext &c)
{
    const S &state = c.Register.State();
    const QDateTime now = c.Register.Now();
    c.Props.SetValue(D::FNLifeState, state.FNLifeState);
    c.Props.SetValue(D::FNCurrentDocument, OpenDocumentCode(c.Register));
    c.Props.SetValue(D::FNDocumentData, 0);
    c.Props.SetValue(D::FNSessionState, state.SessionOpen ? 1 : 0);
    c.Props.SetValue(D::FNWarningFlags, state.FNExpiry.isValid() && now.date().daysTo(state.FNExpiry) < 30 ? 1 : 0);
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
    c.Props.SetValue(D::FNSoftVersion, QStringLiteral("fn v 2.0.1"));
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

int FNGetInfoExchangeStatus(TCommandContext &c)
{
    const S &state = c.Register.State();
    const bool waiting = state.UnsentCount() > 0;
    c.Props.SetValue(D::InfoExchangeStatus, 0);
    c.Props.SetValue(D::MessageState, 0);
    c.Props.SetValue(D::MessageCount, state.UnsentCount());
    c.Props.SetValue(D::DocumentNumber, waiting ? state.Archive[state.FirstUnsent].Number : 0);
    const QDateTime first = waiting ? state.Archive[state.FirstUnsent].DateTime : QDateTime();
    c.Props.SetValue(D::Date, waiting ? TDateTime::FromDate(first.date()) : TDateTime{});
    c.Props.SetValue(D::Time, waiting ? TDateTime::FromTime(first.time()) : TDateTime{});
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

bool IsFiscal(TCommandContext &c)
{
    return c.Register.State().FNLifeState == S::LifeFiscal;
}

int FNBeginRegistrationReport(TCommandContext &c)
{
    const int life = c.Register.State().FNLifeState;
    return BeginDocument(c, RegistrationKind, life == S::LifeSetUp || life == S::LifeFiscal);
}

// The registration data the report carries; false for data the storage refuses.
bool TakeRegistrationData(TCommandContext &c, S &state)
{
    const QString inn = c.Props.Str(D::INN).trimmed();
    const QString rnm = c.Props.Str(D::KKTRegistrationNumber).trimmed();
    const int taxType = c.Props.Int(D::TaxType);
    const bool innDigits = (inn.size() == 10 || inn.size() == 12)
                           && std::all_of(inn.cbegin(), inn.cend(), [](QChar ch) { return ch.isDigit(); });
    if (!innDigits || rnm.isEmpty() || rnm.size() > 20 || taxType < 1 || taxType > 63)
        return false;
    state.INN = inn;
    state.RegistrationNumber = rnm;
    state.TaxType = taxType;
    state.WorkMode = c.Props.Int(D::WorkMode);
    return true;
}

void PrintRegistration(TCommandContext &c, const char *title, const TArchivedDocument &document)
{
    QList<TPaperLine> lines{{TPaperLine::Printed, QString::fromUtf8(title), 2, 1}};
    for (const QString &line : {QStringLiteral("ИНН: ") + c.Register.State().INN,
                                QStringLiteral("РН ККТ: ") + c.Register.State().RegistrationNumber,
                                QStringLiteral("ФН: ") + c.Register.State().FNSerial,
                                QStringLiteral("ФД:%1 ФП:%2").arg(document.Number).arg(document.FiscalSign)})
        lines.append({TPaperLine::Printed, line, 1, 1});
    lines.append({TPaperLine::Cut, QStringLiteral("partial"), 1, 1});
    c.Register.PrintDocument(lines);
}

// Registration (first) or its change: the report is built from the data in the properties.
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
    S changed = state;
    if (!TakeRegistrationData(c, changed))
        return ResultCode::BadCommandParameters;
    changed.RegistrationReasonCode = First ? 0 : c.Props.Int(D::RegistrationReasonCode);
    changed.FNLifeState = S::LifeFiscal;
    ++changed.Registrations;
    state = changed;
    const TArchivedDocument &report = AppendDocument(c, First ? 1 : 11);
    state.RegistrationDocument = report.Number;
    document.Close();
    c.Register.LastDocument() = document;
    ShowDocument(c, report);
    PrintRegistration(c, First ? "ОТЧЕТ О РЕГИСТРАЦИИ" : "ОТЧЕТ ОБ ИЗМЕНЕНИИ ПАРАМЕТРОВ РЕГИСТРАЦИИ", report);
    return 0;
}

int FNGetFiscalizationResult(TCommandContext &c)
{
    const S &state = c.Register.State();
    const auto found = std::find_if(state.Archive.cbegin(), state.Archive.cend(), [&](const TArchivedDocument &d) {
        return d.Number == state.RegistrationDocument;
    });
    if (state.Registrations == 0 || found == state.Archive.cend())
        return ResultCode::NoData;
    c.Props.SetValue(D::INN, state.INN);
    c.Props.SetValue(D::KKTRegistrationNumber, state.RegistrationNumber);
    c.Props.SetValue(D::TaxType, state.TaxType);
    c.Props.SetValue(D::WorkMode, state.WorkMode);
    c.Props.SetValue(D::RegistrationReasonCode, state.RegistrationReasonCode);
    ShowDocument(c, *found);
    return 0;
}

int FNBeginCloseFiscalMode(TCommandContext &c)
{
    if (IsFiscal(c) && c.Register.State().SessionOpen)
        return ResultCode::NotInThisMode;
    return BeginDocument(c, "Отчет о закрытии фискального накопителя", IsFiscal(c));
}

int FNCloseFiscalMode(TCommandContext &c)
{
    S &state = c.Register.State();
    if (!IsFiscal(c))
        return ResultCode::WrongFiscalState;
    if (state.SessionOpen || c.Register.Receipt().Open)
        return ResultCode::NotInThisMode;
    TFiscalDocument &document = c.Register.Document();
    if (!document.IsOpen())
        document.Open(QStringLiteral("Отчет о закрытии фискального накопителя"));
    state.FNLifeState = S::LifePostFiscal;
    const TArchivedDocument &report = AppendDocument(c, 6);
    document.Close();
    c.Register.LastDocument() = document;
    ShowDocument(c, report);
    c.Register.PrintDocument({{TPaperLine::Printed, QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ ФН"), 2, 1}});
    return 0;
}

int FNBeginCalculationStateReport(TCommandContext &c)
{
    return BeginDocument(c, "Отчет о текущем состоянии расчетов", IsFiscal(c));
}

int FNBuildCalculationStateReport(TCommandContext &c)
{
    if (!IsFiscal(c))
        return ResultCode::WrongFiscalState;
    if (c.Register.Receipt().Open)
        return ResultCode::NotInThisMode;
    TFiscalDocument &document = c.Register.Document();
    if (!document.IsOpen())
        document.Open(QStringLiteral("Отчет о текущем состоянии расчетов"));
    const S &state = c.Register.State();
    // The report counts the documents still waiting before itself.
    const int unsent = state.UnsentCount();
    const QDateTime first = unsent > 0 ? state.Archive[state.FirstUnsent].DateTime : QDateTime();
    TArchivedDocument &report = AppendDocument(c, 21);
    report.Count = unsent;
    report.Since = first;
    document.Close();
    c.Register.LastDocument() = document;
    ShowDocument(c, report);
    c.Props.SetValue(D::DocumentCount, unsent);
    if (first.isValid()) {
        c.Props.SetValue(D::Date, TDateTime::FromDate(first.date()));
        c.Props.SetValue(D::Time, TDateTime::FromTime(first.time()));
    }
    c.Register.PrintDocument({{TPaperLine::Printed, QStringLiteral("ОТЧЕТ О ТЕКУЩЕМ СОСТОЯНИИ РАСЧЕТОВ"), 2, 1}});
    return 0;
}

int FNBeginOpenSession(TCommandContext &c)
{
    if (IsFiscal(c) && c.Register.State().SessionOpen)
        return ResultCode::NotInThisMode;
    return BeginDocument(c, "Отчет об открытии смены", IsFiscal(c));
}

int FNBeginCloseSession(TCommandContext &c)
{
    if (IsFiscal(c) && !c.Register.State().SessionOpen)
        return ResultCode::NotInThisMode;
    return BeginDocument(c, "Отчет о закрытии смены", IsFiscal(c));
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

const TArchivedDocument *FindDocument(TCommandContext &c)
{
    const int number = c.Props.Int(D::DocumentNumber);
    const S &state = c.Register.State();
    const auto found = std::find_if(state.Archive.cbegin(), state.Archive.cend(),
                                    [number](const TArchivedDocument &d) { return d.Number == number; });
    return found == state.Archive.cend() ? nullptr : &*found;
}

int FNFindDocument(TCommandContext &c)
{
    const TArchivedDocument *document = FindDocument(c);
    if (!document)
        return ResultCode::NoData;
    const S &state = c.Register.State();
    c.Props.SetValue(D::DocumentType, document->Type);
    c.Props.SetValue(D::OFDTicketReceived, document->TicketReceived);
    ShowDocument(c, *document);
    switch (document->Type) {
    case 1:
    case 11:
        // The archive keeps the registration data as last registered.
        c.Props.SetValue(D::INN, state.INN);
        c.Props.SetValue(D::INNOFD, QStringLiteral("7700000001"));
        c.Props.SetValue(D::KKTRegistrationNumber, state.RegistrationNumber);
        c.Props.SetValue(D::TaxType, state.TaxType);
        c.Props.SetValue(D::WorkMode, state.WorkMode);
        c.Props.SetValue(D::WorkModeEx, 0);
        c.Props.SetValue(D::RegistrationReasonCode, document->Type == 11 ? state.RegistrationReasonCode : 0);
        c.Props.SetValue(D::RegistrationReasonCodeEx, 0);
        break;
    case 2:
    case 5:
        c.Props.SetValue(D::SessionNumber, document->Session);
        break;
    case 3:
    case 4:
    case 31:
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

// The text of a receipt's QR code (a correction receipt's too): date and time, sum, storage,
// document, fiscal sign, type.
int FNReadFiscalBarcode(TCommandContext &c)
{
    const TArchivedDocument *document = FindDocument(c);
    if (!document || (document->Type != 3 && document->Type != 31))
        return ResultCode::NoData;
    c.Props.SetValue(D::BarCode, QStringLiteral("t=%1&s=%2.%3&fn=%4&i=%5&fp=%6&n=%7")
                                     .arg(document->DateTime.toString(QStringLiteral("yyyyMMddThhmm")))
                                     .arg(document->Summ.Value / 10000)
                                     .arg(document->Summ.Value % 10000 / 100, 2, 10, QLatin1Char('0'))
                                     .arg(c.Register.State().FNSerial)
                                     .arg(document->Number)
                                     .arg(document->FiscalSign)
                                     .arg(document->CheckType));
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

int FNGetOSUSupportStatus(TCommandContext &c)
{
    c.Props.SetValue(D::FNOSUSupportStatus, 0);
    return 0;
}

// What is left of the storage: days of its term, and room in its archive.
int FNGetFreeMemoryResource(TCommandContext &c)
{
    const S &state = c.Register.State();
    c.Props.SetValue(D::FN5YearResource, qMax(0, 1825 * 1024 - int(state.Archive.size())));
    c.Props.SetValue(D::FN30DayResource, qMax(0, 30 * 1024 - state.UnsentCount()));
    c.Props.SetValue(D::FNMarkingFillPercentage, 0);
    return 0;
}

int FNRequestFiscalDocumentTLV(TCommandContext &c)
{
    const TArchivedDocument *document = FindDocument(c);
    if (!document)
        return ResultCode::NoData;
    c.Props.SetValue(D::DocumentType, document->Type);
    c.Props.SetValue(D::DataLength, int(document->Tlv.size()));
    c.Memory.TlvToRead = document->Tlv;
    return 0;
}

// One tag of the requested document at a time; 8 when none is left.
int FNReadFiscalDocumentTLV(TCommandContext &c)
{
    QByteArray &rest = c.Memory.TlvToRead;
    if (rest.size() < 4)
        return ResultCode::NoData;
    const int length = int(quint8(rest[2])) | int(quint8(rest[3])) << 8;
    const QByteArray tag = rest.left(4 + length);
    rest.remove(0, tag.size());
    c.Props.SetValue(D::TLVData, BytesToHex(tag));
    c.Props.SetValue(D::TagNumber, int(quint8(tag[0])) | int(quint8(tag[1])) << 8);
    c.Answer = tag;
    return 0;
}

template <int (*Handler)(TCommandContext &)> int Saved(TCommandContext &c)
{
    const int code = Handler(c);
    c.Changed = c.Changed || code == 0;
    return code;
}

// A model with a fiscal memory has none of the storage's commands.
template <int (*Handler)(TCommandContext &)> int StorageOnly(TCommandContext &c)
{
    return c.Register.Profile().HasFiscalStorage() ? Handler(c) : ResultCode::NotSupported;
}

} // namespace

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
