/*
 * Edits the driver's logical devices. The edits hold one device's name, number, port, speed,
 * timeout and computer, and each button runs one driver method through Run. Run first copies to
 * the driver what that method needs (the number, the full parameter set or the enumeration index).
 * It then calls the method and, for every method except SetParamLD, reads all the parameters back
 * into the edits with GetLDParams.
 */
#include "fmuLogicDevice.h"

#include "CompName.h"
#include "PortLists.h"
#include "bench/core/untDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>


namespace {

// Longest name and computer name the edits accept.
constexpr int DeviceNameLength = 4096;

} // namespace

TfmLogicDevice::TfmLogicDevice(QWidget *parent) : TPage(parent), FLayout(this)
{
    TControlColumn &panel = FLayout.Panel();
    edtLDName = panel.Edit({"edtLDName", "Название:", "", DeviceNameLength});
    seLDNumber = panel.Spin({"seLDNumber", "Номер:", 0, SpinIntMax, 1});
    // The caption begins with a Cyrillic "С", as the users have always seen it.
    cbComNumber = panel.Combo({"cbComNumber", "СOM порт:"}, std::span<const char *const>(), TComboCode::IndexPlusOne);
    cbBaudRate = panel.Combo({"cbBaudRate", "Скорость:"}, BaudRateTexts(), TComboCode::Index);
    seTimeout = panel.Spin({"seTimeout", "Таймаут:", 0, SpinIntMax, 1});
    edtComputerName = panel.EditButton({"edtComputerName", "Компьютер:", "", DeviceNameLength}, "btnComputerName", "...",
                                       [this] { btnComputerNameClick(); });
    edtLDCount = panel.Edit({"edtLDCount", "Количество:"});
    edtLDCount->setReadOnly(true);
    seLDIndex = panel.Spin({"seLDIndex", "Индекс:", 0, SpinIntMax, 0});

    using P = TfmLogicDevice;
    using T = TTarvin;
    // Each button wraps one TCall: the method, what to hand the driver before it and whether to
    // refresh the edits afterwards.
    const auto run = [](TCall call) { return [call](P &page) { page.Run(call); }; };
    panel.Buttons<P>(this, {
        {"btnAddLD", "Добавить ЛУ", "AddLD", run({&T::AddLD, TCall::Params, true})},
        {"btnDeleteLD", "Удалить ЛУ", "DeleteLD", run({&T::DeleteLD, TCall::Number, true})},
        {"btnSetParamLD", "Установить параметры ЛУ", "SetParamLD", run({&T::SetParamLD, TCall::Params, false})},
        {"btnGetParamLD", "Получить параметры ЛУ", "GetParamLD", run({&T::GetParamLD, TCall::Number, true})},
        {"btnSetActiveLD", "Установить активное ЛУ", "SetActiveLD", run({&T::SetActiveLD, TCall::Number, true})},
        {"btnGetActiveLD", "Получить активное ЛУ", "GetActiveLD", run({&T::GetActiveLD, TCall::None, true})},
        {"btnGetCountLD", "Количество ЛУ", "GetCountLD", run({&T::GetCountLD, TCall::None, true})},
        {"btnEnumLD", "Перечислить ЛУ", "EnumLD", run({&T::EnumLD, TCall::Index, true})},
    });
    // The port list is filled after the combo is made; its item at index i stands for port i + 1.
    FillComNumbers(cbComNumber);
}

void TfmLogicDevice::Run(const TCall &call)
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // AddLD takes the parameters without a number: the driver gives it.
        if (call.Before == TCall::Number || (call.Before == TCall::Params && call.Method != &TTarvin::AddLD))
            d.LDNumber = seLDNumber->value();
        if (call.Before == TCall::Params)
            SetLDParams();
        if (call.Before == TCall::Index)
            d.LDIndex = seLDIndex->value();
        (d.*call.Method)();
        // SetParamLD alone skips the refresh, which leaves the user's values in the edits.
        if (call.Refresh)
            GetLDParams();
    });
}

void TfmLogicDevice::SetLDParams()
{
    TDriver &d = Driver();
    d.LDName = edtLDName->text();
    // Speed is the list's index; the port is the index plus one, so item 0 is port 1.
    d.LDBaudrate = cbBaudRate->currentIndex();
    d.LDComNumber = cbComNumber->currentIndex() + 1;
    d.LDComputerName = edtComputerName->text();
    d.LDTimeout = seTimeout->value();
}

void TfmLogicDevice::GetLDParams()
{
    TDriver &d = Driver();
    edtLDName->setText(d.LDName());
    seLDNumber->setValue(d.LDNumber());
    // Port 0 (none) leaves the list without a selection.
    cbComNumber->setCurrentIndex(d.LDComNumber() - 1);
    cbBaudRate->setCurrentIndex(d.LDBaudrate());
    // LDCount is only shown here; no edit feeds it back to the driver.
    edtLDCount->setText(QString::number(d.LDCount()));
    seLDIndex->setValue(d.LDIndex());
    edtComputerName->setText(d.LDComputerName());
    seTimeout->setValue(d.LDTimeout());
}

void TfmLogicDevice::btnComputerNameClick()
{
    QString name;
    // A cancelled browse leaves the edit as it was.
    if (BrowseComputer(this, name, QStringLiteral("Укажите имя компьютера")))
        edtComputerName->setText(name);
}
