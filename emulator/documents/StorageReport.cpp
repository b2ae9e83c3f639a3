/*
 * Collects a storage report's paper lines in FLines and adds the matching tags to the document the
 * register has begun. Each AddX method reads the register's state, tables or archive and goes
 * through Add. Add writes a tag only on a model with a fiscal storage, only when that number is
 * not already in the document, and never as empty text; it prints the line when the line is
 * nonempty. Standing lets a tag the host already sent win over the register's own value. Printout
 * appends the storage serial, the time, the number and the fiscal sign once the archived report is
 * given.
 */
#include "StorageReport.h"

#include "DocumentFormat.h"
#include "FiscalStorage.h"
#include "ShiftRegisters.h"

#include <algorithm>

namespace {

// The storage warns of its term's end a month before, and again in its last days.
constexpr int UrgentTermDays = 3;
// It warns of its archive 90% full, and of a document the operator has not answered for 30 days.
constexpr qsizetype ArchiveFullPercent = 90;
// 1053 is raised only past 30 full days: 31 raises it, 30 does not.
constexpr qint64 AnswerOverdueDays = 30;

QString ReportTime(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("dd.MM.yy hh:mm"));
}

// Tag 1209's codes as the paper writes them.
QString VersionName(int version)
{
    // Any code other than 1.05 and 1.1 prints as 1.2, including unknown codes.
    switch (version) {
    case DocumentFormat::V105: return QStringLiteral("1.05");
    case DocumentFormat::V11: return QStringLiteral("1.1");
    default: return QStringLiteral("1.2");
    }
}

// Where the shift's documents begin in the archive: at its opening report, or after the last shift
// closed where the archive kept no opening.
qsizetype ShiftStart(const TDocumentArchive &archive)
{
    const std::optional<TArchivedDocument> last = archive.LastOf({ShiftOpenedReport, ShiftClosedReport});
    if (!last)
        return 0;
    // Converts the document number to an archive index. With FirstNumber 1, an opening numbered 40
    // gives 39, its own slot. A closing numbered 40 gives 40, the slot after it.
    return last->Number - archive.FirstNumber() + (last->Type == ShiftClosedReport ? 1 : 0);
}

} // namespace

TStorageReport::TStorageReport(TCommandContext &c, const QList<TPaperLine> &head)
    : FContext(c), FStorage(c.Register.Profile().HasFiscalStorage()), FLines(head)
{
}

void TStorageReport::Print(const QList<TPaperLine> &lines)
{
    FLines << lines;
}

const TFiscalTag *TStorageReport::Sent(int number) const
{
    // Searches the document begun, so tags the host sent and tags that earlier Add calls wrote
    // both count. Because of this, a second Add of the same number writes no second tag.
    const QList<TFiscalTag> &tags = FContext.Register.Document().Tags();
    const auto found = std::find_if(tags.cbegin(), tags.cend(), [number](const TFiscalTag &tag) { return tag.Number == number; });
    return found != tags.cend() ? &*found : nullptr;
}

QString TStorageReport::Standing(int number, const QString &own) const
{
    const TFiscalTag *sent = Sent(number);
    return sent ? sent->PrintedValue() : own;
}

void TStorageReport::Add(const TFiscalTag &tag, const QString &line)
{
    // A value emptied in the tables since the registration is left out, never kept empty.
    if (FStorage && !Sent(tag.Number) && !tag.IsEmptyText())
        FContext.Register.Document().AddTag(tag);
    // The line is printed even when the tag was skipped as already sent or empty.
    if (!line.isEmpty())
        FLines << PrintedLine(line);
}

