/*
 * The page where the wizard reaches a register over TCP. The user types an address and port, or
 * picks them from the registers heard on the network, then checks the link; only a successful
 * check enables "Далее >". The constructor builds the widgets and hooks the search's OnFound
 * callback to add a row for each register it hears. A click on a row copies that row's address and
 * port into the edits. FormShow resets the page from the global driver and restarts the search.
 * CheckConnection writes the typed values into the driver, asks for status and serial, and stores
 * the name and serial in the Controller.
 */
#include "fmuTCPParams.h"

#include "IPAddressEdit.h"
#include "MessageBoxes.h"
#include "ProgressImage.h"
#include "SysUtils.h"
#include "TCPDeviceSearch.h"
#include "fmuSelectWorkType.h"
#include "untController.h"
#include "untUtils.h"
#include "wizard/untDriver.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Milliseconds, given to the driver as its TCP connection timeout before each check.
constexpr int CheckTimeoutMs = 2000;

// Indices into the device list. The header labels, the widths, the alignment and the row-click
// handler all use them, so their order must follow setHeaderLabels.
enum TColumn { ColumnSerial, ColumnIP, ColumnPort };

} // namespace

TfmTCPParams::TfmTCPParams(QWidget *parent, const QHostAddress &listenAddress, quint16 listenPort)
    : TParamPage(parent), FSearch(new TTCPDeviceSearch(listenAddress, listenPort, this))
{
    setWindowTitle(QStringLiteral("Параметры подключения по TCP"));

    edtIP = new TIPAddressEdit(this);
    edtIP->setObjectName(QStringLiteral("edtIP"));
    edtTCPPort = new QLineEdit(this);
    edtTCPPort->setObjectName(QStringLiteral("edtTCPPort"));
    // Only digits can be typed, but the validator still accepts an empty text, which then goes to
    // StrToInt in CheckConnection.
    edtTCPPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtTCPPort));
    edtTCPPort->setMaximumWidth(80);
    btnCheckConnection = new QPushButton(QStringLiteral("Проверить связь c ККТ"), this);
    btnCheckConnection->setObjectName(QStringLiteral("btnCheckConnection"));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lbl2 = new QLabel(QStringLiteral("Устройства в сети (поиск по UDP) :"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    gifProgress = new TProgressImage(this);
    gifProgress->setObjectName(QStringLiteral("gifProgress"));
    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setHeaderLabels({QStringLiteral("Зав.Номер"), QStringLiteral("IP адрес"), QStringLiteral("Порт")});
    ListView->setRootIsDecorated(false);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setColumnWidth(ColumnSerial, 150);
    ListView->setColumnWidth(ColumnIP, 120);
    ListView->headerItem()->setTextAlignment(ColumnIP, Qt::AlignCenter);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("IP адрес:"), edtIP);
    form->addRow(QStringLiteral("Порт:"), edtTCPPort);
    auto *check = new QVBoxLayout;
    check->addLayout(form);
    check->addWidget(btnCheckConnection, 0, Qt::AlignLeft);
    auto *top = new QHBoxLayout;
    top->addLayout(check);
    top->addWidget(lblInfo, 1);
    auto *listTitle = new QHBoxLayout;
    listTitle->addWidget(lbl2);
    listTitle->addWidget(gifProgress);
    listTitle->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->addLayout(top);
    layout->addLayout(listTitle);
    layout->addWidget(ListView, 1);

    // The list keeps its own copies: the listener frees its items when it stops.
    FSearch->OnFound = [this](TTCPSearchItem &found) {
        // The row's parent is ListView, so the tree owns the row and ListView->clear() in FormShow
        // frees it.
        auto *item = new QTreeWidgetItem(ListView, {found.Serial(), found.IP(), QString::number(found.Port())});
        item->setTextAlignment(ColumnIP, Qt::AlignCenter);
    };
    connect(ListView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // A click only fills the edits. "Далее >" stays off until the check succeeds.
        edtIP->SetAddress(item->text(ColumnIP));
        edtTCPPort->setText(item->text(ColumnPort));
    });
    connect(btnCheckConnection, &QPushButton::clicked, this, [this] { btnCheckConnectionClick(); });
}

void TfmTCPParams::FormShow()
{
    // Next stays disabled until CheckConnection reaches its end.
    Controller().EnableNext(false);
    // A result from an earlier visit would stand beside a disabled "Далее >".
    lblInfo->clear();
    TTarvin &driver = GlobalDriver();
    // The edits start from the driver's current settings, which are the last ones CheckConnection
    // wrote, if it has run.
    edtIP->SetAddress(driver.ComputerName());
    edtTCPPort->setText(QString::number(driver.TCPPort()));
    edtIP->setFocus();
    ListView->clear();
    driver.Disconnect();
    // Heard anew on every visit: a register announced before must show again in the emptied list.
    FSearch->Stop();
    FSearch->Start();
    gifProgress->Start();
}

void TfmTCPParams::btnCheckConnectionClick()
{
    // DisconnectAfter closes the link that GetECRStatus opens. An exception from RaiseBadField or
    // DriverCheck leaves CheckConnection after lblInfo and Next have already been cleared.
    RunHandler(this, [this] { DisconnectAfter([this] { CheckConnection(); }); });
}

void TfmTCPParams::CheckConnection()
{
    // An earlier success no longer stands once the driver is set anew: a check that fails in any way
    // leaves neither its text nor "Далее >".
    lblInfo->clear();
    Controller().EnableNext(false);
    // Never the text itself: "010.0.0.1" is 10.0.0.1 here, but the octal 8.0.0.1 to some resolvers.
    const QString address = edtIP->Address();
    if (address.isEmpty())
        RaiseBadField(QStringLiteral("IP адрес"));
    TTarvin &driver = GlobalDriver();
    driver.ConnectionType = TCPConnection;
    driver.ProtocolType = 0;
    driver.ComputerName = address;
    driver.UseIPAddress = false;
    driver.TCPPort = StrToInt(edtTCPPort->text());
    driver.TCPConnectionTimeout = CheckTimeoutMs;
    // A nonzero status means no link. The page shows a message and returns, and Next stays off
    // because it was cleared above.
    if (driver.GetECRStatus() != 0) {
        lblInfo->setText(QStringLiteral("Нет связи с устройством"));
        return;
    }
    // The name and serial are trimmed before they are shown and before they are stored in the
    // Controller.
    DriverCheck(driver.ReadSerialNumber());
    const QString name = driver.UDescription().trimmed();
    const QString serial = driver.SerialNumber().trimmed();
    // For example, name "X" and serial "123" give "Найдено устройство X, Зав. номер: 123" followed
    // by the prompt on a second line.
    lblInfo->setText(QStringLiteral("Найдено устройство %1, Зав. номер: %2\nДля продолжения нажмите \"Далее\"").arg(name, serial));
    Controller().KKTName = name;
    Controller().KKTSN = serial;
    // This line is reached only after both driver calls succeed.
    Controller().EnableNext(true);
}

void TfmTCPParams::Next()
{
    // The link is closed and the next page is set to TfmSelectWorkType. The search and its
    // animation stop, since they run only while this page is shown.
    GlobalDriver().Disconnect();
    Controller().NextPageClass = PageClass<TfmSelectWorkType>();
    FSearch->Stop();
    gifProgress->Stop();
}

void TfmTCPParams::Prev()
{
    GlobalDriver().Disconnect();
    FSearch->Stop();
    gifProgress->Stop();
    // EnableNext acts on the whole window, so the page being returned to would otherwise keep the
    // button that FormShow disabled.
    Controller().EnableNext(true);
}
