// The driver's payments by QR code: each call goes to the payment processing (TKasvelProcessing),
// never to the register, and the processing's answer text lands in KasvelProcessingResponse whether
// it took the request or refused it. SaveParams keeps the cash-register link in the driver's settings.
#include "DriverContext.h"
#include "ResultCodes.h"

namespace {

using M = TTarvinMethod;
namespace D = TarvinDispId;
using TProcessing = TKasvelProcessing;

// What every answer shows; a refusal leaves the payment's properties as they were.
int Answer(TDriverContext &c, const TProcessing::TAnswer &answer)
{
    c.Props.SetValue(D::KasvelProcessingResponse, answer.Response);
    if (!answer.Ok()) {
        c.Description = ResultCodeText(ResultCode::PaymentRefused) + QStringLiteral(": ") + answer.Response;
        return ResultCode::PaymentRefused;
    }
    const TProcessing::TPayment &p = *answer.Payment;
    c.Props.SetValue(D::KasvelServerPaymentID, p.ServerID);
    c.Props.SetValue(D::KasvelClientPaymentID, p.ClientID);
    c.Props.SetValue(D::KasvelPayStatus, p.Status);
    c.Props.SetValue(D::KasvelIsStatusFinal, TProcessing::IsFinal(p.Status));
    return 0;
}

Currency Sum(const TDriverContext &c)
{
    Currency sum;
    c.Props.Value(D::Summ1).ToCurrency(sum);
    return sum;
}

// The link to scan comes back in BarCode, as the driver hands over what is to be drawn.
int KasvelCreatePayData(TDriverContext &c)
{
    const TProcessing::TAnswer answer = c.World.Kasvel.Create(Sum(c));
    if (answer.Ok())
        c.Props.SetValue(D::BarCode, answer.Payment->Link);
    return Answer(c, answer);
}

int KasvelCreatePayDataByCode(TDriverContext &c)
{
    const QString code = c.Props.Str(D::KasvelCashRegisterCode);
    if (code.isEmpty())
        return Answer(c, {std::nullopt, QStringLiteral("{\"error\":\"no cash register code\"}")});
    return Answer(c, c.World.Kasvel.Create(Sum(c), code));
}

int KasvelGetPayStatus(TDriverContext &c)
{
    return Answer(c, c.World.Kasvel.Status(c.Props.Str(D::KasvelServerPaymentID)));
}

int KasvelCancel(TDriverContext &c)
{
    return Answer(c, c.World.Kasvel.Cancel(c.Props.Str(D::KasvelServerPaymentID)));
}

int KasvelRefund(TDriverContext &c)
{
    return Answer(c, c.World.Kasvel.Refund(c.Props.Str(D::KasvelServerPaymentID), Sum(c)));
}

int KasvelCreateCashRegisterCode(TDriverContext &c)
{
    const QString code = c.World.Kasvel.NewCashRegisterCode();
    c.Props.SetValue(D::KasvelCashRegisterCode, code);
    c.Props.SetValue(D::KasvelProcessingResponse, QStringLiteral("{\"operation\":\"qrc\",\"payload\":\"%1\"}").arg(code));
    return 0;
}

int SaveParams(TDriverContext &c)
{
    c.World.Kasvel.SaveCashRegisterCode(c.Props.Str(D::KasvelCashRegisterCode));
    return 0;
}

} // namespace

void AddKasvelCommands(TDriverTable &table)
{
    table[int(M::KasvelCreatePayData)] = KasvelCreatePayData;
    table[int(M::KasvelCreatePayDataByCode)] = KasvelCreatePayDataByCode;
    table[int(M::KasvelGetPayStatus)] = KasvelGetPayStatus;
    table[int(M::KasvelCancel)] = KasvelCancel;
    table[int(M::KasvelRefund)] = KasvelRefund;
    table[int(M::KasvelCreateCashRegisterCode)] = KasvelCreateCashRegisterCode;
    table[int(M::SaveParams)] = SaveParams;
}
