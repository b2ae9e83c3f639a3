/*
 * Device search page. On show it lists the serial ports and starts one search per port, all at
 * once; a 100 ms timer polls them and adds a row for each register found or port refused. The
 * selected row carries its COM number, which Next matches back to its search to connect the driver
 * at that port and baud rate and check the firmware date. Every way off the page (Next, Prev,
 * Home, close or destruction) stops the searches first.
 */
#include "fmuSearchDevice.h"

#include "DateTimeText.h"
#include "MessageBoxes.h"
#include "ProgressImage.h"
#include "TarvinSearchDevice.h"
#include "fmuSelectWorkType.h"
#include "untController.h"
#include "untUtils2.h"
#include "wizard/untDriver.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// USB devices whose ports are never searched: they are no registers, and nine rates on each only
// delay the search.
constexpr int SkippedVendor = 0x0E8D;
// Either id alone is enough: a port whose vendor or whose product matches is skipped.
constexpr int SkippedProduct = 0x2012;
// Each port's attempts are bounded by the driver's own timeouts; this is what the search starts with.
constexpr int SearchTimeout = 300;
// Older firmware lacks what registration needs.
const QDate MinSoftDate(2018, 10, 24);

} // namespace

TfmSearchDevice::TfmSearchDevice(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Поиск устройств"));

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    gifProgress = new TProgressImage(this);
    gifProgress->setObjectName(QStringLiteral("gifProgress"));
    lvDevices = new QTreeWidget(this);
    lvDevices->setObjectName(QStringLiteral("lvDevices"));
    lvDevices->setColumnCount(1);
    lvDevices->setHeaderHidden(true);
    lvDevices->setRootIsDecorated(false);
    lvDevices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDevices->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDevices->setSelectionMode(QAbstractItemView::SingleSelection);
    lvDevices->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lblNext = new QLabel(QStringLiteral("Выберите устройство и нажмите \"Далее...\""), this);
    lblNext->setObjectName(QStringLiteral("lblNext"));
    btnStop = new QPushButton(QStringLiteral("Остановить поиск"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStart = new QPushButton(QStringLiteral("Повторить поиск"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));

    auto *top = new QHBoxLayout;
    top->addWidget(lblStatus);
    top->addWidget(gifProgress);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblNext);
    bottom->addStretch();
    bottom->addWidget(btnStart);
    bottom->addWidget(btnStop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->addLayout(top);
    layout->addWidget(lvDevices, 1);
    layout->addLayout(bottom);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(100);
    // Started here, not in FormShow, so it ticks before any search exists; with no searches,
    // UpdateView finds them all finished.
    connect(Timer, &QTimer::timeout, this, [this] { RunHandler(this, [this] { UpdateView(); }); });
    Timer->start();

    connect(lvDevices, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateNext(); });
    connect(lvDevices, &QTreeWidget::itemClicked, this, [this] { UpdateNext(); });
    // Refused-port rows lack the selectable flag, so a double click on them does nothing.
    connect(lvDevices, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem *item) {
        if (item->flags() & Qt::ItemIsSelectable)
            Controller().Next();
    });
    connect(btnStart, &QPushButton::clicked, this, [this] {
        RunHandler(this, [this] {
            StopSearch();
            StartSearch();
        });
    });
    connect(btnStop, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { StopSearch(); }); });
}

TfmSearchDevice::~TfmSearchDevice()
{
    StopSearch();
}

void TfmSearchDevice::FormShow()
{
    // Next stays off until a row is picked; Prev and Home turn it back on for the other pages.
    Controller().EnableNext(false);
    // The searches open the ports themselves.
    GlobalDriver().Disconnect();
    StartSearch();
}

void TfmSearchDevice::StartSearch()
{
    gifProgress->Start();
    SwitchButton(btnStart, btnStop);
    // The view and the port list are emptied first, so a repeated search shows only new results.
    lvDevices->clear();
    FPorts.Clear();
    // Released searches wait for the attempt under way; stopped, they make no further one.
    StopSearch();
    FSearchDevices.clear();
    FPorts.EnumPorts();
    for (const TSerialPortRec &port : FPorts) {
        // Ports with a negative COM number are skipped too, since each search takes a port number.
        if (port.GetVID() == SkippedVendor || port.GetPID() == SkippedProduct || port.ComNumber < 0)
            continue;
        // Each search is held by FSearchDevices, which keeps it alive until the next start clears
        // the list.
        auto search = std::make_shared<TTarvinSearchDevice>();
        TSearchParamsRec params;
        params.PortNumber = port.ComNumber;
        params.Timeout = SearchTimeout;
        search->SetParams(params);
        FSearchDevices.append(search);
        search->Search();
    }
}

