/*
 * Checks the reason codes dialog TfmReasonCodes: 23 check boxes in a scroll area, chk0 to chk21
 * for bits 0 to 21 and chk22 for bit 31. Each box has a buddy label numbered with its bit plus
 * one. SetCode ticks the boxes for a 32-bit code and clears the rest, and GetCode reads them back,
 * so bits without a box are lost. Other tests cover closing, wrapped captions, the OK button
 * during RunAction, wheel scrolling from any part of the dialog, and the first focus.
 */
#include "TestRegistry.h"
#include "fmuReasonCodes.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// The caption beside a box: the label it is the buddy of.
QLabel *CaptionOf(const TfmReasonCodes &dialog, const QCheckBox *box)
{
    // The caption is found through the buddy link, not by its object name.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->buddy() == box)
            return label;
    // No label has this box as its buddy.
    return nullptr;
}

} // namespace

// The reasons' code dialog: its boxes and their bits, the code both ways, wrapped captions, the wheel.
class TestFmReasonCodes : public QObject
{
    Q_OBJECT

private slots:
    void dialogIsLaidOutAsDesigned();
    void boxIsTaggedWithItsBit_data();
    void boxIsTaggedWithItsBit();
    void bitWithoutABoxHasNone_data();
    void bitWithoutABoxHasNone();
    void codeGoesBothWays_data();
    void codeGoesBothWays();
    void clickOnACaptionTogglesItsBox_data();
    void clickOnACaptionTogglesItsBox();
    void closingGivesTheResult_data();
    void closingGivesTheResult();
    void longCaptionsWrapWithinTheWidth();
    void buttonsAreOffWhileAnOperationRuns();
    void wheelMovesTheListByItsDeltaInPixels_data();
    void wheelMovesTheListByItsDeltaInPixels();
    void opensWithTheFocusOnTheFirstBox();
};

void TestFmReasonCodes::dialogIsLaidOutAsDesigned()
{
    TfmReasonCodes dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("fmReasonCodes"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Коды причин изменения сведений о ККТ"));
    // A tool window, sized 730 by 519 before it is shown.
    QCOMPARE(dialog.windowType(), Qt::Tool);
    QCOMPARE(dialog.size(), QSize(730, 519));
    QVERIFY(dialog.findChild<QScrollArea *>(QStringLiteral("scrlbx")));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOk"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    // The boxes in order, the first at the top.
    QStringList names;
    for (const QCheckBox *box : dialog.findChildren<QCheckBox *>())
        names << box->objectName();
    QStringList expected;
    for (int i = 0; i <= 22; ++i)
        expected << QStringLiteral("chk%1").arg(i);
    QCOMPARE(names, expected);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Once shown and laid out, each box must lie below the one before it.
    for (int i = 1; i <= 22; ++i) {
        auto *above = dialog.findChild<QCheckBox *>(QStringLiteral("chk%1").arg(i - 1));
        auto *below = dialog.findChild<QCheckBox *>(QStringLiteral("chk%1").arg(i));
        QVERIFY(below->y() > above->y());
    }
}

void TestFmReasonCodes::boxIsTaggedWithItsBit_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("bit");
    for (int i = 0; i <= 21; ++i)
        QTest::addRow("chk%d", i) << i << i;
    // The last box skips bits 22 to 30 and stands for bit 31.
    QTest::newRow("chk22") << 22 << 31;
}

void TestFmReasonCodes::boxIsTaggedWithItsBit()
{
    QFETCH(int, index);
    QFETCH(int, bit);
    TfmReasonCodes dialog;
    auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("chk%1").arg(index));
    QVERIFY(box);
    QCOMPARE(box->property("Tag").toInt(), bit);
    QCOMPARE(dialog.FindCheckBox(bit), box);
    // The caption's number is the bit + 1.
    const QLabel *caption = CaptionOf(dialog, box);
    QVERIFY(caption);
    // Matches a leading number, a dot, a space and a non-blank character, so chk22's caption must
    // start with 32.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral(R"(^(\d+)\. \S)")).match(caption->text());
    QVERIFY2(match.hasMatch(), qPrintable(caption->text()));
    QCOMPARE(match.captured(1).toInt(), bit + 1);
}

void TestFmReasonCodes::bitWithoutABoxHasNone_data()
{
    QTest::addColumn<int>("bit");
    // Bits 22 to 30 have no box, and 32 and -1 lie outside the 32 bits.
    QTest::newRow("first unused") << 22;
    QTest::newRow("last unused") << 30;
    QTest::newRow("past 31") << 32;
    QTest::newRow("negative") << -1;
}

