#include "fmuPrintServer.h"

#include "CompName.h"
#include "DriverHold.h"
#include "MessageBoxes.h"
#include "PortLists.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int ComputerNameLength = 4096;

} // namespace

TfmPrintServer::TfmPrintServer(QWidget *parent) : TPage(parent), FLayout(this)
{
    TControlColumn &panel = FLayout.Panel();
    edtComputerName = panel.EditButton({"edtComputerName", "Имя компьютера:", "", ComputerNameLength}, "btnComputerName", "...",
                                       [this] { btnComputerNameClick(); });
    cbCOMNumber = panel.Combo({"cbCOMNumber", "COM порт:"}, std::span<const char *const>(), TComboCode::IndexPlusOne);

    using P = TfmPrintServer;
    using T = TTarvin;
    const auto run = [](int (T::*method)(), TBefore before) { return [=](P &page) { page.Run(method, before); }; };
    panel.Buttons<P>(this, {
        {"btnServerConnect", "Подключиться к серверу", "ServerConnect", run(&T::ServerConnect, TBefore::ComputerName)},
        {"btnServerDisconnect", "Отключиться от сервера", "ServerDisconnect", run(&T::ServerDisconnect, TBefore::None)},
        {"btnLockPort", "Занять порт", "LockPort", run(&T::LockPort, TBefore::ComNumber)},
        {"btnUnlockPort", "Освободить порт", "UnlockPort", run(&T::UnlockPort, TBefore::None)},
        {"btnAdminUnlockPort", "Освободить порт (администратор)", "AdminUnlockPort",
         run(&T::AdminUnlockPort, TBefore::None)},
        {"btnAdminUnlockPorts", "Освободить порты (администратор)", "AdminUnlockPorts",
         run(&T::AdminUnlockPorts, TBefore::None)},
        // These two make and free the object itself: nothing runs on it, so the buttons stay on.
        {"btnCreateDriver", "Создать драйвер", "", [](P &page) { page.btnCreateDriverClick(); }},
        {"btnDeleteDriver", "Удалить драйвер", "", [](P &page) { page.btnDeleteDriverClick(); }},
    });
    FillComNumbers(cbCOMNumber);
}

void TfmPrintServer::showEvent(QShowEvent *event)
{
    TPage::showEvent(event);
    // Showing the page never makes the driver object.
    if (!DriverExists())
        return;
    RunHandler(this, [this] {
        TDriver &d = Driver();
        // Port 0 (none) leaves the list without a selection.
        cbCOMNumber->setCurrentIndex(d.ComNumber() - 1);
        edtComputerName->setText(d.ComputerName());
    });
}

void TfmPrintServer::Run(int (TTarvin::*method)(), TBefore before)
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        if (before == TBefore::ComputerName)
            d.ComputerName = edtComputerName->text();
        if (before == TBefore::ComNumber)
            d.ComNumber = cbCOMNumber->currentIndex() + 1;
        (d.*method)();
    });
}

void TfmPrintServer::btnComputerNameClick()
{
    QString name;
    if (BrowseComputer(this, name, QStringLiteral("Укажите имя компьютера")))
        edtComputerName->setText(name);
}

void TfmPrintServer::btnCreateDriverClick()
{
    // Fetching the control's interface makes the control itself, which is what may fail.
    RunHandler(this, [] { Driver().ControlInterface(); });
}

void TfmPrintServer::btnDeleteDriverClick()
{
    // A page's loop that lets window messages run (or shares the driver) would find its object gone
    // under it between two calls.
    if (DriverHold().Running()) {
        MessageBoxes().ShowError(this, GetRes("Драйвер занят: остановите операцию на другой странице, "
                                              "затем удалите драйвер."));
        return;
    }
    FreeDriver();
}
