/*
 * A modal dialog for the emulator's settings. It covers how the driver reaches the emulated
 * register (a COM port and bit rate, or a TCP host and port, plus a password), where the default
 * register is plugged and which link it reports, whether its operator link works, and the copy of
 * its printouts. The connection fields go in through SetSettings and come out through Settings.
 * ShowEmulatorProperties returns them, with the printout copy, only when the dialog is accepted.
 * The default register's controls act at once: moving it and cutting its link go through
 * SaveRegister, which holds the register's link, takes a snapshot, applies the change and keeps it
 * or undoes it. The tape and the storage replacement act on whichever register the current
 * connection fields point to.
 */
#include "fmEmulatorProperties.h"

#include "ComPort.h"
#include "MessageBoxes.h"
#include "ModalDialogs.h"
#include "ResultCodes.h"
#include "ScreenRoom.h"
#include "fmEmulatorTape.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QSpinBox>
#include <QThread>

namespace {

// These are the values the connection-type combo carries and Settings writes into ConnectionType;
// SetSettings shows any value other than TcpConnection as serial.
constexpr int SerialConnection = 0;
constexpr int TcpConnection = 6;

// The links a register may say it is reached over, as its status names them.
const std::pair<int, const char *> InterfaceNames[] = {
    {Interface::Rs232, "RS-232"}, {Interface::Bluetooth, "Bluetooth"}, {Interface::Usb, "USB"},
    {Interface::WiFi, "WiFi"},    {Interface::TcpSocket, "TCP socket"},
};

} // namespace

