#include "wizard/fmuMain.h"

#include "ButtonIcons.h"
#include "FocusInView.h"
#include "LayoutTabOrder.h"
#include "MessageBoxes.h"
#include "ScreenRoom.h"
#include "fmuSelectWorkType.h"
#include "wizard/untDriver.h"
#include "untVInfo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr QSize DesignClientSize(730, 458);

QFrame *Bevel(const char *name, QWidget *parent)
{
    auto *bevel = new QFrame(parent);
    bevel->setObjectName(QLatin1String(name));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    return bevel;
}

QPushButton *Button(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// "Далее >": the default button, whose look the style gives whether it has the focus or not. It draws
// its focus frame itself, so the user sees where Enter and Space go.
class TNextButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPushButton::paintEvent(event);
        if (!hasFocus())
            return;
        QStyleOptionButton button;
        initStyleOption(&button);
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(button);
        frame.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
        frame.state |= QStyle::State_KeyboardFocusChange;
        frame.backgroundColor = palette().color(QPalette::Button);
        QStylePainter painter(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
};

// The page site: a page larger than the room the screen leaves scrolls in it. It asks for the room the
// largest page made so far wants, hidden or not, so the window grows to fit it (a plain scroll area asks
// for a fixed, smaller size); the page shown alone is laid out in it.
class TPageSite : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        QSize wanted = widget()->sizeHint();
        for (const QWidget *page : widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            wanted = wanted.expandedTo(page->sizeHint().expandedTo(page->minimumSizeHint()).expandedTo(page->minimumSize()));
        const int frame = 2 * frameWidth();
        return wanted + QSize(frame, frame);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The pages want other room (a page shows a control it hid): the window's layout asks again.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

// The page's first control the Tab key stops at.
QWidget *FirstControl(QWidget *page)
{
    for (QWidget *control = page->nextInFocusChain(); control != page && page->isAncestorOf(control);
         control = control->nextInFocusChain())
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisible() && control->isEnabled())
            return control;
    return nullptr;
}

// A control the user fills in: typed into, ticked or chosen from. Not a button, nor a list of the ways
// on, nor a text to read.
bool IsField(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return !edit->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(control))
        return !spin->isReadOnly();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return !memo->isReadOnly();
    if (const auto *memo = qobject_cast<const QTextEdit *>(control))
        return !memo->isReadOnly();
    return qobject_cast<const QCheckBox *>(control) || qobject_cast<const QRadioButton *>(control)
           || qobject_cast<const QComboBox *>(control);
}

} // namespace

