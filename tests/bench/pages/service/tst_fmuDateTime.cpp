/*
 * Tests the date and time page, whose buttons send the pickers' date or time to the register, fill
 * the pickers from the computer's clock, or run all three clock steps at once. The harness clock
 * stands at 01.06.2026 12:00, and SetNowFunction replaces it where a test needs the time to move.
 * Each press is checked through the emulator's record and calls, with refusals scripted as queued
 * result codes.
 */
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"

#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTimeEdit>

namespace {

using M = TTarvinMethod;

struct TDateTimePage : TPageHarness
{
    TDateTimePage() : TPageHarness(ServicePageGroups(), QStringLiteral("Дата и время")) {}

    QDateEdit *DatePicker() const { return Page()->findChild<QDateEdit *>(QStringLiteral("dtpDate")); }
    // Pickers found by object name; the tests set them directly rather than through the page.
    QTimeEdit *TimePicker() const { return Page()->findChild<QTimeEdit *>(QStringLiteral("dtpTime")); }
};

} // namespace

// The page "Дата и время": the register's clock set from the pickers or from the computer's.
class TestDateTimePage : public QObject
{
    Q_OBJECT

private slots:
    void pickersSendTheDateAloneAndTheTimeAlone_data();
    void pickersSendTheDateAloneAndTheTimeAlone();
    void currentButtonsReadTheComputersClock();
    void currentDateTimeStopsAtTheFirstRefusal_data();
    void currentDateTimeStopsAtTheFirstRefusal();
    void currentDateTimeTakesTheDateOnce();
    void labelTicksWithTheComputersClock();
};

// The pickers stand at 15.03.2026 and 08:30:15; a refused step reaches the info panel only.
void TestDateTimePage::pickersSendTheDateAloneAndTheTimeAlone_data()
{
    // The date steps send only the date and the time step only the time, and each value appears in
    // the record in the Date(...) form.
    AddPressRows({
        {"Установить дату", {"set Date := Date(15.03.2026)", "call SetDate = 0"}, ""},
        {"Подтвердить дату", {"set Date := Date(15.03.2026)", "call ConfirmDate = 51"}, ""},
        {"Установить время", {"set Time := Date(08:30:15)", "call SetTime = 0"}, ""},
    });
}

void TestDateTimePage::pickersSendTheDateAloneAndTheTimeAlone()
{
    QFETCH(TPress, press);
    TDateTimePage h;
    h.DatePicker()->setDate(QDate(2026, 3, 15));
    h.TimePicker()->setTime(QTime(8, 30, 15));
    h.Verify(press);
}

void TestDateTimePage::currentButtonsReadTheComputersClock()
{
    TDateTimePage h;
    h.DatePicker()->setDate(QDate(2020, 1, 1));
    h.TimePicker()->setTime(QTime(1, 2, 3));
    QVERIFY(h.Press(QStringLiteral("Текущая дата")));
    QVERIFY(h.Press(QStringLiteral("Текущее время")));
    QCOMPARE(h.DatePicker()->date(), QDate(2026, 6, 1));
    // Both buttons copy the harness clock into the pickers and touch no driver property, so the
    // record stays empty.
    QCOMPARE(h.TimePicker()->time(), QTime(12, 0));
    QCOMPARE(h.Record(), QStringList());
}

void TestDateTimePage::currentDateTimeStopsAtTheFirstRefusal_data()
{
    QTest::addColumn<int>("failing");
    QTest::addColumn<QStringList>("calls");
    // -1 marks the row with nothing scripted; there the three calls come in the order date,
    // confirm, time.
    QTest::newRow("none") << -1 << QStringList{"SetDate = 0", "ConfirmDate = 0", "SetTime = 0"};
    // Once a step is refused the rest are skipped: after a failed SetDate neither ConfirmDate nor
    // SetTime is called.
    QTest::newRow("SetDate") << int(M::SetDate) << QStringList{"SetDate = 51"};
    QTest::newRow("ConfirmDate") << int(M::ConfirmDate) << QStringList{"SetDate = 0", "ConfirmDate = 51"};
}

void TestDateTimePage::currentDateTimeStopsAtTheFirstRefusal()
{
    QFETCH(int, failing);
    QFETCH(QStringList, calls);
    TDateTimePage h;
    // The int column is cast back to the method enum, and code 51 is queued once for that method.
    if (failing >= 0)
        h.Script().QueueCodes(TTarvinMethod(failing), {51});
    QVERIFY(h.Press(QStringLiteral("Установить текущие дату и время")));
    QCOMPARE(h.Calls(), calls);
    // A refusal opens no error box and leaves the buttons enabled.
    QVERIFY(h.Boxes().Errors.isEmpty());
    QVERIFY(h.ButtonsEnabled());
}

// Midnight passes between the steps: both date steps send the day it was, the time is the new one.
void TestDateTimePage::currentDateTimeTakesTheDateOnce()
{
    TDateTimePage h;
    int reads = 0;
    // The first read gives 23:59:59 on 31.05.2026 and each later read one second past midnight;
    // the record shows the date taken from the first read and reused for ConfirmDate, and the time
    // from a later read.
    SetNowFunction([&reads] {
        return ++reads == 1 ? QDateTime(QDate(2026, 5, 31), QTime(23, 59, 59))
                            : QDateTime(QDate(2026, 6, 1), QTime(0, 0, 1));
    });
    QVERIFY(h.Press(QStringLiteral("Установить текущие дату и время")));
    // The harness clock is restored before the comparison, so a failing QCOMPARE cannot leave the
    // counting clock to later tests.
    SetNowFunction([] { return TPageHarness::ClockTime(); });
    QCOMPARE(h.Record(), QStringList({"set Date := Date(31.05.2026)", "call SetDate = 0", "set Date := Date(31.05.2026)",
                                      "call ConfirmDate = 0", "set Time := Date(00:00:01)", "call SetTime = 0"}));
}

void TestDateTimePage::labelTicksWithTheComputersClock()
{
    TDateTimePage h;
    auto *label = h.Page()->findChild<QLabel *>(QStringLiteral("lblDateTime"));
    // Until the first timer tick the label still shows its object name as its text.
    QCOMPARE(label->text(), QStringLiteral("lblDateTime"));
    // Within two seconds a tick writes the harness clock, with two spaces between date and time.
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("01.06.2026  12:00:00"), 2000);
}

REGISTER_TEST(TestDateTimePage)

#include "tst_fmuDateTime.moc"
