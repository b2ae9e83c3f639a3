#pragma once

#include "PageControls.h"

class QHBoxLayout;
class QPlainTextEdit;
class TControlPanel;

// A page laid out the way the bench's pages look: the result memo filling the left, and on the right
// the panel of fields and buttons, as wide as its captions need (ControlPanel.h).
class TPageLayout
{
public:
    explicit TPageLayout(QWidget *page);

    // The read-only result memo, named as the page calls it ("Memo", "memResult").
    QPlainTextEdit *AddMemo(const char *name = "Memo");
    // A page's own control in the memo's place, taking every width there is.
    void AddWide(QWidget *widget);
    // The rows of the panel.
    TControlColumn &Panel() { return FPanel; }
    // For a page whose fields show long texts: the panel grows with the page, `stretch` parts of the
    // width against the memo's one (without a memo, all of it), and its fields with it.
    void WidenPanel(int stretch);

private:
    QWidget *FPage;
    QHBoxLayout *FLayout;
    TControlPanel *FPanelWidget;
    TControlColumn FPanel;
};