// Builds every control and fills the register's group from the default register while holding its
// lock. It then lays the body in a scroll area beside a vertical button column, connects the
// signals, and sizes the dialog to its screen. The connection values themselves arrive later,
// through SetSettings.
TfmEmulatorProperties::TfmEmulatorProperties(QWidget *parent)
    : QDialog(parent),
      cbConnectionType(new QComboBox(this)),
      seComNumber(new QSpinBox(this)),
      cbBaudRate(new QComboBox(this)),
      edtIPAddress(new QLineEdit(this)),
      seTCPPort(new QSpinBox(this)),
      sePassword(new QSpinBox(this)),
      cbRegisterPort(new QComboBox(this)),
      cbRegisterBaudRate(new QComboBox(this)),
      cbRegisterInterface(new QComboBox(this)),
      chkOperatorLink(new QCheckBox(QStringLiteral("Связь с ОФД"), this)),
      chkPrintoutCopy(new QCheckBox(QStringLiteral("Передавать копию печати"), this)),
      cbPrintoutProtocol(new QComboBox(this)),
      sePrintoutPort(new QSpinBox(this))
{
    setObjectName(QStringLiteral("fmEmulatorProperties"));
    setWindowTitle(QStringLiteral("Свойства эмулятора ККТ"));
    cbConnectionType->setObjectName(QStringLiteral("cbConnectionType"));
    cbConnectionType->addItem(QStringLiteral("COM-порт"), SerialConnection);
    cbConnectionType->addItem(QStringLiteral("TCP"), TcpConnection);
    seComNumber->setObjectName(QStringLiteral("seComNumber"));
    seComNumber->setRange(1, 256);
    cbBaudRate->setObjectName(QStringLiteral("cbBaudRate"));
    // The combo's index is what the settings store as BaudRate; IntToBaudRate supplies only the
    // text shown.
    for (int index = 0; index < BaudRateCount; ++index)
        cbBaudRate->addItem(QString::number(IntToBaudRate(index)));
    edtIPAddress->setObjectName(QStringLiteral("edtIPAddress"));
    seTCPPort->setObjectName(QStringLiteral("seTCPPort"));
    seTCPPort->setRange(1, 65535);
    sePassword->setObjectName(QStringLiteral("sePassword"));
    sePassword->setRange(0, 999999999);
    // A column beside the body: five buttons in a row are wider than a small screen at a large font.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    QPushButton *btnTape = buttons->addButton(QStringLiteral("Чековая лента..."), QDialogButtonBox::ActionRole);
    btnTape->setObjectName(QStringLiteral("btnTape"));
    QPushButton *btnReplaceFN = buttons->addButton(QStringLiteral("Заменить ФН..."), QDialogButtonBox::ActionRole);
    btnReplaceFN->setObjectName(QStringLiteral("btnReplaceFN"));
    QPushButton *btnKasvelStep = buttons->addButton(QStringLiteral("Оплата Kasvel: шаг клиента"), QDialogButtonBox::ActionRole);
    btnKasvelStep->setObjectName(QStringLiteral("btnKasvelStep"));
    // Where the programs' register is plugged: the computer's serial ports, the driver's bit rates.
    cbRegisterPort->setObjectName(QStringLiteral("cbRegisterPort"));
    // Each item's data is the port number, so findData and MoveRegister work by number rather than
    // by position.
    for (const int port : Emulator().World().ComPorts())
        cbRegisterPort->addItem(QStringLiteral("COM%1").arg(port), port);
    cbRegisterBaudRate->setObjectName(QStringLiteral("cbRegisterBaudRate"));
    for (int index = 0; index < BaudRateCount; ++index)
        cbRegisterBaudRate->addItem(QString::number(IntToBaudRate(index)));
    if (const auto device = Emulator().DefaultRegister()) {
        QMutexLocker lock(&device->Lock());
        // findData gives -1 when the register's port is not among the computer's ports, which
        // leaves the combo blank; MoveRegister then does nothing.
        cbRegisterPort->setCurrentIndex(cbRegisterPort->findData(device->State().ComNumber));
        if (const auto serial = device->ExchangeParams(Interface::Rs232))
            cbRegisterBaudRate->setCurrentIndex(serial->BaudRate);
        // Checked means the link works, so the stored flag is inverted here and inverted back in
        // SetOperatorLink. The box is set before its toggled signal is connected below, so filling
        // it saves nothing.
        chkOperatorLink->setChecked(!device->State().OperatorLinkCut);
    }
    // What its status reports as the link it is reached over: the firmware update's warnings follow it.
    cbRegisterInterface->setObjectName(QStringLiteral("cbRegisterInterface"));
    // -1 stands for no interface chosen, and SetLinkInterface turns it into nullopt.
    cbRegisterInterface->addItem(QStringLiteral("по подключению"), -1);
    if (const auto device = Emulator().DefaultRegister()) {
        QMutexLocker lock(&device->Lock());
        // Only the interfaces the register's profile has are offered.
        for (const auto &[code, name] : InterfaceNames)
            if (device->Profile().HasInterface(code))
                cbRegisterInterface->addItem(QString::fromUtf8(name), code);
        // value_or(-1) selects the first item when nothing is chosen; when the chosen code is not
        // offered, findData gives -1 and the combo is blank. The index is set before
        // currentIndexChanged is connected, so SetLinkInterface does not run here.
        cbRegisterInterface->setCurrentIndex(cbRegisterInterface->findData(device->ChosenLinkInterface().value_or(-1)));
    }
    // Without a default register the interface combo and the operator-link box are disabled, and
    // their handlers would find no register anyway.
    cbRegisterInterface->setEnabled(Emulator().DefaultRegister() != nullptr);
    chkOperatorLink->setObjectName(QStringLiteral("chkOperatorLink"));
    chkOperatorLink->setEnabled(Emulator().DefaultRegister() != nullptr);
    auto *btnMoveRegister = new QPushButton(QStringLiteral("Переключить ККТ"), this);
    btnMoveRegister->setObjectName(QStringLiteral("btnMoveRegister"));
    auto *grpRegister = new QGroupBox(QStringLiteral("Подключение ККТ эмулятора"), this);
    grpRegister->setObjectName(QStringLiteral("grpRegister"));
    auto *registerForm = new QFormLayout(grpRegister);
    registerForm->addRow(QStringLiteral("COM-порт ККТ:"), cbRegisterPort);
    registerForm->addRow(QStringLiteral("Скорость ККТ:"), cbRegisterBaudRate);
    registerForm->addRow(btnMoveRegister);
    registerForm->addRow(QStringLiteral("Интерфейс ККТ:"), cbRegisterInterface);
    registerForm->addRow(chkOperatorLink);
    // What the bench wrote to the register's memory card, to check a transfer by.
    auto *lblSDCard = new QLabel(this);
    lblSDCard->setObjectName(QStringLiteral("lblSDCard"));
    if (const auto device = Emulator().DefaultRegister()) {
        QMutexLocker lock(&device->Lock());
        const QStringList files = device->SDCard().Listing();
        // The label shows one text when the profile has no card, another when the card is empty,
        // and otherwise one line per file.
        lblSDCard->setText(!HasSDCard(device->Profile()) ? QStringLiteral("нет карты")
                           : files.isEmpty()             ? QStringLiteral("пусто")
                                                         : files.join(u'\n'));
    }
    registerForm->addRow(QStringLiteral("SD-карта:"), lblSDCard);
    // What the register prints, copied to a listener on this computer ("Tolvane" of the bench).
    const TPrintoutCopySettings printout = Emulator().PrintoutCopy();
    chkPrintoutCopy->setObjectName(QStringLiteral("chkPrintoutCopy"));
    chkPrintoutCopy->setChecked(printout.Enabled);
    cbPrintoutProtocol->setObjectName(QStringLiteral("cbPrintoutProtocol"));
    cbPrintoutProtocol->addItems({QStringLiteral("TCP"), QStringLiteral("UDP")});
    // Index 0 is TCP and index 1 is UDP; PrintoutCopy reads index 0 as Tcp.
    cbPrintoutProtocol->setCurrentIndex(printout.Tcp ? 0 : 1);
    sePrintoutPort->setObjectName(QStringLiteral("sePrintoutPort"));
    sePrintoutPort->setRange(1, 65535);
    sePrintoutPort->setValue(printout.Port);
    auto *grpPrintout = new QGroupBox(QStringLiteral("Копия печати"), this);
    grpPrintout->setObjectName(QStringLiteral("grpPrintout"));
    auto *printoutForm = new QFormLayout(grpPrintout);
    printoutForm->addRow(chkPrintoutCopy);
    // The address is fixed and only shown; PrintoutCopy carries no address.
    printoutForm->addRow(QStringLiteral("Адрес:"), new QLabel(QStringLiteral("127.0.0.1"), grpPrintout));
    printoutForm->addRow(QStringLiteral("Протокол:"), cbPrintoutProtocol);
    printoutForm->addRow(QStringLiteral("Порт:"), sePrintoutPort);
    // The body scrolls on a screen with no room for it; the buttons beside it stay in view.
    auto *body = new QWidget;
    auto *form = new QFormLayout(body);
    form->addRow(QStringLiteral("Тип подключения:"), cbConnectionType);
    form->addRow(QStringLiteral("COM-порт:"), seComNumber);
    form->addRow(QStringLiteral("Скорость:"), cbBaudRate);
    form->addRow(QStringLiteral("IP-адрес:"), edtIPAddress);
    form->addRow(QStringLiteral("TCP-порт:"), seTCPPort);
    form->addRow(QStringLiteral("Пароль:"), sePassword);
    form->addRow(grpRegister);
    form->addRow(grpPrintout);
    pnlBody = new QScrollArea(this);
    pnlBody->setObjectName(QStringLiteral("pnlBody"));
    pnlBody->setFrameShape(QFrame::NoFrame);
    // Resizable, so the body takes the area's width and scrolls only where it does not fit.
    pnlBody->setWidgetResizable(true);
    // Tab goes past it to the body's fields, and brings each into view.
    pnlBody->setFocusPolicy(Qt::NoFocus);
    pnlBody->setWidget(body);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(pnlBody, 1);
    layout->addWidget(buttons, 0, Qt::AlignTop);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cbConnectionType, &QComboBox::currentIndexChanged, this, &TfmEmulatorProperties::UpdateControls);
    connect(btnTape, &QPushButton::clicked, this, &TfmEmulatorProperties::ShowTape);
    connect(btnReplaceFN, &QPushButton::clicked, this, &TfmEmulatorProperties::ReplaceFN);
    connect(btnKasvelStep, &QPushButton::clicked, this, &TfmEmulatorProperties::KasvelCustomerStep);
    connect(btnMoveRegister, &QPushButton::clicked, this, &TfmEmulatorProperties::MoveRegister);
    connect(chkOperatorLink, &QCheckBox::toggled, this, &TfmEmulatorProperties::SetOperatorLink);
    connect(cbRegisterInterface, &QComboBox::currentIndexChanged, this, &TfmEmulatorProperties::SetLinkInterface);
    UpdateControls();
    // Called last, once the layout is complete, so the size hints it reads cover every control.
    FitScreen(parent);
}

