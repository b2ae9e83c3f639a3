#pragma once

#include "DriverRecord.h"
#include "ReportPage.h"

class QSpinBox;

// "Шрифты" of the group "Параметры устройства": the metrics of the printer's fonts, a character table
// printed in one of them, and the user font (number 9) loaded, hashed or reset.
class TfmFont : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmFont(QWidget *parent = nullptr);

    void btnGetFontMetricsClick();
    void btnGetFontsMetricsClick();
    void btnTestPrintClick();
    void btnLoadFontClick();
    void btnLoadSmallFontClick();
    void btnReadFontHashClick();
    void btnResetFontClick();

private:
    // The memo tells the load's progress and its end, whichever way it ends.
    void LoadFont(const QString &fileName);

    QSpinBox *seFontType;
};

#define FONT_METRICS_FIELDS(X) X(PrintWidth) X(CharWidth) X(CharHeight) X(FontCount)
DRIVER_RECORD(TFontMetricsRecord, FONT_METRICS_FIELDS)

// The width and height lines of a font, the font count when asked for, and the characters a line
// holds when the width of one is known.
void AddFontMetrics(TMemoLines &lines, const TFontMetricsRecord &font, bool withCount);
// The lines of the character table after its heading: "0x00 " and the 16 characters of each row.
QStringList CharacterTableRows();
// Where the small font lies: the folder "Fonts" beside the program's folder.
QString SmallFontFileName();