void TStorageReport::AddUser(const std::optional<QString> &cashier)
{
    if (!FStorage)
        return;
    const DocumentFormat::TSettings settings = DocumentFormat::Settings(FContext.Register);
    const QString user = Standing(1048, settings.User);
    // The user goes through Add even when empty. Its empty tag is then dropped, and its empty line
    // is not printed.
    Add(TFiscalTag::OfText(1048, user), user);
    const QString address = Standing(1009, settings.Address);
    if (!address.isEmpty())
        Add(TFiscalTag::OfText(1009, address), QStringLiteral("Адрес расчетов: ") + address);
    const QString place = Standing(1187, settings.Place);
    if (!place.isEmpty())
        Add(TFiscalTag::OfText(1187, place), QStringLiteral("Место расчетов: ") + place);
    // An automat's documents are made without a cashier.
    if (FContext.Register.State().WorkMode & AutomatMode)
        return;
    // A host-sent 1021 wins over the `cashier` argument, and the argument wins over the tables'
    // cashier.
    const QString named = Standing(1021, cashier.value_or(settings.Cashier));
    Add(TFiscalTag::OfText(1021, named), named.isEmpty() ? QString() : QStringLiteral("Кассир: ") + named);
}

void TStorageReport::AddRegistration()
{
    if (!FStorage)
        return;
    const TRegisterState &state = FContext.Register.State();
    // Always printed, even when the value is empty, in which case only the label shows.
    Add(TFiscalTag::OfText(1018, state.INN), QStringLiteral("ИНН: ") + state.INN);
    Add(TFiscalTag::OfText(1037, state.RegistrationNumber), QStringLiteral("РН ККТ: ") + state.RegistrationNumber);
}

void TStorageReport::AddVersion()
{
    if (!FStorage)
        return;
    const int version = DocumentFormat::Current(FContext.Register);
    Add(TFiscalTag::OfByte(1209, version), QStringLiteral("ФФД: ") + VersionName(version));
}

void TStorageReport::AddRegisterVersions()
{
    if (!FStorage)
        return;
    // These versions become tags only, with no paper line.
    Add(TFiscalTag::OfText(1188, FContext.Register.SoftVersion()), QString());
    Add(TFiscalTag::OfByte(1189, FContext.Register.Profile().FormatVersion), QString());
}

void TStorageReport::AddAutonomous()
{
    if (!FStorage)
        return;
    const bool autonomous = FContext.Register.State().WorkMode & AutonomousMode;
    // Written as 0 or 1, but printed only when set.
    Add(TFiscalTag::OfByte(1002, autonomous ? 1 : 0), autonomous ? QStringLiteral("Автономный режим") : QString());
}

TUnsentDocuments TStorageReport::AddUnsent()
{
    const TRegisterState &state = FContext.Register.State();
    // The count and the first time are worked out before the storage check, so the caller's
    // `unsent` is filled even on a model without a storage.
    TUnsentDocuments unsent{state.UnsentCount(), {}};
    if (unsent.Count > 0)
        unsent.First = state.Archive[state.FirstUnsent].DateTime;
    if (!FStorage)
        return unsent;
    Add(TFiscalTag::OfUInt32(1097, quint32(unsent.Count)), QStringLiteral("Непереданных ФД: %1").arg(unsent.Count));
    if (unsent.Count > 0)
        Add(TFiscalTag::OfTime(1098, unsent.First), QStringLiteral("Первый непереданный ФД: ") + ReportTime(unsent.First));
    // Notifications of marked goods sold came with format 1.2; the storage holds them until confirmed.
    if (DocumentFormat::Current(FContext.Register) >= DocumentFormat::V12) {
        const qsizetype notifications = state.Notifications.size();
        Add(TFiscalTag::OfUInt32(2104, quint32(notifications)),
            QStringLiteral("Непереданных уведомлений: %1").arg(notifications));
    }
    return unsent;
}