void TfmSearchDevice::StopSearch()
{
    for (const ISearchDevicePtr &search : std::as_const(FSearchDevices))
        search->Stop();
}

void TfmSearchDevice::UpdateView()
{
    // std::all_of is true for an empty list, so with no ports searched the page shows the search
    // as finished at once.
    const bool finished = std::all_of(FSearchDevices.cbegin(), FSearchDevices.cend(),
                                      [](const ISearchDevicePtr &search) { return search->GetState().Finished; });
    if (finished) {
        gifProgress->Stop();
        lblStatus->setText(QStringLiteral("Поиск завершен"));
        SwitchButton(btnStop, btnStart);
    } else {
        lblStatus->setText(QStringLiteral("Поиск устройств.."));
        btnStart->setEnabled(false);
    }
    for (const ISearchDevicePtr &search : std::as_const(FSearchDevices)) {
        const TSearchState state = search->GetState();
        // A row is added only once per search: it must be finished, found or refused, and not yet
        // marked Added. A search that found nothing adds no row.
        if (!state.Finished || !(state.Succeded || state.Denied) || state.Added)
            continue;
        const int comNumber = search->GetParams().PortNumber;
        if (state.Succeded) {
            auto *item = new QTreeWidgetItem(lvDevices, {state.Text});
            // The COM number stored on the row is what Next uses to find this search again.
            item->setData(0, Qt::UserRole, comNumber);
            // Focused, not selected: "Далее >" waits for the user's own pick.
            lvDevices->selectionModel()->setCurrentIndex(lvDevices->indexFromItem(item), QItemSelectionModel::NoUpdate);
        } else {
            // A register may be behind a port another program holds: the user is told why it is not
            // found, to let the port go and search again. Nothing there to pick.
            auto *item = new QTreeWidgetItem(lvDevices, {QStringLiteral("COM%1: %2").arg(comNumber).arg(state.Text)});
            item->setFlags(Qt::ItemIsEnabled);
        }
        // Marks the result as shown, so the next tick skips it.
        search->Added();
    }
}

void TfmSearchDevice::SwitchButton(QPushButton *off, QPushButton *on)
{
    on->setEnabled(true);
    // The focus goes with it: left to Qt, it would move on to a button of the window (Enter there opens
    // the driver's settings).
    if (window()->focusWidget() == off)
        on->setFocus();
    off->setEnabled(false);
}

void TfmSearchDevice::UpdateNext()
{
    // Only selectable rows can be selected, so a refused port never enables Next.
    Controller().EnableNext(!lvDevices->selectedItems().isEmpty());
}

ISearchDevicePtr TfmSearchDevice::SearchOfPort(int comNumber) const
{
    // Returns the first search on that port, or a null pointer if there is none; each start makes
    // one search per port.
    for (const ISearchDevicePtr &search : FSearchDevices)
        if (search->GetParams().PortNumber == comNumber)
            return search;
    return {};
}

void TfmSearchDevice::Next()
{
    StopSearch();
    // Set before any check, so an empty selection or an unknown port still leaves this next page
    // set, with the driver disconnected.
    Controller().NextPageClass = PageClass<TfmSelectWorkType>();
    TTarvin &driver = GlobalDriver();
    driver.Disconnect();
    const QList<QTreeWidgetItem *> selected = lvDevices->selectedItems();
    if (selected.isEmpty())
        return;
    const int comNumber = selected.first()->data(0, Qt::UserRole).toInt();
    const ISearchDevicePtr search = SearchOfPort(comNumber);
    if (!search)
        return;
    Controller().KKTName = search->GetName();
    Controller().KKTSN = search->GetSerial();
    driver.ConnectionType = 0;
    driver.ProtocolType = 0;
    driver.ComNumber = comNumber;
    // The baud rate the search found on that port, turned into the driver's code.
    driver.BaudRate = TTarvinBaudrate::BaudrateToCode(search->GetParams().Baudrate);
    driver.Timeout = 1000;
    DriverCheck(driver.GetECRStatus());
    const TDateTime softDate = driver.ECRSoftDate();
    // Strict comparison: firmware dated on MinSoftDate itself passes, and any earlier date throws
    // with that date shown.
    if (softDate.Date() < MinSoftDate)
        throw Exception(QStringLiteral("Прошивка ККТ устарела (%1).\n Требуется обновить прошивку").arg(DateTimeToStr(softDate.ToDateTime())));
}

void TfmSearchDevice::Prev()
{
    // Prev and Home both stop the searches and re-enable Next, which FormShow switched off.
    StopSearch();
    Controller().EnableNext(true);
}

void TfmSearchDevice::Home()
{
    Controller().EnableNext(true);
    StopSearch();
}

void TfmSearchDevice::CloseEvent()
{
    StopSearch();
}
