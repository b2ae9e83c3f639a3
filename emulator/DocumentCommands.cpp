// The fiscal document's life as far as tags need it: what opens a document, adds an item, closes it.
#include "CommandContext.h"
#include "ResultCodes.h"

namespace {

using M = TTarvinMethod;

template <const char *Kind> int OpenDocument(TCommandContext &c)
{
    c.Register.Document().Open(QString::fromUtf8(Kind));
    return 0;
}

int AddItem(TCommandContext &c)
{
    if (!c.Register.Document().IsOpen())
        return ResultCode::WrongFiscalState;
    c.Register.Document().AddItem();
    return 0;
}

int CloseDocument(TCommandContext &c)
{
    if (c.Register.Document().IsOpen()) {
        c.Register.Document().Close();
        c.Register.LastDocument() = c.Register.Document();
    }
    return 0;
}

constexpr char Receipt[] = "Кассовый чек";
constexpr char Correction[] = "Кассовый чек коррекции";
constexpr char Registration[] = "Отчет о регистрации";
constexpr char CalculationState[] = "Отчет о текущем состоянии расчетов";
constexpr char OpenSession[] = "Отчет об открытии смены";
constexpr char CloseSession[] = "Отчет о закрытии смены";
constexpr char CloseFiscalMode[] = "Отчет о закрытии фискального накопителя";

} // namespace

void AddDocumentCommands(TCommandTable &table)
{
    const std::pair<M, TCommandHandler> handlers[] = {
        {M::OpenCheck, OpenDocument<Receipt>},
        {M::FNOpenCheckCorrection, OpenDocument<Correction>},
        {M::FNBeginCorrectionReceipt, OpenDocument<Correction>},
        {M::FNBeginRegistrationReport, OpenDocument<Registration>},
        {M::FNBeginCalculationStateReport, OpenDocument<CalculationState>},
        {M::FNBeginOpenSession, OpenDocument<OpenSession>},
        {M::FNBeginCloseSession, OpenDocument<CloseSession>},
        {M::FNBeginCloseFiscalMode, OpenDocument<CloseFiscalMode>},
        {M::FNOperation, AddItem},
        {M::CloseCheck, CloseDocument},
        {M::FNCloseCheckEx, CloseDocument},
        {M::CancelCheck, CloseDocument},
        {M::SysAdminCancelCheck, CloseDocument},
        {M::FNCancelDocument, CloseDocument},
        {M::FNBuildCorrectionReceipt, CloseDocument},
        {M::FNBuildCorrectionReceipt2, CloseDocument},
        {M::FNBuildRegistrationReport, CloseDocument},
        {M::FNBuildReregistrationReport, CloseDocument},
        {M::FNBuildCalculationStateReport, CloseDocument},
        {M::FNOpenSession, CloseDocument},
        {M::FNCloseSession, CloseDocument},
        {M::FNCloseFiscalMode, CloseDocument},
    };
    for (const auto &[method, handler] : handlers)
        table[int(method)] = handler;
}