void TStorageReport::AddWarnings()
{
    if (!FStorage)
        return;
    const TRegisterState &state = FContext.Register.State();
    const QDateTime now = FContext.Register.Now();
    // Without a valid expiry, the term counts as exactly TermWarningDays, which does not raise
    // 1050 because that check uses <.
    const qint64 termDays = state.FNExpiry.isValid() ? now.date().daysTo(state.FNExpiry) : TermWarningDays;
    // The oldest unsent document decides this, and only outside the autonomous mode.
    const bool overdue = !(state.WorkMode & AutonomousMode) && state.UnsentCount() > 0
                         && state.Archive[state.FirstUnsent].DateTime.daysTo(now) > AnswerOverdueDays;
    const struct
    {
        int Tag;
        bool Raised;
        QString Printed;
    } warnings[] = {
        {1050, termDays < TermWarningDays, QStringLiteral("Исчерпание ресурса ФН")},
        {1051, termDays < UrgentTermDays, QStringLiteral("Срочная замена ФН")},
        {1052, state.Archive.size() * 100 >= ArchiveRoom * ArchiveFullPercent, QStringLiteral("Память ФН заполнена")},
        {1053, overdue, QStringLiteral("Превышено время ожидания ответа ОФД")},
    };
    for (const auto &[tag, raised, printed] : warnings)
        Add(TFiscalTag::OfByte(tag, raised ? 1 : 0), raised ? printed : QString());
}

void TStorageReport::AddShiftCounts()
{
    if (!FStorage)
        return;
    const TDocumentArchive &archive = FContext.Register.State().Archive;
    const qsizetype start = ShiftStart(archive);
    // Worked example: start 39 in an archive of 45 gives 45 - 39 + 1 = 7.
    const qsizetype documents = archive.size() - start + 1;
    Add(TFiscalTag::OfUInt32(1111, quint32(documents)), QStringLiteral("ФД за смену: %1").arg(documents));
    // Format 1.05 gets 1111 only; the counters 1194 and 1157 come with 1.1.
    if (DocumentFormat::Current(FContext.Register) < DocumentFormat::V11)
        return;
    // Shift counters count from the shift's start, while storage counters count over the whole
    // archive.
    AddCounters(1194, QStringLiteral("Счетчики итогов смены"), CountDocuments(archive, start));
    AddCounters(1157, QStringLiteral("Счетчики итогов ФН"), StorageCounters(archive));
}

void TStorageReport::AddStorageCounters()
{
    if (!FStorage || DocumentFormat::Current(FContext.Register) < DocumentFormat::V11)
        return;
    AddCounters(1157, QStringLiteral("Счетчики итогов ФН"), StorageCounters(FContext.Register.State().Archive));
}

// The paper shows the counters' receipts and their sums, by type, where there are any.
void TStorageReport::AddCounters(int number, const QString &title, const TTotalsCounters &counters)
{
    // Receipts is indexed by type - 1 for types 1..4, and types with no receipts print nothing.
    Add(counters.ToTag(number), title);
    FLines << PrintedLine(QStringLiteral("Чеков всего: %1").arg(counters.DocumentCount()));
    for (int type = 1; type <= 4; ++type)
        if (const TOperationCounters &receipts = counters.Receipts[type - 1]; receipts.Count > 0)
            FLines << ReceiptTypeLine(type, int(receipts.Count), Currency{receipts.Total * 100});
    // With no corrections there are no correction lines, not even a zero count.
    if (counters.CorrectionCount() == 0)
        return;
    FLines << PrintedLine(QStringLiteral("Чеков коррекции: %1").arg(counters.CorrectionCount()));
    for (int type = 1; type <= 4; ++type)
        if (const TOperationCounters &corrections = counters.Corrections[type - 1]; corrections.Count > 0)
            FLines << PrintedLine(QStringLiteral("КОРРЕКЦИЯ ")
                                  + ReceiptTypeLine(type, int(corrections.Count), Currency{corrections.Total * 100}).Text);
}

QList<TPaperLine> TStorageReport::Printout(const TArchivedDocument *report) const
{
    // Without the archived report, only the collected lines are returned. With it, the storage
    // serial, the report's time, and its number and fiscal sign follow.
    if (!report)
        return FLines;
    return FLines
           + QList<TPaperLine>{PrintedLine(QStringLiteral("ФН: ") + FContext.Register.State().FNSerial),
                               PrintedLine(ReportTime(report->DateTime)),
                               PrintedLine(QStringLiteral("ФД:%1 ФП:%2").arg(report->Number).arg(report->FiscalSign))};
}
