/*
 * Builds a page that leaves reading and loading a picture to the driver's LoadImage. The page only
 * chooses the file, shows a preview and prints the loaded line range with Draw or DrawEx. After
 * the load, the spin edits take the first and last lines the driver reports, so a print right
 * after covers what was loaded.
 */
#include "fmuPrintImage2.h"

#include "BitmapFileDialog.h"
#include "GraphicsLoaders.h"

#include "PictureFile.h"
#include "bench/core/untDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>

namespace {

// Length limit for the file name edit.
constexpr int MaxFileNameLength = 4096;

} // namespace

TfmPrintImage2::TfmPrintImage2(QWidget *parent) : TPage(parent), FLayout(this)
{
    Image = new QLabel;
    Image->setObjectName(QStringLiteral("Image"));
    Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *preview = new QScrollArea;
    preview->setWidget(Image);
    preview->setWidgetResizable(true);
    FLayout.AddWide(preview);

    using P = TfmPrintImage2;
    using T = TTarvin;
    TControlColumn &panel = FLayout.Panel();
    edtFileName = panel.Edit({"edtFileName", "Файл:", "", MaxFileNameLength});
    chbCenterImage = panel.Check({"chbCenterImage", "Центрировать", true});
    chbShowProgress = panel.Check({"chbShowProgress", "Прогресс"});
    seFirstLineNumber = panel.Spin({"seFirstLineNumber", "Номер первой строки:", 0, MaxGraphicsLineNumber, 1});
    seLastLineNumber = panel.Spin({"seLastLineNumber", "Номер последней строки:", 0, MaxGraphicsLineNumber, 200});
    FTargets = AddPrintTargets(panel, false);
    panel.Buttons<P>(this, {
        {"btnOpen", "Открыть", "", &P::btnOpenClick},
        {"btnLoadImage", "Загрузить из файла", "LoadImage", &P::btnLoadImageClick},
        {"btnDraw", "Печать", "Draw", [](P &page) { page.PrintWith(&T::Draw, false); }},
        {"btnDrawEx", "Расширенная печать", "DrawEx", [](P &page) { page.PrintWith(&T::DrawEx, true); }},
    }, 2);
}

void TfmPrintImage2::btnOpenClick()
{
    RunAction(this, [&] {
        // The dialog starts from the name already in the edit.
        const QString fileName = AskBitmapFile(this, edtFileName->text());
        if (fileName.isEmpty())
            return;
        // The preview first: a file that is no picture keeps the name and the preview there were.
        Image->setPixmap(QPixmap::fromImage(ReadPictureFile(fileName)));
        edtFileName->setText(fileName);
    });
}

void TfmPrintImage2::btnLoadImageClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.LineNumber = 1;
        d.ShowProgress = chbShowProgress->isChecked();
        d.CenterImage = chbCenterImage->isChecked();
        d.FileName = edtFileName->text();
        // The driver reads the file by name itself; the page's preview plays no part in the load.
        d.LoadImage();
        // The spins take the range the driver reports after the load.
        seFirstLineNumber->setValue(d.FirstLineNumber());
        seLastLineNumber->setValue(d.LastLineNumber());
    });
}

void TfmPrintImage2::PrintWith(int (TTarvin::*method)(), bool targets)
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // Targets are written before the range, and only for DrawEx.
        if (targets)
            WritePrintTargets(FTargets);
        d.FirstLineNumber = seFirstLineNumber->value();
        // Unlike TfmPrintImage, no scale is ever sent from this page.
        d.LastLineNumber = seLastLineNumber->value();
        (d.*method)();
    });
}
