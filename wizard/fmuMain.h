#pragma once

#include "ParamPage.h"
#include "untController.h"
#include "untUtils.h"

#include <QWidget>
#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// The wizard's window: a header with the shown page's caption, the page site, and the buttons to go
// forward, back, home and to the driver's settings. It owns every page.
class TfmMain : public QWidget, public IWizardWindow
{
    Q_OBJECT

public:
    // `moduleDir` is where "Zelt.ini" switches the client firm's mode on.
    explicit TfmMain(const QList<TParamPageFactory> &pageClasses, const QString &moduleDir = GetModuleDir(),
                     QWidget *parent = nullptr);
    // Frees the driver control first, then every page.
    ~TfmMain() override;

    TParamPages &Pages() { return *FPages; }
    // Position of the shown page, -1 before the first.
    int PageIndex() const { return FIndex; }

    // Act like a press of "Далее >" or "< Назад", only while that button is enabled.
    void Next() override;
    void Prev() override;
    void Home() override;
    void EnableNext(bool enable) override;
    void FocusNext() override;
    void EnablePrev(bool enable) override;
    void EnableHome(bool enable) override;
    void EnableSettings(bool enable) override;
    TParamPage *FindPageByClass(TParamPageClass pageClass) const override;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    void CreateWizardPages(const QList<TParamPageFactory> &pageClasses);
    void AddWizardPage(TParamPage *page);
    void FitPages();
    void ShowWizardPage(int index);
    // After a switch: the focus to the page's own control, to the first control drawn when that is a field,
    // else to "Далее >".
    void FocusPage(TParamPage *page);
    int NextPageIndex() const;
    int PrevPageIndex() const;
    void CenterButtons();

    void btnNextClick();
    void btnPrevClick();
    void btnHomeClick();
    void btnMenuClick();

    std::unique_ptr<TParamPages> FPages;
    int FIndex = -1;
    bool FShown = false;

    QLabel *pnlTop;
    QScrollArea *pnlSite;
    QWidget *FPageArea;  // what pnlSite scrolls: the pages, one over the other
    QGridLayout *FSiteLayout;
    QWidget *pnlBottom;
    QWidget *pnlButtons;
    QPushButton *btnMenu;
    QPushButton *btnHome;
    QPushButton *btnPrev;
    QPushButton *btnNext;
};
