// The status a register working as a printer of the IBM protocol reports, read off its own state.
#include "CommandContext.h"
#include "FiscalStorage.h"
#include "ShiftRegisters.h"
#include "StatusFlags.h"

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

constexpr int ReceiptDocument = 3;

// The eight status bytes: the bits the protocol fixes (a command complete, the reserved ones that
// read 1), the lid and drawer from the device flags, the line count from the tape, and the offline
// mode while the link to the operator is cut.
void FillStatusBytes(TCommandContext &c)
{
    using namespace StatusFlags;
    const bool lidOpen = !(DeviceFlags & LidClosed);
    const bool drawerOpen = c.Register.OpenDrawers() != 0;
    const int bytes[8] = {
        0x01 | 0x02 | (lidOpen ? 0x20 : 0),
        0x08 | 0x40,
        0x80,
        0x00,
        0x20,
        int(c.Register.Tape().AppendedCount() & 0xFF),
        0x20 | (drawerOpen ? 0x08 : 0),
        c.Register.State().OperatorLinkCut ? 0x01 : 0x00,
    };
    const TDispId ids[8] = {D::IBMStatusByte1, D::IBMStatusByte2, D::IBMStatusByte3, D::IBMStatusByte4,
                            D::IBMStatusByte5, D::IBMStatusByte6, D::IBMStatusByte7, D::IBMStatusByte8};
    for (int i = 0; i < 8; ++i)
        c.Props.SetValue(ids[i], bytes[i]);
}

int GetShortIBMStatus(TCommandContext &c)
{
    FillStatusBytes(c);
    c.Props.SetValue(D::IBMFlags, 0x01);  // the print buffer is empty: the register prints at once
    return 0;
}

int GetIBMStatus(TCommandContext &c)
{
    FillStatusBytes(c);
    TRegisterState &state = c.Register.State();
    const QDateTime now = c.Register.Now();
    c.Props.SetValue(D::Date, TDateTime::FromDate(now.date()));
    c.Props.SetValue(D::Time, TDateTime::FromTime(now.time()));
    c.Props.SetValue(D::SessionNumber, state.SessionNumber);
    c.Props.SetValue(D::IBMDocumentNumber, state.LastDocumentNumber());

    const TKindCounts receipts = state.Archive.Kinds();
    QDateTime sessionStart = ShiftOpenedAt(state);
    c.Props.SetValue(D::IBMLastSaleReceiptNumber, receipts.value({ReceiptDocument, 1}));
    c.Props.SetValue(D::IBMLastReturnSaleReceiptNumber, receipts.value({ReceiptDocument, 2}));
    c.Props.SetValue(D::IBMLastBuyReceiptNumber, receipts.value({ReceiptDocument, 3}));
    c.Props.SetValue(D::IBMLastReturnBuyReceiptNumber, receipts.value({ReceiptDocument, 4}));

    // The protocol sends the shift's start as six bytes, the year in two digits; all 0 with no shift open.
    if (!state.SessionOpen)
        sessionStart = QDateTime();
    const QDate day = sessionStart.date();
    const QTime time = sessionStart.time();
    const std::pair<TDispId, int> start[] = {
        {D::IBMSessionDay, day.isValid() ? day.day() : 0},       {D::IBMSessionMonth, day.isValid() ? day.month() : 0},
        {D::IBMSessionYear, day.isValid() ? day.year() % 100 : 0}, {D::IBMSessionHour, time.isValid() ? time.hour() : 0},
        {D::IBMSessionMin, time.isValid() ? time.minute() : 0},    {D::IBMSessionSec, time.isValid() ? time.second() : 0},
    };
    for (const auto &[id, value] : start)
        c.Props.SetValue(id, value);
    c.Props.SetValue(D::Summ1, state.CashRegisters.value(ShiftRegister::CashInDrawer));

    const int flags = (state.SerialNumber.isEmpty() ? 0 : 0x01) | (state.Registrations > 0 ? 0x02 : 0)
                      | (state.FNLifeState == TRegisterState::LifeFiscal ? 0x04 : 0) | (state.SessionOpen ? 0x08 : 0)
                      | (RegisterMode(c.Register) == 3 ? 0x10 : 0);
    c.Props.SetValue(D::IBMFlags, flags);
    return 0;
}

} // namespace

void AddIBMStatusCommands(TCommandTable &table)
{
    table[int(M::GetIBMStatus)] = GetIBMStatus;
    table[int(M::GetShortIBMStatus)] = GetShortIBMStatus;
}
