/*
 * Builds a page that opens a picture, can turn it black and white, loads its rows into the
 * register's graphics memory and prints line ranges from it. FPicture is the state every step
 * shares. Opening a file and each conversion replace it through SetPicture, and the four loaders
 * read it through a TLinePacker. Loads and conversions go through RunWithProgress, which skips
 * them when there is no picture and drives the progress bar. The four print buttons go through
 * PrintWith, which sends the line range and, for some buttons, the targets and the scales.
 */
#include "fmuPrintImage.h"

#include "BitmapFileDialog.h"

#include "GraphicsLines.h"
#include "GraphicsLoaders.h"
#include "PageLoop.h"
#include "PictureFile.h"
#include "bench/core/untDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

TfmPrintImage::TfmPrintImage(QWidget *parent) : TPage(parent), FLayout(this)
{
    // The left side holds the size line, a scrollable preview and a progress bar that stays hidden
    // until a load or conversion runs.
    auto *pictureArea = new QWidget;
    auto *pictureLayout = new QVBoxLayout(pictureArea);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QStringLiteral("Размер изображения:"), pictureArea));
    lblImageSize = new QLabel(pictureArea);
    lblImageSize->setObjectName(QStringLiteral("lblImageSize"));
    sizeRow->addWidget(lblImageSize, 1);
    pictureLayout->addLayout(sizeRow);
    Image = new QLabel;
    Image->setObjectName(QStringLiteral("Image"));
    Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *scroll = new QScrollArea(pictureArea);
    scroll->setWidget(Image);
    scroll->setWidgetResizable(true);
    pictureLayout->addWidget(scroll, 1);
    ProgressBar = new QProgressBar(pictureArea);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->hide();
    pictureLayout->addWidget(ProgressBar);
    FLayout.AddWide(pictureArea);

    using P = TfmPrintImage;
    using T = TTarvin;
    TControlColumn &panel = FLayout.Panel();
    TControlColumn load = panel.Group("gbLoad", "Загрузка");
    // The item's position goes to the line-by-line and 512 loaders as the buffer type.
    cbGraphBufferType = load.Combo({"cbGraphBufferType", "Графический буфер:"},
                                   {"Буфер расшир. графики", "Буфер графики 512"}, TComboCode::Index);
    load.Buttons<P>(this, {
        {"btnOpenFile", "Открыть файл", "", &P::btnOpenFileClick},
        {"btnLoadImage", "Загрузка изображения", "LoadLineData",
         [](P &page) {
             // Values are read at the moment of the press and captured by copy into the loader.
             const int type = page.cbGraphBufferType->currentIndex();
             page.Load([type](const TLinePacker &p, const TLoadFeedback &f) { LoadLineByLine(p, type, f); });
         }},
        {"btnLoadImageEx", "Расширенная загрузка", "LoadLineDataEx",
         [](P &page) {
             const int first = page.seFirstLineNumber->value();
             page.Load([first](const TLinePacker &p, const TLoadFeedback &f) { LoadExtended(p, first, f); });
         }},
        {"btnWideLoadLineData", "Загрузка одной командой", "WideLoadLineData",
         [](P &page) {
             const int first = page.seFirstLineNumber->value();
             // This loader takes no feedback, so the bar stays at zero while it runs.
             page.Load([first](const TLinePacker &p, const TLoadFeedback &) { LoadOneCommand(p, first); });
         }},
        {"btnLoadGraphics512", "Загрузка графики 512", "LoadGraphics512",
         [](P &page) {
             const int type = page.cbGraphBufferType->currentIndex();
             const int first = page.seFirstLineNumber->value();
             page.Load([type, first](const TLinePacker &p, const TLoadFeedback &f) { LoadGraphics512(p, type, first, f); });
         }},
        {"btnMonochrome1", "Монохромизировать1", "", [](P &page) { page.Convert(&MonochromeImage); }},
        {"btnMonochrome2", "Монохромизировать2", "", [](P &page) { page.Convert(&MonochromeImage2); }},
    }, 2);

    TControlColumn print = panel.Group("gbPrint", "Печать");
    // First and last line spins share the range 0 to MaxGraphicsLineNumber; opening a file resets
    // both.
    seFirstLineNumber = print.Spin({"seFirstLineNumber", "№ первой строки:", 0, MaxGraphicsLineNumber, 1});
    seLastLineNumber = print.Spin({"seLastLineNumber", "№ посл. строки:", 0, MaxGraphicsLineNumber, 200});
    edtVertScale = print.Spin({"edtVertScale", "Коэф. верт. масшт.:", 1, 255, 1});
    edtHorizScale = print.Spin({"edtHorizScale", "Коэф. гориз. масшт.:", 1, 255, 1});
    // The target boxes are written to the driver only by the print buttons that pass targets as
    // true.
    FTargets = AddPrintTargets(print, false);
    // Draw sends neither targets nor scales, DrawEx sends targets only, and DrawScale and
    // PrintGraphics512 send both.
    print.Buttons<P>(this, {
        {"btnDraw", "Печать изображения", "Draw", [](P &page) { page.PrintWith(&T::Draw, false, false); }},
        {"btnDrawEx", "Расширенная печать", "DrawEx", [](P &page) { page.PrintWith(&T::DrawEx, true, false); }},
        {"btnDrawScale", "Печать с масштабир.", "DrawScale", [](P &page) { page.PrintWith(&T::DrawScale, true, true); }},
        {"btnPrintGraphics512", "Печать графики 512", "PrintGraphics512",
         [](P &page) { page.PrintWith(&T::PrintGraphics512, true, true); }},
    }, 2);
}