void TestFmReasonCodes::bitWithoutABoxHasNone()
{
    QFETCH(int, bit);
    TfmReasonCodes dialog;
    QCOMPARE(dialog.FindCheckBox(bit), nullptr);
}

void TestFmReasonCodes::codeGoesBothWays_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<quint32>("code");
    QTest::newRow("bit 31 alone") << 0x80000000u << 0x80000000u;
    // All 32 bits in give back only the 22 low bits and bit 31: 0x3FFFFF plus 0x80000000 is
    // 0x803FFFFF.
    QTest::newRow("all bits") << 0xFFFFFFFFu << 0x803FFFFFu;
    QTest::newRow("none") << 0u << 0u;
    // Bits 22 to 30 alone, so no box is ticked and the code is 0.
    QTest::newRow("only bits without a box") << 0x7FC00000u << 0u;
    QTest::newRow("first and bit 21") << 0x00200001u << 0x00200001u;
}

void TestFmReasonCodes::codeGoesBothWays()
{
    QFETCH(quint32, value);
    QFETCH(quint32, code);
    TfmReasonCodes dialog;
    // From the opposite boxes: SetCode clears what it does not set.
    dialog.SetCode(~value);
    dialog.SetCode(value);
    QCOMPARE(dialog.GetCode(), code);
    // Each box must match its own bit of the expected code.
    for (int bit = 0; bit < 32; ++bit)
        if (QCheckBox *box = dialog.FindCheckBox(bit))
            QCOMPARE(box->isChecked(), bool((code >> bit) & 1));
}

void TestFmReasonCodes::clickOnACaptionTogglesItsBox_data()
{
    QTest::addColumn<int>("bit");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("first, left button") << 0 << Qt::LeftButton << true;
    // Bit 19's caption is long enough to wrap, and a click near its corner still toggles the box.
    QTest::newRow("long caption, left button") << 19 << Qt::LeftButton << true;
    QTest::newRow("other reasons, left button") << 31 << Qt::LeftButton << true;
    // A right click leaves the box alone.
    QTest::newRow("right button") << 0 << Qt::RightButton << false;
}

void TestFmReasonCodes::clickOnACaptionTogglesItsBox()
{
    QFETCH(int, bit);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, toggles);
    TfmReasonCodes dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCheckBox *box = dialog.FindCheckBox(bit);
    QLabel *caption = CaptionOf(dialog, box);
    QVERIFY(caption);
    QTest::mouseClick(caption, button, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(box->isChecked(), toggles);
    // The code holds just this box's bit, or 0 when nothing toggled.
    QCOMPARE(dialog.GetCode(), toggles ? quint32(1) << bit : 0u);
    QTest::mouseClick(caption, button, Qt::NoModifier, QPoint(5, 5));
    // A second left click clears the box again, and a right click never ticked it.
    QVERIFY(!box->isChecked());
}

void TestFmReasonCodes::closingGivesTheResult_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "ok" << int(QDialog::Accepted);
    QTest::newRow("Enter") << "enter" << int(QDialog::Accepted);
    QTest::newRow("Escape") << "escape" << int(QDialog::Rejected);
    QTest::newRow("window closed") << "close" << int(QDialog::Rejected);
}

void TestFmReasonCodes::closingGivesTheResult()
{
    QFETCH(QString, way);
    QFETCH(int, result);
    TfmReasonCodes dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // -1 is neither result, so the check below shows that the closing way set it.
    dialog.setResult(-1);
    // Return on the first box has to reach the default OK button, and Escape or closing the window
    // rejects.
    if (way == u"ok")
        dialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    else if (way == u"enter")
        QTest::keyClick(dialog.FindCheckBox(0), Qt::Key_Return);
    else if (way == u"escape")
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    // Each way must set the result and also hide the dialog.
    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
}

void TestFmReasonCodes::longCaptionsWrapWithinTheWidth()
{
    TfmReasonCodes dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *scroll = dialog.findChild<QScrollArea *>(QStringLiteral("scrlbx"));
    // Waits for the layout: the list is no wider than its viewport, so it never needs horizontal
    // scrolling.
    QTRY_VERIFY(scroll->widget()->width() <= scroll->viewport()->width());
    // Wrapping keeps the dialog from growing to fit the longest caption.
    QVERIFY(dialog.width() < 1000);
    const QLabel *longest = CaptionOf(dialog, dialog.FindCheckBox(20));
    // Bit 20's caption wraps to at least three lines.
    QVERIFY(longest->height() >= 3 * longest->fontMetrics().height());
    QVERIFY(longest->geometry().right() < scroll->viewport()->width());
}

