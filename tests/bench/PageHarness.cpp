/*
 * Builds one bench page from the page table inside a test, with the emulator reset, the clock
 * fixed, modal dialogs refused and the Russian locale set. Tests fill its fields and press buttons
 * by object name or caption. They then read back what the press did: the driver writes and calls
 * the emulator's recorder kept, and the memo's text. Press clears the recorder just before the
 * click, so Record holds only that press. Verify runs the whole sequence of fields, press and
 * comparisons.
 */
#include "PageHarness.h"

#include "Clock.h"
#include "Emulator.h"
#include "ModalDialogs.h"
#include "PageControls.h"
#include "ReportPage.h"
#include "ResultMemo.h"
#include "bench/core/untDriver.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

namespace {

// Finds the first entry whose caption matches. With none, it returns an entry with no Create,
// which the constructor then fails.
const TPageEntry &EntryOf(const QList<TPageGroup> &groups, const QString &caption)
{
    for (const TPageGroup &group : groups)
        for (const TPageEntry &entry : group.Pages)
            if (QString::fromUtf8(entry.Caption) == caption)
                return entry;
    static const TPageEntry none{"", "", {}};
    return none;
}

} // namespace

// Rows are named by caption; a repeated caption gets the count of its earlier uses plus one.
// Example: "Open", "Open", "Open" become "Open", "Open 2", "Open 3".
void AddPressRows(std::initializer_list<TPress> presses)
{
    QTest::addColumn<TPress>("press");
    QStringList names;
    for (const TPress &press : presses) {
        const int seen = int(names.count(press.Caption));
        names << press.Caption;
        const QString name = seen == 0 ? press.Caption : press.Caption + QStringLiteral(" %1").arg(seen + 1);
        QTest::newRow(qPrintable(name)) << press;
    }
}

// Checks the group captions in order, then builds each page and checks its name, its title, and
// that every input control has a unique non-empty object name.
void CheckPageTable(const QList<TPageGroup> &groups, const QStringList &captions)
{
    QStringList groupCaptions;
    for (const TPageGroup &group : groups)
        groupCaptions << QString::fromUtf8(group.Original());
    QCOMPARE(groupCaptions, captions);
    for (const TPageGroup &group : groups)
        for (const TPageEntry &entry : group.Pages) {
            TPageHarness h(entry);
            QCOMPARE(h.Page()->objectName(), QLatin1String(entry.Name));
            QCOMPARE(h.Page()->windowTitle(), QString::fromUtf8(entry.Caption));
            QStringList names;
            for (QWidget *control : h.Page()->findChildren<QWidget *>()) {
                const bool input = qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control)
                                   || qobject_cast<QAbstractButton *>(control) || qobject_cast<QAbstractSpinBox *>(control)
                                   || qobject_cast<QPlainTextEdit *>(control);
                // Parts of other controls (a spin box's edit, a scroll bar's arrows) are theirs.
                const QWidget *parent = control->parentWidget();
                const bool part = control->objectName().startsWith(QLatin1String("qt_"))
                                  || qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent)
                                  || qobject_cast<const QTabBar *>(control) || qobject_cast<const QTabBar *>(parent);
                if (!input || part)
                    continue;
                QVERIFY2(!control->objectName().isEmpty(),
                         qPrintable(QStringLiteral("%1: an unnamed %2").arg(entry.Name, control->metaObject()->className())));
                names << control->objectName();
            }
            names.sort();
            // Sorting puts equal names next to each other, so one adjacent_find finds any
            // duplicate.
            QVERIFY2(std::adjacent_find(names.cbegin(), names.cend()) == names.cend(),
                     qPrintable(QStringLiteral("%1: two controls of one name").arg(entry.Name)));
        }
}

// A single fixed time, so dates on pages and documents are the same on every run.
const QDateTime &TPageHarness::ClockTime()
{
    static const QDateTime time(QDate(2026, 6, 1), QTime(12, 0));
    return time;
}

TPageHarness::TPageHarness(const TPageEntry &entry)
{
    // Set first: the register takes its dates from the clock when it is made.
    SetNowFunction([] { return ClockTime(); });
    // The emulator is reset after the clock is set, before the driver is registered on it.
    Emulator().Reset();
    RegisterEmulatedTarvin();
    // Every modal dialog answers Rejected at once, so none waits for a user.
    SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    // The program's language, as the bench sets it when it starts.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // An entry without Create fails the test and leaves no page built.
    if (!entry.Class.Create)
        QTest::qFail("no such page in the table", __FILE__, __LINE__);
    else
        FPage.reset(CreatePage(entry, nullptr));
    if (FPage) {
        // A fixed size, so the layout does not depend on the screen.
        FPage->resize(900, 600);
        FPage->show();
    }
}

TPageHarness::TPageHarness(const QList<TPageGroup> &groups, const QString &caption)
    : TPageHarness(EntryOf(groups, caption))
{
}

TPageHarness::~TPageHarness()
{
    // The page goes first, then the driver, and only then are the hooks, locale and script the
    // tests changed put back.
    FPage.reset();
    FreeDriver();
    SetModalRunner({});
    SetNowFunction({});
    QLocale::setDefault(FLocale);
    Emulator().Script().Clear();
}