TfmMain::TfmMain(const QList<TParamPageFactory> &pageClasses, const QString &moduleDir, QWidget *parent)
    : QWidget(parent), FPages(std::make_unique<TParamPages>())
{
    setObjectName(QStringLiteral("fmMain"));
    CreateControls();
    Controller().SetWindow(this);
    // Only the file's existence counts; it is never opened.
    Controller().ZeltMode = QFileInfo::exists(moduleDir + QStringLiteral("Zelt.ini"));
    QString caption = QStringLiteral("Регвора ") + GetModuleVersion() + QStringLiteral(" (64-bit)");
    if (Controller().ZeltMode)
        caption += QStringLiteral(" [Zelt]");
    setWindowTitle(caption);
    CreateWizardPages(pageClasses);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfmMain::~TfmMain()
{
    Controller().ReleaseWindow(this);
    // The pages first: freeing one stops its task, whose worker may be using the driver.
    FPages.reset();
    FreeGlobalDriver();
}

void TfmMain::CreateControls()
{
    resize(DesignClientSize);

    pnlTop = new QLabel(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setAutoFillBackground(true);
    pnlTop->setBackgroundRole(QPalette::Base);
    pnlTop->setContentsMargins(12, 10, 12, 10);
    QFont font = pnlTop->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    pnlTop->setFont(font);

    auto *site = new TPageSite(this);
    site->setObjectName(QStringLiteral("pnlSite"));
    // Only the pages' controls take the focus: the site itself would be a stop that shows nothing.
    site->setFocusPolicy(Qt::NoFocus);
    site->setFrameShape(QFrame::NoFrame);
    site->setWidgetResizable(true);
    pnlSite = site;
    FPageArea = new QWidget;
    FSiteLayout = new QGridLayout(FPageArea);
    FSiteLayout->setContentsMargins(0, 0, 0, 0);
    site->setWidget(FPageArea);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    btnMenu = Button("btnMenu", QString(), pnlBottom);
    btnMenu->setIcon(SettingsIcon());
    btnMenu->setToolTip(QStringLiteral("Настройки драйвера"));
    btnHome = Button("btnHome", QString(), pnlBottom);
    btnHome->setIcon(HomeIcon());
    btnHome->setToolTip(QStringLiteral("Вернуться в начало"));
    auto *bottomLayout = new QHBoxLayout(pnlBottom);
    bottomLayout->setContentsMargins(8, 8, 8, 8);
    bottomLayout->addWidget(btnMenu);
    bottomLayout->addWidget(btnHome);
    bottomLayout->addStretch();

    // Kept centred in the window by hand, whatever the buttons at the left take.
    pnlButtons = new QWidget(pnlBottom);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    btnPrev = Button("btnPrev", QStringLiteral("< Назад"), pnlButtons);
    btnNext = new TNextButton(QStringLiteral("Далее >"), pnlButtons);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setDefault(true);
    auto *buttonsLayout = new QHBoxLayout(pnlButtons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->addWidget(btnPrev);
    buttonsLayout->addWidget(btnNext);
    pnlButtons->resize(pnlButtons->sizeHint());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTop);
    layout->addWidget(Bevel("bvl2", this));
    layout->addWidget(pnlSite, 1);
    layout->addWidget(Bevel("bvl1", this));
    layout->addWidget(pnlBottom);

    // As in a dialog, Enter on a button with the focus presses that button (elsewhere it reaches the
    // window, which presses "Далее >").
    for (QPushButton *button : {btnMenu, btnHome, btnPrev, btnNext})
        button->setAutoDefault(true);
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { btnPrevClick(); });
    connect(btnHome, &QPushButton::clicked, this, [this] { btnHomeClick(); });
    connect(btnMenu, &QPushButton::clicked, this, [this] { btnMenuClick(); });
}

void TfmMain::CreateWizardPages(const QList<TParamPageFactory> &pageClasses)
{
    // Each page is made when the flow first reaches it; the window shows the first one from the start.
    FPages->SetOnMade([this](TParamPage *page) { AddWizardPage(page); });
    for (const TParamPageFactory &pageClass : pageClasses)
        FPages->InsertPending(pageClass);
    if (FPages->Count() > 0)
        Controller().CurrentPage = FPages->GetItem(0);
}

void TfmMain::AddWizardPage(TParamPage *page)
{
    page->setParent(FPageArea);
    // A hidden page claims no room in the page area: a smaller page shown after a larger one fits the
    // view. The window keeps its size all the same (FitPages only grows it).
    page->hide();
    for (QPushButton *button : page->findChildren<QPushButton *>())
        button->setAutoDefault(true);
    FSiteLayout->addWidget(page, 0, 0);
    // The window's layout asks the site again for the room its pages want.
    pnlSite->updateGeometry();
    FitPages();
}

void TfmMain::FitPages()
{
    // The window grows to fit the largest page made so far, as far as the screen lets it; a page that
    // scrolls one way takes the scroll bar's room the other way too.
    const QSize room = RoomOnScreen(this);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    resize(size().expandedTo(ScrolledSize(sizeHint(), room, bar)).boundedTo(room));
    KeepOnScreen(this);
}

void TfmMain::ShowWizardPage(int index)
{
    const bool switching = index != FIndex;
    // Staying on the page keeps "Далее >" and the settings button as the page's own check left them:
    // the connect page holds both off while no driver can be had.
    if (switching) {
        btnNext->setEnabled(true);
        btnMenu->setEnabled(true);
    }
    btnPrev->setEnabled(true);
    btnHome->setEnabled(true);
    if (index < 0 || index >= FPages->Count())
        return;
    // Before the page's show handler, which may disable it itself.
    btnPrev->setEnabled(index != 0);
    if (!switching)
        return;
    TParamPage *page = FPages->GetItem(index);
    // No control keeps the focus while the page is switched: Qt would pass it on by chance as the old
    // page hides or a button is disabled, and the new page could not tell that from its own choice.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
    page->show();
    std::exception_ptr failure;
    try {
        page->FormShow();
    } catch (...) {
        failure = std::current_exception();
    }
    // The switch completes whatever the page's handler did: one page is visible, then the error shows.
    pnlTop->setText(page->windowTitle());
    if (FIndex >= 0 && FIndex < FPages->Count())
        FPages->GetItem(FIndex)->hide();
    FIndex = index;
    // Each page from its top left, wherever the page before was scrolled to; the focus brings its
    // control into view from there.
    pnlSite->horizontalScrollBar()->setValue(0);
    pnlSite->verticalScrollBar()->setValue(0);
    // Made in the page's own order, its controls may have been made before those drawn above them.
    OrderTabsByLayout(page);
    FocusPage(page);
    if (failure)
        std::rethrow_exception(failure);
}

void TfmMain::FocusPage(TParamPage *page)
{
    // A page that put the focus on its own control as it was shown keeps it; a page whose first control
    // drawn is a field takes the keys there at once (Enter still goes on from it); else the focus goes
    // where Enter goes on, or to the page's first control while "Далее >" waits.
    QWidget *focus = focusWidget();
    if (focus && page->isAncestorOf(focus) && focus->isVisible() && focus->isEnabled()) {
        ScrollIntoView(focus);
        return;
    }
    QWidget *first = FirstControl(page);
    if (first && (IsField(first) || !btnNext->isEnabled()))
        FocusInView(first);
    else if (btnNext->isEnabled())
        btnNext->setFocus();
}

int TfmMain::NextPageIndex() const
{
    return qMax(0, FPages->PageIndexByClass(Controller().NextPageClass));
}

int TfmMain::PrevPageIndex() const
{
    const TParamPage *current = Controller().CurrentPage;
    return current && current->PrevPage ? qMax(0, FPages->IndexOf(current->PrevPage)) : 0;
}

void TfmMain::btnNextClick()
{
    RunHandler(this, [&] {
        TParamPage *leaving = Controller().CurrentPage;
        if (!leaving)
            return;
        leaving->Next();
        const int index = NextPageIndex();
        TParamPage *page = FPages->GetItem(index);
        Controller().CurrentPage = page;
        // A page that keeps the wizard where it is must not lead "< Назад" back to itself.
        if (page != leaving)
            page->PrevPage = leaving;
        ShowWizardPage(index);
    });
}

void TfmMain::btnPrevClick()
{
    RunHandler(this, [&] {
        TParamPage *current = Controller().CurrentPage;
        if (!current)
            return;
        current->Prev();
        const int index = PrevPageIndex();
        Controller().CurrentPage = FPages->GetItem(index);
        ShowWizardPage(index);
    });
}

void TfmMain::btnHomeClick()
{
    RunHandler(this, [&] {
        if (TParamPage *current = Controller().CurrentPage)
            current->Home();
        Home();
    });
}

void TfmMain::btnMenuClick()
{
    RunHandler(this, [&] {
        CreateGlobalDriver();
        TTarvin &driver = GlobalDriver();
        driver.Disconnect();
        driver.ShowProperties();
    });
}

void TfmMain::Next()
{
    if (btnNext->isEnabled())
        btnNextClick();
}

void TfmMain::Prev()
{
    if (btnPrev->isEnabled())
        btnPrevClick();
}

void TfmMain::Home()
{
    Controller().NextPageClass = PageClass<TfmSelectWorkType>();
    if (FPages->Count() == 0)
        return;
    Controller().CurrentPage = FPages->GetItem(0);
    ShowWizardPage(0);
}

void TfmMain::EnableNext(bool enable)
{
    btnNext->setEnabled(enable);
}

void TfmMain::FocusNext()
{
    if (btnNext->isEnabled())
        btnNext->setFocus();
}

void TfmMain::EnablePrev(bool enable)
{
    btnPrev->setEnabled(enable);
}

void TfmMain::EnableHome(bool enable)
{
    btnHome->setEnabled(enable);
}

void TfmMain::EnableSettings(bool enable)
{
    btnMenu->setEnabled(enable);
}

TParamPage *TfmMain::FindPageByClass(TParamPageClass pageClass) const
{
    return FPages->PageByClass(pageClass);
}

void TfmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    RunHandler(this, [&] {
        Controller().NextPageClass = PageClass<TfmSelectWorkType>();
        ShowWizardPage(0);
    });
    // Shown, the window's frame is known: the window comes whole onto its screen.
    KeepOnScreen(this);
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    RunHandler(this, [&] { FPages->CloseEvent(); });
    event->accept();
}

bool TfmMain::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // A page wants more room than it did: the window grows for it as for a page newly made.
    if (event->type() == QEvent::LayoutRequest && FShown)
        FitPages();
    return handled;
}

void TfmMain::keyPressEvent(QKeyEvent *event)
{
    // What a dialog does with its default button: Enter that no control took (an edit, a list, a check
    // box ...) presses "Далее >", while it can be pressed.
    const bool enter = (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier)
                       || (event->key() == Qt::Key_Enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
    if (!enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (btnNext->isVisible() && btnNext->isEnabled())
        btnNext->click();
}

void TfmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    CenterButtons();
}

void TfmMain::CenterButtons()
{
    pnlButtons->move((width() - pnlButtons->width()) / 2, (pnlBottom->height() - pnlButtons->height()) / 2);
}
