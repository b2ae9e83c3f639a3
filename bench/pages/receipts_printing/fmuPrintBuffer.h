#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// "Буфер" of the group "Печать текста": the register's print buffer read line by line, in one of
// its three views, and cleared.
class TfmPrintBuffer : public TPage
{
    Q_OBJECT

public:
    explicit TfmPrintBuffer(QWidget *parent = nullptr);

private:
    void btnReadLineNumberClick();
    void btnReadLineClick();
    void btnReadBufferClick();
    void btnClearPrintBufferClick();

    TPageLayout FLayout;
    QPlainTextEdit *Memo;
    QSpinBox *seLineNumber;
    QComboBox *cbPrintBufferFormat;
    QPushButton *btnStop;
};