void TfmEmulatorProperties::FitScreen(QWidget *parent)
{
    // On the screen of the window it opens over: a dialog is placed there, centred on its parent.
    if (parent)
        setScreen(parent->screen());
    const QWidget *body = pnlBody->widget();
    // The body's size is kept no smaller than its minimum in either direction.
    const QSize bodySize = body->sizeHint().expandedTo(body->minimumSizeHint());
    // chrome is what the dialog needs beyond the scroll area: the button column and the margins.
    const QSize chrome = sizeHint() - pnlBody->sizeHint();
    const QSize room = RoomOnScreen(this);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // ScrolledSize is given the body's size, the room left after the chrome and the scroll bar's
    // width; the chrome is added back to give the dialog's size.
    resize(ScrolledSize(bodySize, room - chrome, bar) + chrome);
}

void TfmEmulatorProperties::SetSettings(const TEmulatorConnectionSettings &settings)
{
    // Any connection type other than TCP is shown as serial.
    cbConnectionType->setCurrentIndex(settings.ConnectionType == TcpConnection ? 1 : 0);
    seComNumber->setValue(settings.ComNumber);
    // A bit-rate index outside the combo's range falls back to index 6.
    cbBaudRate->setCurrentIndex(settings.BaudRate >= 0 && settings.BaudRate < BaudRateCount ? settings.BaudRate : 6);
    edtIPAddress->setText(settings.IPAddress);
    seTCPPort->setValue(settings.TCPPort);
    sePassword->setValue(settings.Password);
    // setCurrentIndex emits nothing when the index does not change, so the fields' enabled state
    // is updated explicitly.
    UpdateControls();
}

