/*
 * A page for the driver's link settings. It can connect, disconnect, read or write the exchange
 * parameters of an interface, and wait for the register. Each button runs through Run, which calls
 * UpdatePage after the work so the "connected" box follows the driver. showEvent copies the
 * driver's timeout, speed, port and TCP port into the fields each time the page is shown. The
 * buttons copy the fields back into the driver just before each call. The interface combo stores
 * each interface's code as item data, and cbPortNumberChange enables the TCP fields for the TCP
 * socket code only.
 */
#include "fmuConnection.h"

#include "ControlTag.h"
#include "PortLists.h"
#include "bench/core/untDriver.h"
#include "untUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>


namespace {

// The code stored as data for the "TCP socket" item; PortNumber receives it as it stands.
constexpr int TcpSocket = 128;

// The label the page kit put beside a field, named so the page can switch it with its field.
QLabel *NameLabelOf(QWidget *field, const char *name)
{
    // Searches every label under the field's parent, so two fields sharing a parent still get
    // their own labels through buddy().
    for (QLabel *label : field->parentWidget()->findChildren<QLabel *>())
        if (label->buddy() == field) {
            label->setObjectName(QLatin1String(name));
            return label;
        }
    // A null result is tolerated by cbPortNumberChange, which skips null controls.
    return nullptr;
}

} // namespace

TfmConnection::TfmConnection(QWidget *parent) : TPage(parent), FLayout(this)
{
    TControlColumn &panel = FLayout.Panel();
    TControlColumn params = panel.Group("gbParams", "Параметры");
    // Both lists start empty: FillComNumbers and FillPortNumbers fill them later in the
    // constructor.
    cbPortNumber = params.Combo({"cbPortNumber", "Интерфейс:"}, std::span<const char *const>(), TComboCode::Index);
    cbCOMNumber = params.Combo({"cbCOMNumber", "Порт:"}, std::span<const char *const>(), TComboCode::Index);
    cbBaudRate = params.Combo({"cbBaudRate", "Скорость:"}, BaudRateTexts(), TComboCode::Index);
    seTimeout = params.Spin({"seTimeout", "Таймаут:", 0, SpinIntMax, 0});
    seTCPPortCode = params.Spin({"seTCPPortCode", "TCP порт (код):", 0, 255, 0});
    edtTCPPortReal = params.Edit({"edtTCPPortReal", "TCP порт:"});
    edtTCPPortReal->setReadOnly(true);
    // The labels have to be found before the interface switch runs, or they would keep their
    // enabled state.
    lblTCPPort = NameLabelOf(seTCPPortCode, "lblTCPPort");
    lblTcpPortReal = NameLabelOf(edtTCPPortReal, "lblTcpPortReal");
    chkConnected = panel.Check({"chkConnected", "Устройство подключено"});
    // The link state is the driver's, never a stored setting.
    SetTag(chkConnected, TagNotStored);
    seConnectionTimeout = panel.Spin({"seConnectionTimeout", "Таймаут ожидания:", 0, SpinIntMax, 0});

    using P = TfmConnection;
    using T = TTarvin;
    // Makes a button handler for one driver wait method, so the three wait buttons share Wait.
    const auto wait = [](int (T::*method)()) { return [method](P &page) { page.Wait(method); }; };
    panel.Buttons<P>(this, {
        {"btnConnect", "Установить связь", "Connect", &P::btnConnectClick},
        {"btnDisconnect", "Разорвать связь", "Disconnect", [](P &page) { page.Run([] { Driver().Disconnect(); }); }},
        {"btnGetExchangeParam", "Получить параметры", "GetExchangeParam", &P::btnGetExchangeParamClick},
        {"btnSetExchangeParam", "Установить параметры", "SetExchangeParam", &P::btnSetExchangeParamClick},
        {"btnWaitConnection", "Ожидать подключения", "WaitConnection", wait(&T::WaitConnection)},
        {"btnWaitForPrinting", "Ожидать завершения печати", "WaitForPrinting", wait(&T::WaitForPrinting)},
        {"btnWaitForCheckClose", "Ожидать закрытия чека", "WaitForCheckClose", wait(&T::WaitForCheckClose)},
    });

    FillComNumbers(cbCOMNumber);
    // Runs before the signal is connected, so it calls cbPortNumberChange itself to set the first
    // enabled state.
    FillPortNumbers();
    connect(cbPortNumber, &QComboBox::currentIndexChanged, this, &TfmConnection::cbPortNumberChange);
    // A click only: setting the box to show the driver's state writes nothing back.
    connect(chkConnected, &QCheckBox::clicked, this, &TfmConnection::chkConnectedClick);
}