bool TfmPrintImage::HasPicture() const
{
    // An empty picture has no rows to load and no mean to threshold by: as good as none.
    return !FPicture.isNull() && FPicture.width() > 0 && FPicture.height() > 0;
}

// Picture, preview and size label change together, so the label matches the picture the loaders
// will pack.
void TfmPrintImage::SetPicture(const QImage &picture)
{
    FPicture = picture;
    Image->setPixmap(QPixmap::fromImage(picture));
    // Width by height, for example "384x200".
    lblImageSize->setText(QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()));
}

void TfmPrintImage::btnOpenFileClick()
{
    RunAction(this, [&] {
        const QString fileName = AskBitmapFile(this);
        if (fileName.isEmpty())
            return;
        // Read whole before anything changes: a file that fails keeps the picture there was.
        SetPicture(ReadPictureFile(fileName));
        const int firstLine = Driver().FirstDrawLine();
        seFirstLineNumber->setValue(firstLine);
        seLastLineNumber->setValue(FPicture.height() + firstLine - 1);
    });
}

void TfmPrintImage::RunWithProgress(const std::function<void(const TLoadFeedback &)> &body)
{
    // Without a picture nothing runs and no message is shown.
    if (!HasPicture())
        return;
    RunLoop(this, nullptr, [&](TPageLoop &loop) {
        // Hides the bar whenever the lambda is left, by return or by exception, since the
        // destructor runs on unwind.
        struct THideBar
        {
            QProgressBar *Bar;
            ~THideBar() { Bar->hide(); }
        } hide{ProgressBar};
        ProgressBar->setValue(0);
        ProgressBar->show();
        TLoadFeedback feedback;
        // Each report sets the bar's maximum and position, so a loader can change the total part
        // way through.
        feedback.Progress = [this, &loop](int position, int maximum) {
            ProgressBar->setMaximum(maximum);
            ProgressBar->setValue(position);
            loop.Step();  // lets the bar repaint
        };
        // Continue asks ContinueExecution about this page, and Step hands over to the loop.
        feedback.Continue = [this] { return ContinueExecution(this); };
        feedback.Step = [&loop] { return loop.Step(); };
        body(feedback);
    });
}

void TfmPrintImage::Load(const std::function<void(const TLinePacker &, const TLoadFeedback &)> &loader)
{
    // The packer is built from FPicture at call time, so it packs whatever picture is current.
    RunWithProgress([&](const TLoadFeedback &feedback) { loader(TLinePacker(FPicture), feedback); });
}

void TfmPrintImage::Convert(QImage (*conversion)(const QImage &, const std::function<void(int, int)> &))
{
    // The conversion gets the current picture and the progress callback, and its result replaces
    // the picture through SetPicture.
    RunWithProgress([&](const TLoadFeedback &feedback) { SetPicture(conversion(FPicture, feedback.Progress)); });
}

void TfmPrintImage::PrintWith(int (TTarvin::*method)(), bool targets, bool scale)
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // Targets are written before the line range.
        if (targets)
            WritePrintTargets(FTargets);
        d.FirstLineNumber = seFirstLineNumber->value();
        d.LastLineNumber = seLastLineNumber->value();
        // Scales are sent only when scale is true; otherwise this call leaves them alone.
        if (scale) {
            d.VertScale = edtVertScale->value();
            d.HorizScale = edtHorizScale->value();
        }
        (d.*method)();
    });
}