TEmulatorConnectionSettings TfmEmulatorProperties::Settings() const
{
    TEmulatorConnectionSettings settings;
    // The combo's data, so ConnectionType is SerialConnection or TcpConnection.
    settings.ConnectionType = cbConnectionType->currentData().toInt();
    settings.ComNumber = seComNumber->value();
    settings.BaudRate = cbBaudRate->currentIndex();
    settings.IPAddress = edtIPAddress->text().trimmed();
    settings.TCPPort = seTCPPort->value();
    settings.Password = sePassword->value();
    return settings;
}

TPrintoutCopySettings TfmEmulatorProperties::PrintoutCopy() const
{
    // The spin box's range of 1 to 65535 keeps the port within quint16.
    return {chkPrintoutCopy->isChecked(), cbPrintoutProtocol->currentIndex() == 0, quint16(sePrintoutPort->value())};
}

// Builds an address from the fields as they stand, whether or not the dialog is accepted. The COM
// number and bit rate are set in both cases, and TCP also sets the kind, host and port. When no
// register matches, the user is told and null is returned.
std::shared_ptr<TEmulatedRegister> TfmEmulatorProperties::FoundRegister()
{
    const TEmulatorConnectionSettings settings = Settings();
    TConnectionAddress address;
    address.ComNumber = settings.ComNumber;
    address.BaudRate = settings.BaudRate;
    if (settings.ConnectionType == TcpConnection) {
        address.Kind = TConnectionAddress::TKind::Tcp;
        address.Host = settings.IPAddress;
        address.TcpPort = settings.TCPPort;
    }
    auto device = Emulator().World().Find(address);
    if (!device)
        MessageBoxes().ShowInformation(this, QStringLiteral("По этим настройкам нет ККТ"), windowTitle());
    return device;
}

void TfmEmulatorProperties::ShowTape()
{
    if (const auto device = FoundRegister())
        ShowEmulatorTape(device, this);
}

void TfmEmulatorProperties::ReplaceFN()
{
    const auto device = FoundRegister();
    // The confirmation comes after the lookup, so a missing register produces only the lookup's
    // message.
    if (!device || !MessageBoxes().ConfirmWarning(this, QStringLiteral("В ККТ будет установлен новый ФН.\n"
                                                                       "Архив, регистрации и смены прежнего ФН будут недоступны.\n"
                                                                       "Продолжить?"),
                                                  windowTitle()))
        return;
    QString serial;
    // serial is read inside the change, under the lock, and shown only when SaveRegister kept the
    // change.
    if (SaveRegister(*device, [&] {
            QMutexLocker lock(&device->Lock());
            device->ReplaceStorage();
            serial = device->State().FNSerial;
            return true;
        }))
        MessageBoxes().ShowInformation(this, QStringLiteral("Установлен ФН %1").arg(serial), windowTitle());
}

