#include "CommandPasswords.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using M = TTarvinMethod;

// The commands that carry something else than an operator's password; every other one carries one.
constexpr std::pair<M, TCommandPassword> Exceptions[] = {
    // Asked before anyone knows whose register it is.
    {M::GetDeviceMetrics, TCommandPassword::None},
    // The technological reset, the way back when nobody knows a password any more.
    {M::ResetSettings, TCommandPassword::None},
    // The driver's own word on the model: the register is only asked which model it is.
    {M::ReadModelParamValue, TCommandPassword::None},
    // The raw bytes carry their own password, checked as the register reads them.
    {M::ExchangeBytes, TCommandPassword::None},
    // Table 10's service fields take the service code.
    {M::WriteTable, TCommandPassword::OperatorOrService},
    {M::Fiscalization, TCommandPassword::TaxInspector},
    {M::GetFiscalizationParameters, TCommandPassword::TaxInspector},
    {M::GetRangeDatesAndSessions, TCommandPassword::TaxInspector},
    {M::FiscalReportForDatesRange, TCommandPassword::TaxInspector},
    {M::FiscalReportForSessionRange, TCommandPassword::TaxInspector},
    {M::InterruptFullReport, TCommandPassword::TaxInspector},
    {M::PrintOperationalTaxReport, TCommandPassword::TaxInspector},
    {M::ReadEKLZActivizationParams, TCommandPassword::TaxInspector},
    {M::GetShortReportInSessionRange, TCommandPassword::TaxInspector},
    {M::GetShortReportInDatesRange, TCommandPassword::TaxInspector},
};

} // namespace

TCommandPassword CommandPassword(TTarvinMethod method)
{
    const auto found = std::find_if(std::begin(Exceptions), std::end(Exceptions),
                                    [method](const auto &exception) { return exception.first == method; });
    return found == std::end(Exceptions) ? TCommandPassword::Operator : found->second;
}
