#include "PageHarness.h"

#include "Emulator.h"
#include "ModalDialogs.h"
#include "ResultMemo.h"
#include "bench/core/untDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

TPageHarness::TPageHarness(TPageClass pageClass)
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    FPage.reset(pageClass(nullptr));
    FPage->resize(900, 600);
    FPage->show();
}

TPageHarness::~TPageHarness()
{
    FPage.reset();
    FreeDriver();
    SetModalRunner({});
    Emulator().Script().Clear();
}

void TPageHarness::SetText(const QString &objectName, const QString &text)
{
    if (auto *edit = FPage->findChild<QLineEdit *>(objectName))
        edit->setText(text);
    else if (auto *combo = FPage->findChild<QComboBox *>(objectName))
        combo->setCurrentText(text);
    else
        QTest::qFail(qPrintable(QStringLiteral("no field ") + objectName), __FILE__, __LINE__);
}

QString TPageHarness::Text(const QString &objectName) const
{
    if (auto *edit = FPage->findChild<QLineEdit *>(objectName))
        return edit->text();
    if (auto *combo = FPage->findChild<QComboBox *>(objectName))
        return combo->currentText();
    return QString();
}

void TPageHarness::Type(const QString &objectName, const QString &text)
{
    if (auto *edit = FPage->findChild<QLineEdit *>(objectName))
        QTest::keyClicks(edit, text);
    else
        QTest::qFail(qPrintable(QStringLiteral("no edit ") + objectName), __FILE__, __LINE__);
}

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
    if (!button || !button->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("no enabled button ") + caption), __FILE__, __LINE__);
        return false;
    }
    Driver();  // created before the record starts: its creation is no part of the press
    Emulator().Recorder().Clear();
    button->click();
    return true;
}

bool TPageHarness::ButtonsEnabled() const
{
    const QList<QPushButton *> buttons = FPage->findChildren<QPushButton *>();
    return std::all_of(buttons.begin(), buttons.end(), [](QPushButton *b) { return b->isEnabled(); });
}

QStringList TPageHarness::Record(TResults results) const
{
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
    return FPage->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
}

QStringList TPageHarness::Memo() const
{
    QPlainTextEdit *memo = MemoWidget();
    return memo ? MemoLines(memo) : QStringList();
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
