#pragma once

#include "BaseForm.h"
#include "PageNotifier.h"
#include "untPages.h"

#include <QList>
#include <QWidget>
#include <memory>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSettings;
class QSplitter;
class QStackedLayout;
class TfmTabbedPage;
class TPasswordEdit;

// The bench's main window: the page groups with their tabs, the info panel that shows each driver
// operation's exchange and result, the password field, and the window's state kept between runs.
class TfmMain : public QWidget, public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmMain(const QList<TPageGroup> &groups, QWidget *parent = nullptr);
    // Saves the settings, frees every page, then the driver object.
    ~TfmMain() override;

    TPages &Pages() { return *FPages; }
    TPage *ShownPage() const { return FPage; }
    void ShowPage(TPage *page);
    int GetTabIndex() const;
    void SetTab(int index);

    QString GetDefCaption() const;
    void UpdateCaption();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    // While a page's loop or worker runs (holding the driver or not), closing asks it to stop and
    // waits for it.
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateControls();
    QWidget *CreateInfoPanel();
    void FormCreate(const QList<TPageGroup> &groups);
    void CreatePages(const QList<TPageGroup> &groups);
    TfmTabbedPage *AddTabbedPage(const QString &caption);
    void InitializePages();
    void PageMade(TPage *page);
    void KeepInfoPanelLast();
    QSize FirstStartSize();
    void SetDefaults(QWidget *root);
    void LoadParams();
    void SaveParams();
    void ApplyGeometry(QSettings &settings);
    void NoteNormalFrame();
    TfmTabbedPage *GroupAt(int index) const;

    void PagesChanged(TChangeType changeType);
    void DriverHoldChanged(bool held);
    TPage *ShownTab() const;
    void UpdateListBox();
    void UpdateLanguage();
    void ShowDriverPassword();

    void ListBoxClick();
    void btnPropertiesClick();
    void miShowPropertiesClick();
    void PasswordEdited(const QString &text);
    void LanguageClick(const QString &language);
    void miAboutClick();

    std::unique_ptr<TPages> FPages;
    TPage *FPage = nullptr;
    qint64 FTickCount = 0;
    int FGroupCount = 0;
    int FListWidth = 0;     // the list's first width: its longest group name
    int FListMaxWidth = 0;  // the widest the splitter makes the list
    // The tab shown when the driver was taken: another one shown meanwhile is refreshed on release.
    TPage *FTabAtHold = nullptr;
    bool FCloseWhenReleased = false;
    QMargins FNormalFrame;  // the frame around the window when last seen neither maximized nor full screen

    QListWidget *ListBox;
    QSplitter *Splitter;
    QWidget *pnlSite;
    QStackedLayout *FSiteLayout;
    QWidget *pnlInfo;
    QLineEdit *edtResult;
    QLineEdit *edtInput;
    QLineEdit *edtOutput;
    QLineEdit *edtTime;
    QLineEdit *edtOperator;
    TPasswordEdit *edtPassword;
    QPushButton *btnProperties;
    QPushButton *btnClose;
    QAction *miShowProperties;
    QAction *miRussian;
    QAction *miEnglish;
};