void TestFmReasonCodes::buttonsAreOffWhileAnOperationRuns()
{
    TfmReasonCodes dialog;
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOk"));
    bool enabledWithin = true;
    // RunAction disables the button while the action runs and enables it again afterwards.
    RunAction(&dialog, [&] { enabledWithin = ok->isEnabled(); });
    QVERIFY(!enabledWithin);
    QVERIFY(ok->isEnabled());
}

void TestFmReasonCodes::wheelMovesTheListByItsDeltaInPixels_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("vertical");  // the bars afterwards; both stand at 200 before
    QTest::addColumn<int>("horizontal");
    // A wheel event goes to the widget under the mouse first, whichever part of the dialog that is.
    QTest::newRow("a notch forward over the list") << "viewport" << QPoint(0, 120) << false << 80 << 200;
    QTest::newRow("a notch back over a box") << "chk3" << QPoint(0, -120) << false << 320 << 200;
    // A fine turn of 15 moves it 15 pixels, to 185.
    QTest::newRow("a fine turn over a caption") << "lbl5" << QPoint(0, 15) << false << 185 << 200;
    QTest::newRow("over the scroll bar") << "scroll bar" << QPoint(0, -120) << false << 320 << 200;
    QTest::newRow("over the button") << "btnOk" << QPoint(0, 120) << false << 80 << 200;
    QTest::newRow("over the dialog's margin") << "fmReasonCodes" << QPoint(0, 120) << false << 80 << 200;
    // Three notches would reach 200 - 360 = -160, so the bar stops at its minimum of 0.
    QTest::newRow("three notches stop at the top") << "pnlBottom" << QPoint(0, 360) << false << 0 << 200;
    QTest::newRow("Shift moves the horizontal bar") << "viewport" << QPoint(0, 120) << true << 200 << 80;
    // With Shift the platform may report the turn as horizontal. A sideways -120 moves the
    // horizontal bar to 320.
    QTest::newRow("Shift, turned sideways by the platform") << "chk3" << QPoint(-120, 0) << true << 200 << 320;
}

void TestFmReasonCodes::wheelMovesTheListByItsDeltaInPixels()
{
    QFETCH(QString, over);
    QFETCH(QPoint, angle);
    QFETCH(bool, shift);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    TfmReasonCodes dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *scroll = dialog.findChild<QScrollArea *>(QStringLiteral("scrlbx"));
    // The range must reach at least 400 so that both 80 and 320 fall inside it.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() >= 400);
    // The captions wrap, so the list never needs the horizontal bar: it is given a range here.
    scroll->horizontalScrollBar()->setRange(0, 400);
    // Both bars start at 200, the middle of a range of 400.
    scroll->verticalScrollBar()->setValue(200);
    scroll->horizontalScrollBar()->setValue(200);
    // Picks the target by name. Names with no special meaning here are looked up among the
    // dialog's children.
    QWidget *target = over == u"viewport"     ? scroll->viewport()
                      : over == u"scroll bar" ? scroll->verticalScrollBar()
                      : over == dialog.objectName() ? static_cast<QWidget *>(&dialog)
                                                    : dialog.findChild<QWidget *>(over);
    QVERIFY(target);
    const QPoint at = target->rect().center();
    // The pixel delta is left empty, so the dialog must scroll by the angle delta taken as pixels.
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                      shift ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent straight to the target, as if the mouse were over it, so the list must scroll whichever
    // child receives it.
    QCoreApplication::sendEvent(target, &wheel);
    QCOMPARE(scroll->verticalScrollBar()->value(), vertical);
    QCOMPARE(scroll->horizontalScrollBar()->value(), horizontal);
}

// The keys work at once: Space ticks the first reason, Tab goes on to the next; the list itself is no
// stop of its own.
void TestFmReasonCodes::opensWithTheFocusOnTheFirstBox()
{
    TfmReasonCodes dialog;
    dialog.show();
    // Activated so the focus check runs in an active window.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(dialog.focusWidget());
    QCOMPARE(dialog.focusWidget()->objectName(), "chk0");
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
    // Space on the focused first box sets bit 0, giving code 1.
    QCOMPARE(dialog.GetCode(), 1u);
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    // Tab goes straight to the next box, since the scroll area takes no focus of its own.
    QCOMPARE(dialog.focusWidget()->objectName(), "chk1");
}

REGISTER_TEST(TestFmReasonCodes)
#include "tst_fmuReasonCodes.moc"