void TfmConnection::FillPortNumbers()
{
    cbPortNumber->clear();
    // The item data, not the index, is the interface code, because the TCP socket's code does not
    // follow its position.
    const std::pair<const char *, int> interfaces[] = {
        {"RS-232", 0}, {"Bluetooth", 1}, {"USB", 2}, {"WiFi", 3}, {"TCP socket", TcpSocket}};
    for (const auto &[text, code] : interfaces)
        cbPortNumber->addItem(QString::fromUtf8(text), code);
    cbPortNumber->setCurrentIndex(0);
    cbPortNumberChange();
}

// The TCP fields matter to the TCP socket only; they are sent whatever the interface.
void TfmConnection::cbPortNumberChange()
{
    // Compares the item data, so adding or reordering items does not break the test.
    const bool tcp = cbPortNumber->currentData().toInt() == TcpSocket;
    for (QWidget *control : {static_cast<QWidget *>(seTCPPortCode), static_cast<QWidget *>(edtTCPPortReal),
                             static_cast<QWidget *>(lblTCPPort), static_cast<QWidget *>(lblTcpPortReal)})
        if (control)
            control->setEnabled(tcp);
}

void TfmConnection::showEvent(QShowEvent *event)
{
    TPage::showEvent(event);
    // Without a driver the fields keep what they hold.
    if (!DriverExists())
        return;
    TDriver &d = Driver();
    seTimeout->setValue(d.Timeout());
    cbBaudRate->setCurrentIndex(d.BaudRate());
    // The combo index is one less than the driver's port number; btnConnectClick adds the one
    // back.
    cbCOMNumber->setCurrentIndex(d.ComNumber() - 1);
    edtTCPPortReal->setText(QString::number(d.TCPPort()));
    // The spin box holds the encoded form of the port, and the read-only edit holds the port
    // itself.
    seTCPPortCode->setValue(EncodeTCPPort(quint16(d.TCPPort())));
    seConnectionTimeout->setValue(d.ConnectionTimeout());
}

void TfmConnection::UpdatePage()
{
    // Only the box is set here; setChecked does not emit clicked, so nothing is written back to
    // the driver.
    if (DriverExists())
        chkConnected->setChecked(Driver().Connected());
}

void TfmConnection::Run(const std::function<void()> &work)
{
    RunAction(this, [&] {
        work();
        // After the work, so the box shows the link state the work left.
        UpdatePage();
    });
}

void TfmConnection::SetLinkFields()
{
    TDriver &d = Driver();
    d.Timeout = seTimeout->value();
    d.BaudRate = cbBaudRate->currentIndex();
    // The port sent is decoded from the code field; the read-only port field is never read back.
    d.TCPPort = DecodeTCPPort(quint8(seTCPPortCode->value()));
}

void TfmConnection::btnConnectClick()
{
    Run([&] {
        TDriver &d = Driver();
        // Port 1 is at index 0.
        d.ComNumber = cbCOMNumber->currentIndex() + 1;
        d.BaudRate = cbBaudRate->currentIndex();
        d.Timeout = seTimeout->value();
        d.TCPPort = DecodeTCPPort(quint8(seTCPPortCode->value()));
        d.Connect();
    });
}

// A failed read leaves the fields as they were.
void TfmConnection::btnGetExchangeParamClick()
{
    Run([&] {
        TDriver &d = Driver();
        // The interface whose parameters are read is chosen by its code.
        d.PortNumber = cbPortNumber->currentData().toInt();
        // Returns before the fields are touched, so a failure keeps what the user typed.
        if (d.GetExchangeParam() != 0)
            return;
        seTimeout->setValue(d.Timeout());
        cbBaudRate->setCurrentIndex(d.BaudRate());
        seTCPPortCode->setValue(EncodeTCPPort(quint16(d.TCPPort())));
    });
}

void TfmConnection::btnSetExchangeParamClick()
{
    Run([&] {
        SetLinkFields();
        TDriver &d = Driver();
        // SetLinkFields has already filled timeout, speed and TCP port, so the parameters go with
        // the chosen interface's code.
        d.PortNumber = cbPortNumber->currentData().toInt();
        d.SetExchangeParam();
    });
}

void TfmConnection::chkConnectedClick()
{
    // Reads the box after the click has toggled it, so the driver is asked for the state the user
    // just chose.
    Run([&] { Driver().Connected = chkConnected->isChecked(); });
}

void TfmConnection::Wait(int (TTarvin::*method)())
{
    Run([&] {
        TDriver &d = Driver();
        // The wait timeout is set from the field on each call, so all three waits use its current
        // value.
        d.ConnectionTimeout = seConnectionTimeout->value();
        (d.*method)();
    });
}
