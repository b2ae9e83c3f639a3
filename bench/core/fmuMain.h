#pragma once

#include "BaseForm.h"
#include "PageNotifier.h"
#include "untPages.h"

#include <QElapsedTimer>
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

// One group of pages as the main window lists it.
struct TPageGroup
{
    TPageGroup(const char *caption, bool translated = true, QList<TPageClass> pages = {})
        : Caption(caption), Translated(translated), Pages(std::move(pages))
    {
    }

    const char *Caption;  // a resource text: translated unless `Translated` is false
    bool Translated;
    QList<TPageClass> Pages;
};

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

private:
    void CreateControls();
    QWidget *CreateInfoPanel();
    void FormCreate(const QList<TPageGroup> &groups);
    void CreatePages(const QList<TPageGroup> &groups);
    TfmTabbedPage *AddTabbedPage(const QString &caption);
    void InitializePages();
    void SetDefaults();
    void LoadParams();
    void SaveParams();
    void ApplyGeometry(QSettings &settings);
    TfmTabbedPage *GroupAt(int index) const;

    void PagesChanged(TChangeType changeType);
    void UpdateListBox();
    void UpdateLanguage();
    void ShowDriverPassword();

    void ListBoxClick();
    void btnPropertiesClick();
    void PasswordEdited(const QString &text);
    void LanguageClick(const QString &language);
    void miAboutClick();

    std::unique_ptr<TPages> FPages;
    TPage *FPage = nullptr;
    QElapsedTimer FTickCount;
    int FGroupCount = 0;

    QListWidget *ListBox;
    QSplitter *Splitter;
    QWidget *pnlSite;
    QStackedLayout *FSiteLayout;
    QLineEdit *edtResult;
    QLineEdit *edtInput;
    QLineEdit *edtOutput;
    QLineEdit *edtTime;
    QLineEdit *edtOperator;
    TPasswordEdit *edtPassword;
    QPushButton *btnProperties;
    QPushButton *btnClose;
    QAction *miRussian;
    QAction *miEnglish;
};