void TPageHarness::SetText(const QString &objectName, const QString &text)
{
    // The first kind found under the name wins. A spin box takes text.toInt(), which is 0 for
    // non-numeric text.
    if (auto *edit = FPage->findChild<QLineEdit *>(objectName))
        edit->setText(text);
    else if (auto *combo = FPage->findChild<QComboBox *>(objectName))
        combo->setCurrentText(text);
    else if (auto *spin = FPage->findChild<QSpinBox *>(objectName))
        spin->setValue(text.toInt());
    else if (auto *field = FPage->findChild<QLabel *>(objectName))
        field->setText(text);
    else
        QTest::qFail(qPrintable(QStringLiteral("no field ") + objectName), __FILE__, __LINE__);
}

// Unlike SetText, an unknown name gives an empty string rather than a failure.
QString TPageHarness::Text(const QString &objectName) const
{
    if (auto *edit = FPage->findChild<QLineEdit *>(objectName))
        return edit->text();
    if (auto *combo = FPage->findChild<QComboBox *>(objectName))
        return combo->currentText();
    if (auto *spin = FPage->findChild<QSpinBox *>(objectName))
        return QString::number(spin->value());
    if (auto *field = FPage->findChild<QLabel *>(objectName))
        return field->text();
    return QString();
}

// Key clicks go through the edit's own key handling, as typing would, where SetText sets the text
// directly.
void TPageHarness::Type(const QString &objectName, const QString &text)
{
    if (auto *edit = FPage->findChild<QLineEdit *>(objectName))
        QTest::keyClicks(edit, text);
    else
        QTest::qFail(qPrintable(QStringLiteral("no edit ") + objectName), __FILE__, __LINE__);
}

// Matches the button's text exactly, and gives null when no button has it.
QPushButton *TPageHarness::Button(const QString &caption) const
{
    for (QPushButton *button : FPage->findChildren<QPushButton *>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

QStringList TPageHarness::Captions() const
{
    QStringList captions;
    for (QPushButton *button : FPage->findChildren<QPushButton *>())
        captions << button->text();
    return captions;
}

bool TPageHarness::Press(const QString &caption)
{
    QPushButton *button = Button(caption);
    // A missing or disabled button fails the test without clicking.
    if (!button || !button->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("no enabled button ") + caption), __FILE__, __LINE__);
        return false;
    }
    Driver();  // created before the record starts: its creation is no part of the press
    // Cleared just before the click, so the record holds only what this press did.
    Emulator().Recorder().Clear();
    button->click();
    return true;
}

bool TPageHarness::ButtonsEnabled() const
{
    const QList<QPushButton *> buttons = FPage->findChildren<QPushButton *>();
    // Each button must be enabled, except the loop's stop button, which must be disabled, as when
    // no press is still running.
    return std::all_of(buttons.begin(), buttons.end(),
                       [](QPushButton *b) { return b->isEnabled() != IsLoopStopButton(b); });
}

// Fields are filled first, then the press, the call record, the memo, the buttons' state and the
// absence of error boxes are checked in that order.
void TPageHarness::Verify(const TPress &press)
{
    for (const auto &[name, text] : press.Fields)
        SetText(name, text);
    if (!Press(press.Caption))
        return;
    QCOMPARE(Record(), press.Record);
    QCOMPARE(MemoText(), press.Memo);
    QVERIFY(ButtonsEnabled());
    QCOMPARE(Boxes().Errors, QStringList());
}

QStringList TPageHarness::Record(TResults results) const
{
    // Strips the leading control prefix. Example: "c12 call Open = -3" becomes "call Open = -3",
    // and without results becomes "call Open".
    static const QRegularExpression control(QStringLiteral("^c\\d+ "));
    static const QRegularExpression result(QStringLiteral(" = -?\\d+$"));
    QStringList lines = Emulator().Recorder().Lines(TCallRecorder::TKinds(TCallRecorder::TKind::Write) |
                                                    TCallRecorder::TKind::Call);
    for (QString &line : lines) {
        line.remove(control);
        if (results == TResults::Without && line.startsWith(QLatin1String("call ")))
            line.remove(result);
    }
    return lines;
}

int TPageHarness::LastResult() const
{
    const QStringList calls = Calls();
    // The number after " = " of the last call. Example: "Open = -3" gives -3; with no calls, 0.
    return calls.isEmpty() ? 0 : calls.constLast().section(QStringLiteral(" = "), 1).toInt();
}

QStringList TPageHarness::Calls() const
{
    QStringList calls;
    for (const QString &line : Record())
        if (line.startsWith(QLatin1String("call ")))
            calls << line.mid(5);
    return calls;
}

QPlainTextEdit *TPageHarness::MemoWidget() const
{
    // Report pages give their memo directly; any other page is searched for a child named "Memo".
    if (auto *page = qobject_cast<TReportPage *>(FPage.get()))
        return page->Memo();
    return FPage->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
}

QStringList TPageHarness::Memo() const
{
    QPlainTextEdit *memo = MemoWidget();
    // A page without a memo gives an empty list.
    return memo ? MemoLines(memo) : QStringList();
}

QString TPageHarness::MemoText() const
{
    QPlainTextEdit *memo = MemoWidget();
    return memo ? memo->toPlainText() : QString();
}

void TPageHarness::SetMemo(const QStringList &lines)
{
    if (QPlainTextEdit *memo = MemoWidget())
        memo->setPlainText(lines.join(QLatin1Char('\n')));
}

TEmulatorScript &TPageHarness::Script() const
{
    return Emulator().Script();
}
