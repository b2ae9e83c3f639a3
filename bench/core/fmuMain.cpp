#include "bench/core/fmuMain.h"

#include "Clock.h"
#include "ComPort.h"
#include "ControlTag.h"
#include "DriverHold.h"
#include "LangUtils.h"
#include "MessageBoxes.h"
#include "PasswordEdit.h"
#include "ScreenRoom.h"
#include "SysUtils.h"
#include "fmuAbout.h"
#include "fmuTabbedPage.h"
#include "gnugettext.h"
#include "bench/core/untDriver.h"
#include "untUtil.h"
#include "untVInfo.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTimer>
#include <optional>

namespace {

constexpr QSize DesignClientSize(745, 510);
constexpr int InfoPanelHeight = 86;  // the design's; more where the font's rows need it
constexpr int ListBoxDesignWidth = 165;
constexpr int ListBoxMinWidth = 14;
// The splitter makes the list no wider than this, or than its longest group name needs in a larger font.
constexpr int ListBoxMaxWidth = 200;
constexpr int PageRoom = 20;          // kept beside the shown page's least width when the list grows
constexpr int ListItemHeight = 22;    // the design's; more where the font's line needs it
constexpr int ListItemGap = 5;        // above and below the name in an item
constexpr int ListItemPadding = 24;  // the item's own margins, so the longest name is shown whole
constexpr int PasswordMaxLength = 100;

// The banner's picture: a register with a receipt coming out of it.
QPixmap BannerPicture()
{
    QPixmap picture(96, 48);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x4f, 0x6f));
    painter.drawRoundedRect(QRectF(8, 18, 80, 28), 5, 5);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(30, 2, 36, 22));
    painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1.5));
    for (int y = 7; y < 22; y += 5)
        painter.drawLine(QPointF(35, y), QPointF(61, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x7f, 0xd0, 0x7f));
    painter.drawRoundedRect(QRectF(16, 28, 22, 8), 2, 2);
    return picture;
}

QWidget *CreateBanner(QWidget *parent)
{
    auto *banner = new QFrame(parent);
    banner->setObjectName(QStringLiteral("pnlBanner"));
    banner->setAutoFillBackground(true);
    QPalette palette = banner->palette();
    palette.setColor(QPalette::Window, QColor(0xe8, 0xee, 0xf4));
    banner->setPalette(palette);
    // Plain text: a rich-text label builds a whole text document to show two lines.
    auto *title = new QLabel(QStringLiteral("Бенвора\nТест драйвера ККТ"), banner);
    title->setTextFormat(Qt::PlainText);
    auto *picture = new QLabel(banner);
    picture->setPixmap(BannerPicture());
    auto *layout = new QHBoxLayout(banner);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->addWidget(title);
    layout->addStretch();
    layout->addWidget(picture);
    return banner;
}

