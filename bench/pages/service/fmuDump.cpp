/*
 * Shows a memory image in a modal dialog as a hex grid, and saves it to a file or compares it with
 * a reference file. The constructor sizes the grid's rows and columns from the font before the
 * model is attached, widens the offset column, then sizes the window to fit every column.
 * SameAsFile compares sizes first and reads the file only when they agree or the name is not a
 * regular file.
 */
#include "fmuDump.h"

#include "DumpModel.h"
#include "FileDialogs.h"
#include "FileUtils.h"
#include "MessageBoxes.h"
#include "ModalDialogs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString AllFiles = QStringLiteral("Все файлы(*.*)");
// The design's sizes of the cells; more where the font needs it to show a cell's text whole.
constexpr int ColumnWidth = 20;
constexpr int OffsetColumnWidth = 60;
constexpr int RowHeight = 18;

// A cell's width for that many hex digits, with the margins the grid draws beside them.
int CellWidth(const QTableView *grid, int digits, int design)
{
    // The widest of the sixteen hex digits in the grid's font, so no digit is clipped whichever
    // ones a cell shows.
    int digit = 0;
    for (const QChar c : QStringLiteral("0123456789ABCDEF"))
        digit = qMax(digit, grid->fontMetrics().horizontalAdvance(c));
    // The focus frame's horizontal margin plus one pixel, on each side.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    // Example: digits 10 pixels wide and a margin of 2 give 2*10+6 = 26 for a byte column, above
    // the design's 20; six digits give 66, above 60.
    return qMax(design, digits * digit + margins);
}

QPushButton *AddButton(QWidget *parent, QLayout *layout, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

} // namespace

TfmDump::TfmDump(QWidget *owner, const QByteArray &dump, const TDeviceRec &device)
    : QDialog(owner), TBaseForm(this), FDump(dump), FDevice(device)
{
    setObjectName(QStringLiteral("fmDump"));
    setWindowTitle(ApplicationTitle());
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // Sizes set before the model comes: set after, each would walk every row of a large image.
    Grid->verticalHeader()->hide();
    // At least the font's line height, so a larger font is not cut off vertically.
    Grid->verticalHeader()->setDefaultSectionSize(qMax(RowHeight, Grid->fontMetrics().height()));
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int columnWidth = CellWidth(Grid, 2, ColumnWidth);
    Grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
    // The minimum is the same width, so the header cannot make a byte column narrower than its two
    // digits need.
    Grid->horizontalHeader()->setMinimumSectionSize(columnWidth);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->setModel(new TDumpModel(FDump, Grid));
    // Column 0 is sized for six hex digits, wider than the byte columns.
    Grid->setColumnWidth(0, CellWidth(Grid, 6, OffsetColumnWidth));

    auto *panel = new QHBoxLayout;
    QPushButton *btnSave = AddButton(this, panel, "btnSave", "Сохранить");
    QPushButton *btnCompare = AddButton(this, panel, "btnCompare", "Сравнить с эталоном");
    panel->addStretch();
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCompare, &QPushButton::clicked, this, [this] { btnCompareClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid);
    layout->addLayout(panel);
    // Wide enough for every column at once: the grid's columns, its frame and scroll bar, the margins.
    int left = 0, top = 0, right = 0, bottom = 0;
    layout->getContentsMargins(&left, &top, &right, &bottom);
    // length() sums every column's width, all fixed by now since the model and the offset column
    // are set.
    const int gridWidth = Grid->horizontalHeader()->length() + 2 * Grid->frameWidth()
                          + Grid->verticalScrollBar()->sizeHint().width();
    // The height is a fixed 400 pixels; only the width is derived.
    resize(left + gridWidth + right, 400);
}

bool TfmDump::SameAsFile(const QString &fileName) const
{
    const QFileInfo info(fileName);
    // A name that is not a regular file skips the size check and is left to ReadFileData.
    if (info.isFile() && info.size() != FDump.size())
        return false;
    // Only as many bytes as the image holds are asked for, and the comparison is exact, so a
    // shorter read compares unequal.
    return ReadFileData(fileName, FDump.size()) == FDump;
}

void TfmDump::btnSaveClick()
{
    RunHandler(this, [&] { SaveDumpAs(this, FDump, "SaveDialog"); });
}

void TfmDump::btnCompareClick()
{
    RunHandler(this, [&] {
        const QString fileName =
            AskOpenFileName(this, {"OpenDialog", {AllFiles}, {}, {}, {}, QStringLiteral("Выбрать эталонный файл")});
        // A cancelled dialog gives an empty name; nothing is compared and no message is shown.
        if (fileName.isEmpty())
            return;
        const bool same = SameAsFile(fileName);
        MessageBoxes().ShowMessage(this,
                                   same ? QStringLiteral("Прошивка совпадает с эталонной.")
                                        : QStringLiteral("Прошивка не совпадает с эталонной."),
                                   ApplicationTitle());
    });
}

void ShowDumpDlg(QWidget *owner, const QByteArray &dump, const TDeviceRec &device)
{
    // The dialog lives on the stack for the modal run; the image and the device are held in its
    // own members.
    TfmDump dialog(owner, dump, device);
    ExecModal(&dialog);
}

void SaveDumpAs(QWidget *owner, const QByteArray &dump, const char *dialogName)
{
    const QString fileName = AskSaveFileName(owner, {dialogName, {AllFiles}});
    if (!fileName.isEmpty())
        WriteFileData(fileName, dump);
}
