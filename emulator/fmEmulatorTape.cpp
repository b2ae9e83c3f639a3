#include "fmEmulatorTape.h"

#include "EmulatedRegister.h"

#include <QFontDatabase>
#include <QLabel>
#include <QMutexLocker>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int RefreshInterval = 100;  // milliseconds
constexpr int PictureGap = 8;         // pixels between two pictures, as the paper feeds between them
// The tallest picture the window makes room for (six centimetres of paper); a taller one scrolls.
constexpr int MaxPictureView = 480;
// The text's least height in lines, beside the pictures.
constexpr int LeastTapeLines = 4;

// Table 10's service switch of a narrow (57 mm) roll, 32 characters of font 1 across.
constexpr int ServiceTableNumber = 10;
constexpr int NarrowTapeField = 7;
constexpr int NarrowTapeChars = 32;

// Characters of font 1 across the roll in the printer: the narrow one, or the model's own. A model
// without the switch keeps its own.
int PaperChars(TEmulatedRegister &device)
{
    QMutexLocker lock(&device.Lock());
    OleVariant value;
    qint32 narrow = 0;
    if (device.Tables().Read(ServiceTableNumber, 1, NarrowTapeField, value) == 0)
        value.ToInteger(narrow);
    const int own = device.Profile().LineWidth(1);
    return narrow != 0 ? qMin(NarrowTapeChars, own) : own;
}

// The pictures one under another on white, the paper's colour; null for none.
QImage Stacked(const QList<QImage> &pictures)
{
    if (pictures.isEmpty())
        return {};
    int width = 0;
    int height = PictureGap * int(pictures.size() - 1);
    for (const QImage &picture : pictures) {
        width = qMax(width, picture.width());
        height += picture.height();
    }
    QImage paper(width, height, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    int top = 0;
    for (const QImage &picture : pictures) {
        painter.drawImage(0, top, picture);
        top += picture.height() + PictureGap;
    }
    return paper;
}

} // namespace

TfmEmulatorTape::TfmEmulatorTape(std::shared_ptr<TEmulatedRegister> device, QWidget *parent)
    : QWidget(parent, Qt::Tool), FRegister(std::move(device)), memTape(new QPlainTextEdit(this)), imgPicture(new QLabel),
      sbPictures(new QScrollArea(this))
{
    setObjectName(QStringLiteral("fmEmulatorTape"));
    setWindowTitle(QStringLiteral("Чековая лента: ") + FRegister->Profile().Description);
    setAttribute(Qt::WA_DeleteOnClose);
    memTape->setObjectName(QStringLiteral("memTape"));
    memTape->setReadOnly(true);
    memTape->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memTape->setLineWrapMode(QPlainTextEdit::NoWrap);
    memTape->setMinimumHeight(memTape->fontMetrics().lineSpacing() * LeastTapeLines);
    auto *btnClear = new QPushButton(QStringLiteral("Оторвать ленту"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memTape, 2);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setAlignment(Qt::AlignCenter);
    sbPictures->setObjectName(QStringLiteral("sbPictures"));
    sbPictures->setWidget(imgPicture);
    sbPictures->setWidgetResizable(true);
    // The newest line and picture are the lowest: each view goes down with what is printed, and stays
    // there when the window's room for it changes.
    for (QScrollBar *bar : {memTape->verticalScrollBar(), sbPictures->verticalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, bar, [bar](int, int maximum) { bar->setValue(maximum); });
    layout->addWidget(sbPictures, 1);
    layout->addWidget(btnClear);
    resize(420, 600);
    FRefreshTimer = new QTimer(this);
    FRefreshTimer->setSingleShot(true);
    FRefreshTimer->setInterval(RefreshInterval);
    connect(FRefreshTimer, &QTimer::timeout, this, &TfmEmulatorTape::Refresh);
    // Printing may happen on a worker thread: the view follows on its own.
    connect(&FRegister->Tape(), &TPaperTape::Changed, this, [this] {
        if (!FRefreshTimer->isActive())
            FRefreshTimer->start();
    }, Qt::QueuedConnection);
    connect(btnClear, &QPushButton::clicked, this, [this] { FRegister->Tape().Clear(); });
    Refresh();
}

void TfmEmulatorTape::Refresh()
{
    // The paper as wide as the roll: its lines, the memo's frame and margins, and the scroll bar.
    const int margins = 2 * (memTape->frameWidth() + int(memTape->document()->documentMargin()));
    memTape->setMaximumWidth(memTape->fontMetrics().horizontalAdvance(QString(PaperChars(*FRegister), QLatin1Char('0')))
                             + margins + memTape->verticalScrollBar()->sizeHint().width());
    memTape->setPlainText(FRegister->Tape().TailText(WindowLines).join(QLatin1Char('\n')));
    memTape->verticalScrollBar()->setValue(memTape->verticalScrollBar()->maximum());
    const QList<QImage> pictures = FRegister->Tape().LastPictures(WindowPictures);
    const QImage paper = Stacked(pictures);
    imgPicture->setPixmap(QPixmap::fromImage(paper));
    if (pictures.isEmpty())
        return;
    // Room for the newest picture whole, a pixel a dot; the window grows to give it.
    const int frame = 2 * sbPictures->frameWidth();
    sbPictures->setMinimumSize(paper.width() + frame + sbPictures->verticalScrollBar()->sizeHint().width(),
                               qMin(pictures.constLast().height(), MaxPictureView) + frame);
}

void ShowEmulatorTape(std::shared_ptr<TEmulatedRegister> device, QWidget *over)
{
    static QPointer<TfmEmulatorTape> window;
    if (window)
        window->close();
    window = new TfmEmulatorTape(std::move(device));
    // Kept over the window that asked for it, as its own: a modal dialog holds it off no more than its
    // own windows, and the window manager stacks it above. No child of it, so it outlives the dialog.
    if (over) {
        window->winId();  // the native window, which the stacking is set on
        window->windowHandle()->setTransientParent(over->window()->windowHandle());
    }
    window->show();
    window->raise();
    window->activateWindow();
}
