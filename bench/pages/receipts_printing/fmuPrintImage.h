#pragma once

#include "MorvexLib_TLB.h"
#include "PageLayout.h"
#include "PrintTargets.h"
#include "untPages.h"

#include <QImage>
#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QSpinBox;
class TLinePacker;
struct TLoadFeedback;

// "Изображение" of the group "Печать графики": a bitmap made black and white, its rows loaded into the
// register's graphics memory by one of five loaders, and ranges of that memory printed, plain, extended,
// scaled or as 512 graphics.
class TfmPrintImage : public TPage
{
    Q_OBJECT

public:
    explicit TfmPrintImage(QWidget *parent = nullptr);

    // The picture the loaders send; null while none is open.
    const QImage &Picture() const { return FPicture; }

private:
    void btnOpenFileClick();
    void SetPicture(const QImage &picture);
    bool HasPicture() const;
    // Runs a load or a conversion with the buttons off and the progress bar shown; nothing without a picture.
    void RunWithProgress(const std::function<void(const TLoadFeedback &)> &body);
    void Load(const std::function<void(const TLinePacker &, const TLoadFeedback &)> &loader);
    void Convert(QImage (*conversion)(const QImage &, const std::function<void(int, int)> &));
    void PrintWith(int (TTarvin::*method)(), bool targets, bool scale);

    TPageLayout FLayout;
    QImage FPicture;
    QLabel *lblImageSize;
    QLabel *Image;
    QProgressBar *ProgressBar;
    QComboBox *cbGraphBufferType;
    QSpinBox *seFirstLineNumber;
    QSpinBox *seLastLineNumber;
    QSpinBox *edtVertScale;
    QSpinBox *edtHorizScale;
    TPrintTargetBoxes FTargets;
};