QLineEdit *ReadOnlyField(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

// A stored integer, or nothing when it is missing or not a number.
std::optional<int> StoredInt(const QSettings &settings, const QString &name)
{
    if (!settings.contains(name))
        return std::nullopt;
    bool ok = false;
    const int value = settings.value(name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

TfmMain::TfmMain(const QList<TPageGroup> &groups, QWidget *parent)
    : QWidget(parent), TBaseForm(this), FPages(std::make_unique<TPages>())
{
    setObjectName(QStringLiteral("fmMain"));
    CreateControls();
    connect(&PageNotifier(), &TPageNotifier::Changed, this, &TfmMain::PagesChanged);
    connect(&DriverHold(), &TDriverHold::Changed, this, &TfmMain::DriverHoldChanged);
    connect(&DriverHold(), &TDriverHold::Left, this, [this] {
        if (FCloseWhenReleased && !DriverHold().Running())
            QTimer::singleShot(0, this, &QWidget::close);
    });
    FormCreate(groups);
}

TfmMain::~TfmMain()
{
    RunHandler(nullptr, [&] { SaveParams(); });
    FPage = nullptr;
    FPages.reset();
    FreeDriver();
}

void TfmMain::CreateControls()
{
    resize(DesignClientSize);

    auto *menuBar = new QMenuBar(this);
    QMenu *fileMenu = menuBar->addMenu(QStringLiteral("Файл"));
    miShowProperties = fileMenu->addAction(QStringLiteral("Свойства драйвера..."));
    miShowProperties->setObjectName(QStringLiteral("miShowProperties"));
    fileMenu->addSeparator();
    QAction *miExit = fileMenu->addAction(QStringLiteral("В&ыход"));
    miExit->setObjectName(QStringLiteral("miExit"));
    QMenu *languageMenu = menuBar->addMenu(QStringLiteral("Язык"));
    auto *languages = new QActionGroup(this);
    miRussian = languageMenu->addAction(QStringLiteral("Русский"));
    miRussian->setObjectName(QStringLiteral("miRussian"));
    miEnglish = languageMenu->addAction(QStringLiteral("English"));
    miEnglish->setObjectName(QStringLiteral("miEnglish"));
    for (QAction *action : {miRussian, miEnglish}) {
        action->setCheckable(true);
        languages->addAction(action);
    }
    miRussian->setChecked(true);
    QMenu *helpMenu = menuBar->addMenu(QStringLiteral("Справка"));
    QAction *miAbout = helpMenu->addAction(QStringLiteral("О программе..."));
    miAbout->setObjectName(QStringLiteral("miAbout"));

    auto *pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    Splitter = new QSplitter(Qt::Horizontal, pnlMain);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);
    ListBox = new QListWidget(Splitter);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setMinimumWidth(ListBoxMinWidth);
    pnlSite = new QWidget(Splitter);
    pnlSite->setObjectName(QStringLiteral("pnlSite"));
    pnlSite->setMinimumWidth(60);
    FSiteLayout = new QStackedLayout(pnlSite);
    Splitter->addWidget(ListBox);
    Splitter->addWidget(pnlSite);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({ListBoxDesignWidth, DesignClientSize.width() - ListBoxDesignWidth});
    auto *mainLayout = new QHBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(Splitter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(CreateBanner(this));
    layout->addWidget(pnlMain, 1);
    layout->addWidget(CreateInfoPanel());

    // The arrow keys move through the groups as the mouse does.
    connect(ListBox, &QListWidget::currentRowChanged, this, [this] { ListBoxClick(); });
    connect(btnProperties, &QPushButton::clicked, this, [this] { btnPropertiesClick(); });
    connect(miShowProperties, &QAction::triggered, this, [this] { miShowPropertiesClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(miExit, &QAction::triggered, this, &QWidget::close);
    connect(edtPassword, &QLineEdit::textEdited, this, &TfmMain::PasswordEdited);
    connect(edtPassword, &QLineEdit::editingFinished, this, [this] { RunHandler(this, [&] { ShowDriverPassword(); }); });
    connect(miRussian, &QAction::triggered, this, [this] { LanguageClick(QStringLiteral("RU")); });
    connect(miEnglish, &QAction::triggered, this, [this] { LanguageClick(QStringLiteral("EN")); });
    connect(miAbout, &QAction::triggered, this, [this] { miAboutClick(); });
}

QWidget *TfmMain::CreateInfoPanel()
{
    pnlInfo = new QFrame(this);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    edtResult = ReadOnlyField("edtResult", pnlInfo);
    edtInput = ReadOnlyField("edtInput", pnlInfo);
    edtOutput = ReadOnlyField("edtOutput", pnlInfo);
    edtTime = ReadOnlyField("edtTime", pnlInfo);
    edtOperator = ReadOnlyField("edtOperator", pnlInfo);
    edtPassword = new TPasswordEdit(pnlInfo);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setMaxLength(PasswordMaxLength);
    // The password is the driver's own setting and a secret: it is never kept in the settings store.
    SetTag(edtPassword, TagNotStored);
    btnProperties = new QPushButton(QStringLiteral("Настройка свойств"), pnlInfo);
    btnProperties->setObjectName(QStringLiteral("btnProperties"));
    btnClose = new QPushButton(QStringLiteral("Закрыть"), pnlInfo);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto *grid = new QGridLayout(pnlInfo);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("Результат:"), pnlInfo), 0, 0);
    grid->addWidget(edtResult, 0, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Передано:"), pnlInfo), 1, 0);
    grid->addWidget(edtInput, 1, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Принято:"), pnlInfo), 2, 0);
    grid->addWidget(edtOutput, 2, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Время:"), pnlInfo), 3, 0);
    grid->addWidget(edtTime, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Оператор:"), pnlInfo), 3, 2);
    grid->addWidget(edtOperator, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("Пароль:"), pnlInfo), 3, 4);
    grid->addWidget(edtPassword, 3, 5);
    grid->addWidget(btnProperties, 0, 6);
    grid->addWidget(btnClose, 3, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    pnlInfo->setFixedHeight(qMax(InfoPanelHeight, grid->minimumSize().height()));
    return pnlInfo;
}

void TfmMain::FormCreate(const QList<TPageGroup> &groups)
{
    // A failing step ends the creation there; the window still opens with what was done.
    RunHandler(this, [&] {
        CreatePages(groups);
        InitializePages();
        LoadParams();
        SetApplicationTitle(QStringLiteral("Бенвора"));
        UpdateCaption();
        UpdateLanguage();
        ShowDriverPassword();
    });
}

void TfmMain::CreatePages(const QList<TPageGroup> &groups)
{
    FPages->SetOnMade([this](TPage *page) { PageMade(page); });
    for (const TPageGroup &group : groups) {
        TfmTabbedPage *groupPage = AddTabbedPage(group.Shown());
        // The group's pages follow it in the list; each is made when its tab first shows or a caller
        // asks the list for it.
        const int first = FPages->Count();
        TPages *pages = FPages.get();
        groupPage->SetPageSource([pages, first](int tab) { return pages->Items(first + tab); });
        for (int tab = 0; tab < group.Pages.size(); ++tab) {
            const TPageEntry &entry = group.Pages.at(tab);
            groupPage->AddTabItem(entry);
            FPages->InsertPending(entry.Class.Class, [groupPage, tab] { return groupPage->MakePage(tab); });
        }
    }
    // The list starts wide enough for its longest group name, and may be made that wide in any font.
    int nameWidth = 0;
    for (int row = 0; row < ListBox->count(); ++row)
        nameWidth = qMax(nameWidth, ListBox->fontMetrics().horizontalAdvance(ListBox->item(row)->text()));
    const int names = nameWidth + 2 * ListBox->frameWidth() + ListItemPadding;
    FListMaxWidth = qMax(ListBoxMaxWidth, names);
    ListBox->setMaximumWidth(FListMaxWidth);
    FListWidth = qMax(ListBoxDesignWidth, names);
    Splitter->setSizes({FListWidth, width() - FListWidth});
    KeepInfoPanelLast();
}

void TfmMain::PageMade(TPage *page)
{
    // As every page was at start: initialised, its combo boxes on their first item, then its stored
    // values back.
    page->Initialize();
    SetDefaults(page);
    const std::unique_ptr<QSettings> settings = OpenBenchSettings();
    if (const std::optional<QString> prefix = StoredPrefix(objectName(), this, page); settings && prefix)
        LoadControlParams(*prefix, page, *settings);
    // Made while another page holds the driver: its buttons wait like every other page's.
    if (DriverHold().Held())
        HoldButtons(page, DriverHold().Holder(), true);
    KeepInfoPanelLast();
}

void TfmMain::KeepInfoPanelLast()
{
    // A control joins its window's Tab order at the end as it is made, and the groups and their pages are
    // made after the info panel: its fields go back behind them, so Tab goes list, page, info panel.
    QWidget *before = previousInFocusChain();
    while (before != this && (before->focusPolicy() == Qt::NoFocus || pnlInfo->isAncestorOf(before)))
        before = before->previousInFocusChain();
    if (before == this)
        return;
    for (QWidget *field : pnlInfo->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (field->focusPolicy() != Qt::NoFocus) {
            setTabOrder(before, field);
            before = field;
        }
}

QSize TfmMain::FirstStartSize()
{
    // The design's size, or more where the list's names (their width and all their lines) and the page
    // shown need it (with the room UpdateListBox leaves beside a page), never more than the screen has. A
    // page seen later that needs more scrolls in its sheet.
    auto *group = qobject_cast<TfmTabbedPage *>(FPage);
    if (group)
        group->HoldActivePageWhole(true);
    // The list held to the height of all its names meanwhile: a font of taller lines needs more.
    const int listHeight = ListBox->minimumHeight();
    int names = 2 * ListBox->frameWidth();
    for (int row = 0; row < ListBox->count(); ++row)
        names += ListBox->sizeHintForRow(row);
    const auto holdList = [this](int height) {
        ListBox->setMinimumHeight(height);
        // Every layout on the way up to the window measures again.
        for (QWidget *inner = ListBox; inner && !inner->isWindow(); inner = inner->parentWidget())
            inner->updateGeometry();
    };
    holdList(names);
    // The splitter holds the page site to its set least width: the site's own need is added here.
    QSize need = minimumSizeHint();
    need.setWidth(qMax(need.width(), FListWidth + Splitter->handleWidth() + pnlSite->minimumSizeHint().width() + PageRoom));
    holdList(listHeight);
    if (group)
        group->HoldActivePageWhole(false);
    return DesignClientSize.expandedTo(need).boundedTo(RoomOnScreen(this));
}

TfmTabbedPage *TfmMain::AddTabbedPage(const QString &caption)
{
    auto *groupPage = new TfmTabbedPage(pnlSite);
    // Further forms of one class get the suffixes "_1", "_2", ...: the stored names depend on them.
    if (FGroupCount > 0)
        groupPage->setObjectName(groupPage->objectName() + QStringLiteral("_%1").arg(FGroupCount));
    groupPage->SetOwner(FPages.get());
    FSiteLayout->addWidget(groupPage);
    ++FGroupCount;
    auto *item = new QListWidgetItem(QStringLiteral("  %1. %2").arg(FGroupCount, 2, 10, QLatin1Char('0')).arg(caption));
    item->setSizeHint(QSize(0, qMax(ListItemHeight, ListBox->fontMetrics().height() + 2 * ListItemGap)));
    ListBox->addItem(item);
    return groupPage;
}

TfmTabbedPage *TfmMain::GroupAt(int index) const
{
    return index >= 0 && index < FSiteLayout->count() ? qobject_cast<TfmTabbedPage *>(FSiteLayout->widget(index))
                                                      : nullptr;
}

void TfmMain::InitializePages()
{
    // The pages not made yet are initialised as they are made.
    for (int i = 0; i < FPages->Count(); ++i)
        if (TPage *page = FPages->Made(i))
            page->Initialize();
}

void TfmMain::SetDefaults(QWidget *root)
{
    // Exactly the plain combo box: kinds derived from it keep their own defaults.
    for (QComboBox *combo : root->findChildren<QComboBox *>())
        if (combo->metaObject() == &QComboBox::staticMetaObject && combo->count() > 0)
            combo->setCurrentIndex(0);
}

void TfmMain::LoadParams()
{
    SetDefaults(this);
    int pageIndex = 0;
    int tabIndex = 0;
    const std::unique_ptr<QSettings> settings = OpenBenchSettings();
    const bool stored = settings && !settings->allKeys().isEmpty();
    if (stored) {
        LoadControlParams(objectName(), this, *settings);
        pageIndex = StoredInt(*settings, QStringLiteral("PageIndex")).value_or(0);
        if (pageIndex < 0 || pageIndex >= FGroupCount)
            pageIndex = 0;
        tabIndex = StoredInt(*settings, QStringLiteral("TabIndex")).value_or(0);
        ApplyGeometry(*settings);
    }
    if (FGroupCount > 0) {
        // The tab is chosen before its group shows, so only the page seen is made.
        GroupAt(pageIndex)->PresetTab(tabIndex);
        ListBox->setCurrentRow(pageIndex);
        ShowPage(GroupAt(pageIndex));
    }
    if (!stored) {
        resize(FirstStartSize());
        if (const QScreen *screen = this->screen()) {
            // The window with its frame in the middle of the screen.
            const QMargins frame = FrameMargins(this);
            const QRect available = screen->availableGeometry();
            const QRect whole(QPoint(), size().grownBy(frame));
            move(PlaceOnScreen({available.center() - whole.center(), size()}, frame, available).FrameTopLeft);
        }
    }
}

void TfmMain::ApplyGeometry(QSettings &settings)
{
    // The frame's corner and the window's own size, as SaveParams keeps them. Placed before the window
    // is shown, where a move places the frame: shown, the window system has the window where it belongs
    // and nothing moves it again (on X11 a move made before the window manager has framed the window
    // would place the window's own area, the title bar above it).
    TWindowPlace place{QPoint(StoredInt(settings, QStringLiteral("MPLeft")).value_or(x()),
                              StoredInt(settings, QStringLiteral("MPTop")).value_or(y())),
                       QSize(StoredInt(settings, QStringLiteral("MPWidth")).value_or(width()),
                             StoredInt(settings, QStringLiteral("MPHeigth")).value_or(height()))};
    const QMargins frame = FrameMargins(this);
    // A window kept on a screen that is gone comes back in the middle of the primary one: its title bar
    // must be on a screen for the user to reach it.
    const QScreen *screen =
        QGuiApplication::screenAt(place.FrameTopLeft + QPoint(qMin(100, place.Size.width() / 2), qMin(10, frame.top())));
    const QScreen *shown = screen ? screen : QGuiApplication::primaryScreen();
    if (shown) {
        const QRect available = shown->availableGeometry();
        if (!screen)
            place.FrameTopLeft = available.center() - QRect(QPoint(), place.Size.grownBy(frame)).center();
        place = PlaceOnScreen(place, frame, available);
    }
    resize(place.Size);
    move(place.FrameTopLeft);
}

void TfmMain::SaveParams()
{
    const std::unique_ptr<QSettings> settings = OpenBenchSettings();
    SaveControlParams(objectName(), this, *settings);
    StoreValue(*settings, QStringLiteral("PageIndex"), FPage ? FSiteLayout->indexOf(FPage) : 0);
    StoreValue(*settings, QStringLiteral("TabIndex"), GetTabIndex());
    // The window as it stands when neither maximized nor full screen: maximized, its frame's top is the
    // screen's edge, and its own size the whole screen's.
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) || !normalGeometry().isValid();
    const TWindowPlace place = normal ? TWindowPlace{pos(), size()}
                                      : PlaceOfWindow(normalGeometry(), FNormalFrame.isNull() ? FrameMargins(this) : FNormalFrame);
    StoreValue(*settings, QStringLiteral("MPWidth"), place.Size.width());
    StoreValue(*settings, QStringLiteral("MPHeigth"), place.Size.height());
    StoreValue(*settings, QStringLiteral("MPTop"), place.FrameTopLeft.y());
    StoreValue(*settings, QStringLiteral("MPLeft"), place.FrameTopLeft.x());
    SyncBenchSettings(*settings);
}

void TfmMain::ShowPage(TPage *page)
{
    if (!page || page == FPage)
        return;
    // While a page holds the driver the pages are not refreshed: that reads the register.
    const bool refresh = !DriverHold().Held();
    if (FPage && refresh)
        FPage->UpdateObject();
    FSiteLayout->setCurrentWidget(page);
    if (refresh)
        page->UpdatePage();
    FPage = page;
    UpdateListBox();
}

TPage *TfmMain::ShownTab() const
{
    auto *group = qobject_cast<TfmTabbedPage *>(FPage);
    return group ? group->ActivePage() : FPage;
}

int TfmMain::GetTabIndex() const
{
    const TfmTabbedPage *group = GroupAt(ListBox->currentRow());
    return group ? qMax(group->PageControl()->currentIndex(), 0) : 0;
}

void TfmMain::SetTab(int index)
{
    TfmTabbedPage *group = GroupAt(ListBox->currentRow());
    // A stored index past the tabs, or below 0, leaves the group's tab as it is.
    if (group && index >= 0 && index < group->PageControl()->count())
        group->PageControl()->setCurrentIndex(index);
}

void TfmMain::ListBoxClick()
{
    RunHandler(this, [&] { ShowPage(GroupAt(ListBox->currentRow())); });
}

void TfmMain::UpdateListBox()
{
    if (!FPage)
        return;
    const int limit = width() - FPage->minimumSizeHint().width() - PageRoom;
    ListBox->setMaximumWidth(qBound(ListBox->minimumWidth(), limit, FListMaxWidth));
}

void TfmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateListBox();
    NoteNormalFrame();
}

void TfmMain::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    NoteNormalFrame();
}

void TfmMain::NoteNormalFrame()
{
    // A window manager may frame a maximized window otherwise (no borders): the frame a maximized window
    // keeps its normal place by is the one it had in its normal state.
    const QRect own = geometry();
    const QRect whole = frameGeometry();
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) && own != whole)
        FNormalFrame = QMargins(own.left() - whole.left(), own.top() - whole.top(), whole.right() - own.right(),
                                whole.bottom() - own.bottom());
}

QString TfmMain::GetDefCaption() const
{
    return QStringLiteral("Бенвора ") + GetFileVersionInfoStr() + QStringLiteral(" (64-bit)");
}

void TfmMain::UpdateCaption()
{
    TDriver &driver = Driver();
    const QString baudRate = QString::number(IntToBaudRate(driver.BaudRate()));
    QString caption = GetDefCaption();
    switch (driver.ConnectionType()) {
    case 0:
        caption += QStringLiteral(" [Serial: COM%1 Baudrate %2]").arg(driver.ComNumber()).arg(baudRate);
        break;
    case 1:
    case 2:
        caption += QStringLiteral(" [DCOM:%1 COM%2 Baudrate %3]")
                       .arg(driver.ComputerName(), QString::number(driver.ComNumber()), baudRate);
        break;
    case 6:
        caption += QStringLiteral(" [TCP: %1: %2]").arg(driver.IPAddress()).arg(driver.TCPPort());
        break;
    default:
        break;
    }
    setWindowTitle(caption);
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    if (!DriverHold().Running()) {
        QWidget::closeEvent(event);
        return;
    }
    // The page's loop is still on the stack below this event: the window goes once it has returned.
    FCloseWhenReleased = true;
    DriverHold().Stop();
    event->ignore();
}

void TfmMain::DriverHoldChanged(bool held)
{
    HoldButtons(pnlSite, DriverHold().Holder(), held);
    btnProperties->setEnabled(!held);
    miShowProperties->setEnabled(!held);
    edtPassword->setEnabled(!held);
    if (held) {
        FTabAtHold = ShownTab();
        return;
    }
    if (FCloseWhenReleased) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (FPage && ShownTab() != FTabAtHold)
        RunHandler(this, [&] { FPage->UpdatePage(); });
}

void TfmMain::PagesChanged(TChangeType changeType)
{
    // The panel only reports: nothing that fails here may disturb the operation.
    try {
        if (changeType == TChangeType::ctStart) {
            FTickCount = GetTickCount();
            for (QLineEdit *field : {edtInput, edtOutput, edtResult, edtTime, edtOperator})
                field->clear();
            // Let the panel repaint, but not a queued click re-enter a handler.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return;
        }
        TDriver &driver = Driver();
        const int code = driver.ResultCode;
        const QString description = driver.ResultCodeDescription;
        edtInput->setText(driver.ECRInput);
        edtOutput->setText(driver.ECROutput);
        edtResult->setText(QStringLiteral("(%1) %2").arg(code).arg(description));
        edtTime->setText(QString::number(GetTickCount() - FTickCount) + QLatin1Char(' ') + GetRes("мс"));
        edtOperator->setText(QString::number(driver.OperatorNumber()));
        UpdateCaption();
    } catch (...) {
    }
}

void TfmMain::btnPropertiesClick()
{
    RunHandler(this, [&] {
        Driver().ShowProperties();
        ShowDriverPassword();
        if (FPage)
            FPage->UpdatePage();
    });
}

// The driver's dialog and nothing else: unlike the panel's button, the menu refreshes neither the
// password field nor the page.
void TfmMain::miShowPropertiesClick()
{
    RunHandler(this, [] { Driver().ShowProperties(); });
}

void TfmMain::ShowDriverPassword()
{
    edtPassword->setText(QString::number(Driver().Password()));
}

void TfmMain::PasswordEdited(const QString &text)
{
    RunHandler(this, [&] { Driver().Password = StrToInt(text); });
}

void TfmMain::UpdateLanguage()
{
    (GetLanguage() == QLatin1String("EN") ? miEnglish : miRussian)->setChecked(true);
}

void TfmMain::LanguageClick(const QString &language)
{
    RunHandler(this, [&] {
        SetLanguage(language);
        (language == QLatin1String("EN") ? miEnglish : miRussian)->setChecked(true);
        MessageBoxes().ShowInformation(this, GetRes("Для измения языка необходимо перезапустить приложение"),
                                       GetRes("Внимание"));
    });
}

void TfmMain::miAboutClick()
{
    RunHandler(this, [&] { ShowAboutBox(this); });
}
