#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QLabel;
class QPushButton;
class QSpinBox;
class TPrintMemo;

// The test texts of the page, a routine per button.
// Codes 0 to 255, sixteen a line after the first one's code: "0x10 " and the characters themselves,
// control codes included.
QStringList CodePageLines();
// The same codes as the register's escapes, eight a line: "0x08 &#8;&#9;...".
QStringList RegisterCodePageLines();
// The Armenian block, U+0530 to U+058F, eight characters a line after the first one's code.
QStringList ArmenianLines();

// "Кодировки" of the group "Печать текста": texts of the code pages, typed, loaded or generated, printed
// line by line in a font, to see which characters the register prints.
class TfmTestEncoding : public TPage
{
    Q_OBJECT

public:
    explicit TfmTestEncoding(QWidget *parent = nullptr);

private:
    void btnPrintClick();
    void ShowLines(const QStringList &lines);
    void btnFontClick();

    TPageLayout FLayout;
    TPrintMemo *Memo;
    QLabel *lblLineCount;
    QSpinBox *seFontType;
    QPushButton *btnStop;
};