void TfmEmulatorProperties::MoveRegister()
{
    const auto device = Emulator().DefaultRegister();
    // Nothing happens without a default register or without a chosen port, which is the case when
    // there are no ports or the register's port is not listed.
    if (!device || cbRegisterPort->currentIndex() < 0)
        return;
    const int port = cbRegisterPort->currentData().toInt();
    // A refused move shows the world's problem text and returns false, so SaveRegister skips
    // keeping it.
    const bool moved = SaveRegister(*device, [&] {
        QString problem;
        if (Emulator().World().MoveRegister(*device, port, cbRegisterBaudRate->currentIndex(), problem))
            return true;
        MessageBoxes().ShowError(this, problem);
        return false;
    });
    if (!moved)
        return;
    // The driver's own settings stay as they were: it finds the register again by them, or by a search.
    MessageBoxes().ShowInformation(this, QStringLiteral("ККТ подключена к COM%1, скорость %2")
                                             .arg(port).arg(cbRegisterBaudRate->currentText()),
                                   windowTitle());
}

void TfmEmulatorProperties::SetOperatorLink(bool works)
{
    if (const auto device = Emulator().DefaultRegister())
        SaveRegister(*device, [&] {
            QMutexLocker lock(&device->Lock());
            device->SetOperatorLinkCut(!works);
            return true;
        });
}

void TfmEmulatorProperties::SetLinkInterface()
{
    // The first item's -1 becomes nullopt. The interface is chosen directly under the lock,
    // without SaveRegister, so no link is opened and no snapshot is taken.
    const int code = cbRegisterInterface->currentData().toInt();
    if (const auto device = Emulator().DefaultRegister()) {
        QMutexLocker lock(&device->Lock());
        device->ChooseLinkInterface(code < 0 ? std::nullopt : std::optional<int>(code));
    }
}

bool TfmEmulatorProperties::SaveRegister(TEmulatedRegister &device, const std::function<bool()> &change)
{
    // Changed as a program changes it, holding it: on the state as saved last, and not while another
    // program has it.
    if (const int code = device.LinkOpened()) {
        MessageBoxes().ShowError(this, QStringLiteral("Состояние эмулятора ККТ не изменено: %1").arg(ResultCodeText(code)));
        return false;
    }
    // Kept as a command's change is; a change that cannot be kept is reported by the register itself,
    // once for its store, and undone.
    const auto before = [&device] {
        QMutexLocker lock(&device.Lock());
        return device.Before();
    }();
    // A change that returns false skips Keep, and any message about it has already been shown by
    // the change.
    bool saved = change();
    if (saved) {
        QMutexLocker lock(&device.Lock());
        QString problem;
        // Keep is given the snapshot to go back to; `problem` is not shown here.
        saved = device.Keep(before, problem);
    }
    device.LinkClosed();
    return saved;
}

void TfmEmulatorProperties::UpdateControls()
{
    // The COM fields are enabled only for a serial connection, and the TCP fields only otherwise.
    const bool serial = cbConnectionType->currentData().toInt() == SerialConnection;
    seComNumber->setEnabled(serial);
    cbBaudRate->setEnabled(serial);
    edtIPAddress->setEnabled(!serial);
    seTCPPort->setEnabled(!serial);
}

bool ShowEmulatorProperties(TEmulatorConnectionSettings &settings)
{
    // Works only in a widget application and on its main thread; otherwise it returns false at
    // once, leaving settings untouched.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())
        || QThread::currentThread() != QCoreApplication::instance()->thread())
        return false;
    // The active window, which may be null, becomes the parent whose screen FitScreen uses.
    TfmEmulatorProperties dialog(QApplication::activeWindow());
    dialog.SetSettings(settings);
    if (ExecModal(&dialog) != QDialog::Accepted)
        return false;
    // Only the connection settings and the printout copy wait for OK; changes to the register made
    // while the dialog was open are already saved either way.
    settings = dialog.Settings();
    Emulator().SetPrintoutCopy(dialog.PrintoutCopy());
    return true;
}

void TfmEmulatorProperties::KasvelCustomerStep()
{
    // moved is the number of payments advanced; zero means none was in progress.
    const int moved = Emulator().World().Kasvel.CustomerStep();
    MessageBoxes().ShowInformation(this, moved ? QStringLiteral("Платежей продвинуто: %1").arg(moved)
                                               : QStringLiteral("Нет платежей в работе"),
                                   windowTitle());
}
