#pragma once

#include "FakeMessageBoxes.h"
#include "ModalDialogs.h"
#include "untPages.h"

#include <QFileDialog>
#include <QLocale>
#include <QMap>
#include <QMetaType>
#include <QStringList>
#include <initializer_list>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class TEmulatorScript;

// One press of a page test, as its data: the fields set first (name, text), the button pressed by
// its caption, then what the driver recorded ("set RequestType := 5", "call FNResetState = 0") and
// the memo's whole text, written out as the user reads it.
struct TPress
{
    QString Caption;
    QStringList Record;
    QString Memo;
    QList<QPair<QString, QString>> Fields = {};
};
Q_DECLARE_METATYPE(TPress)

// Fields set before a press, as a row of test data: (name, text) each.
using TFields = QList<QPair<QString, QString>>;
Q_DECLARE_METATYPE(TFields)

// The rows of a data function whose test runs TPageHarness::Verify: one row per press, named by
// its caption (and a number when a caption comes again).
void AddPressRows(std::initializer_list<TPress> presses);

// Checks a page folder's table: its group captions in order, and every page made by its row carries
// the row's name and caption, with every input control named and no two under one name (the settings
// store keeps each value under the names on the way to it).
void CheckPageTable(const QList<TPageGroup> &groups, const QStringList &captions);

// A page on a private emulated register, used as a user would: fields set by their names, buttons
// pressed by their captions. What the page wrote and called is read from the driver's record, what it
// showed from its memo; the register's answers are scripted. The clock stands at 1 June 2026 12:00,
// the program speaks Russian, message boxes are recorded, not shown, and modal dialogs are answered
// at once (cancelled, unless a test installs its own runner).
class TPageHarness
{
public:
    // The page of that row, made as the main window makes it.
    explicit TPageHarness(const TPageEntry &entry);
    // The page with that tab caption among the groups of a page folder.
    TPageHarness(const QList<TPageGroup> &groups, const QString &caption);
    ~TPageHarness();
    TPageHarness(const TPageHarness &) = delete;
    TPageHarness &operator=(const TPageHarness &) = delete;

    static const QDateTime &ClockTime();

    TPage *Page() const { return FPage.get(); }
    template <class T> T *PageAs() const { return qobject_cast<T *>(FPage.get()); }

    // The text of an edit, the chosen text of a combo box, a spin box's number or what a text field
    // (a label) shows, found by object name.
    void SetText(const QString &objectName, const QString &text);
    QString Text(const QString &objectName) const;
    // Types text into the focused edit as key presses, so the page's key filters see it.
    void Type(const QString &objectName, const QString &text);

    // Presses the enabled button with this caption; fails the test (returns false) when there is none.
    [[nodiscard]] bool Press(const QString &caption);
    QPushButton *Button(const QString &caption) const;
    QStringList Captions() const;
    // True when every push button of the page is enabled, but a loop's stop button, which is off.
    bool ButtonsEnabled() const;

    // Sets the fields, presses the button, and compares the record and the memo's whole text; after
    // it every button is on again and no error box was shown.
    void Verify(const TPress &press);

    // The property writes and method calls of the last press, in order, without the control's number:
    // "set RequestType := 5", "call FNResetState = 0".
    enum class TResults { With, Without };
    QStringList Record(TResults results = TResults::With) const;
    // The result code of the last method called, or 0 when none was.
    int LastResult() const;
    // Only the method calls of the last press: "FNResetState = 0".
    QStringList Calls() const;

    // The lines of the page's result memo.
    QStringList Memo() const;
    QString MemoText() const;
    void SetMemo(const QStringList &lines);

    TEmulatorScript &Script() const;
    TFakeMessageBoxes &Boxes() { return FBoxes; }

private:
    QPlainTextEdit *MemoWidget() const;

    TFakeMessageBoxes FBoxes;
    QLocale FLocale;
    std::unique_ptr<TPage> FPage;
};

// The next modal dialog, a file dialog, answered with the path; any dialog after it is cancelled.
inline void ChooseFile(const QString &path)
{
    SetModalRunner([path](QDialog *dialog) {
        static_cast<QFileDialog *>(dialog)->selectFile(path);
        SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
        return int(QDialog::Accepted);
    });
}

// The methods called, in order, without their results.
inline QStringList Methods(const TPageHarness &h)
{
    QStringList methods = h.Calls();
    for (QString &method : methods)
        method = method.section(QStringLiteral(" = "), 0, 0);
    return methods;
}

// The value each property was last set to in a record.
inline QMap<QString, QString> Written(const QStringList &record)
{
    QMap<QString, QString> values;
    for (const QString &line : record)
        if (line.startsWith(QLatin1String("set ")))
            values.insert(line.mid(4).section(QStringLiteral(" := "), 0, 0), line.section(QStringLiteral(" := "), 1));
    return values;
}

// The properties among these that a record wrote with anything but zero ("0", "Currency(0)"), as
// "Summ5 := Currency(1.15)", in the order given. A press with one field typed and the rest at zero shows
// that field's property alone: a field read into its neighbour shows the neighbour.
inline QStringList NonZeroWrites(const QStringList &record, const QStringList &properties)
{
    const QMap<QString, QString> written = Written(record);
    QStringList values;
    for (const QString &property : properties) {
        const auto value = written.constFind(property);
        if (value != written.cend() && *value != u"0" && *value != u"Currency(0)")
            values << property + QStringLiteral(" := ") + *value;
    }
    return values;
}

// Sums as the user types them and the currency the driver is to get. Each one's double lies just below
// it (0,29 is 0.28999999999999998), so a sum cut to kopecks rather than rounded arrives a kopeck short.
struct TTypedSumm
{
    const char *Typed;
    const char *Sent;
};
inline constexpr TTypedSumm TypedSumms[] = {
    {"0,29", "Currency(0.29)"},   {"1,15", "Currency(1.15)"},   {"4,35", "Currency(4.35)"},
    {"8,2", "Currency(8.2)"},     {"19,99", "Currency(19.99)"}, {"0,58", "Currency(0.58)"},
    {"16,58", "Currency(16.58)"}, {"2,3", "Currency(2.3)"},     {"1234567,89", "Currency(1234567.89)"},
    {"9,95", "Currency(9.95)"},   {"0,57", "Currency(0.57)"},
};
