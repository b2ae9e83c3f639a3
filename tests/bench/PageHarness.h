#pragma once

#include "FakeMessageBoxes.h"
#include "untPages.h"

#include <QStringList>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class TEmulatorScript;

// A page on a private emulated register, used as a user would: fields set by their names, buttons
// pressed by their captions. What the page wrote and called is read from the driver's record, what it
// showed from its memo; the register's answers are scripted. Message boxes are recorded, not shown,
// and modal dialogs are answered at once (cancelled, unless a test installs its own runner).
class TPageHarness
{
public:
    explicit TPageHarness(TPageClass pageClass);
    ~TPageHarness();
    TPageHarness(const TPageHarness &) = delete;
    TPageHarness &operator=(const TPageHarness &) = delete;

    TPage *Page() const { return FPage.get(); }
    template <class T> T *PageAs() const { return qobject_cast<T *>(FPage.get()); }

    // The text of an edit, or the chosen text of a combo box, found by object name.
    void SetText(const QString &objectName, const QString &text);
    QString Text(const QString &objectName) const;
    // Types text into the focused edit as key presses, so the page's key filters see it.
    void Type(const QString &objectName, const QString &text);

    // Presses the enabled button with this caption; fails the test (returns false) when there is none.
    [[nodiscard]] bool Press(const QString &caption);
    QPushButton *Button(const QString &caption) const;
    QStringList Captions() const;
    // True when every push button of the page is enabled.
    bool ButtonsEnabled() const;

    // The property writes and method calls of the last press, in order, without the control's number:
    // "set RequestType := 5", "call FNResetState = 0".
    enum class TResults { With, Without };
    QStringList Record(TResults results = TResults::With) const;
    // The result code of the last method called, or 0 when none was.
    int LastResult() const;
    // Only the method calls of the last press: "FNResetState = 0".
    QStringList Calls() const;

    // The lines of the page's result memo "Memo".
    QStringList Memo() const;
    void SetMemo(const QStringList &lines);

    TEmulatorScript &Script() const;
    TFakeMessageBoxes &Boxes() { return FBoxes; }

private:
    QPlainTextEdit *MemoWidget() const;

    TFakeMessageBoxes FBoxes;
    std::unique_ptr<TPage> FPage;
};
