/*
 * Tests the page that lists every operation register into its memo under a three-line caption.
 * Each register is read with GetOperationReg, followed by ReadModelParamValue for model parameter
 * 71. TWorkTotalizerPage opens the page and gives access to its "Прервать" button. The tests queue
 * answer codes to see how the list ends, compare the totals of paired registers on two model
 * profiles, and stop the list before it starts. Each test checks the calls or the memo lines, and
 * that the buttons are enabled again afterwards.
 */
#include "EmulatedRegister.h"
#include "Emulator.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct TWorkTotalizerPage : TPageHarness
{
    TWorkTotalizerPage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Операционные регистры")) {}
    QPushButton *Stop() const { return Button(QStringLiteral("Прервать")); }
};

// Every memo starts with these three lines: an empty one, the heading and a rule.
const QStringList Caption = {"", " ОПЕРАЦИОННЫЕ РЕГИСТРЫ:", " ------------------------------------------------------"};

} // namespace

// The page "Операционные регистры": every operation register, the paired halves with their total.
class TestWorkTotalizerPage : public QObject
{
    Q_OBJECT

private slots:
    void endings_data();
    void endings();
    void pairsShowTheirTotal_data();
    void pairsShowTheirTotal();
    void stopEndsTheListWithItsLine();
};

void TestWorkTotalizerPage::endings_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("memo");
    QTest::addColumn<QStringList>("calls");
    // Register 0's line holds its number, its name and its value, with the value in a fixed
    // column.
    const QString register0 = "   0.Операционный регистр 0                             : 0";
    const int operationReg = int(TTarvinMethod::GetOperationReg);
    // Codes are queued in order for the named method. GetOperationReg answers 0, 0, then 51 on
    // register 2, which ends the list without a line of its own.
    QTest::newRow("51: no more registers, no line")
        << operationReg << QList<int>{0, 0, 51}
        << Caption + QStringList{register0, "   1.Операционный регистр 1                             : 0"}
        << QStringList{"GetOperationReg = 0", "ReadModelParamValue = 0", "GetOperationReg = 0", "ReadModelParamValue = 0",
                       "GetOperationReg = 51"};
    // Any other code ends the list with a line giving the code and its message.
    QTest::newRow("another failure is written")
        << operationReg << QList<int>{0, 80}
        << Caption + QStringList{register0, "<Прервано в результате ошибки: 80 Идет печать предыдущей команды>"}
        << QStringList{"GetOperationReg = 0", "ReadModelParamValue = 0", "GetOperationReg = 80"};
    // Here the codes are queued for ReadModelParamValue: its second answer, 80, ends the list
    // after register 0's line with "Operation aborted".
    QTest::newRow("model parameter 71 unread")
        << int(TTarvinMethod::ReadModelParamValue) << QList<int>{0, 80}
        << Caption + QStringList{register0, "Operation aborted"}
        << QStringList{"GetOperationReg = 0", "ReadModelParamValue = 0", "GetOperationReg = 0", "ReadModelParamValue = 80"};
}

void TestWorkTotalizerPage::endings()
{
    QFETCH(int, method);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, memo);
    QFETCH(QStringList, calls);
    TWorkTotalizerPage h;
    h.Script().QueueCodes(TTarvinMethod(method), answers);
    QVERIFY(h.Press(QStringLiteral("Прочитать все")));
    QCOMPARE(h.Calls(), calls);
    QCOMPARE(h.Memo(), memo);
    // Each register is read as: set the number, call GetOperationReg, set parameter 71, call
    // ReadModelParamValue.
    QCOMPARE(h.Record().mid(0, 4), QStringList({"set RegisterNumber := 0", "call GetOperationReg = 0",
                                                "set ModelParamNumber := 71", "call ReadModelParamValue = 0"}));
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// The same registers on a fiscal storage's model and on a fiscal memory's, where the last two pairs
// begin one register earlier.
void TestWorkTotalizerPage::pairsShowTheirTotal_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("lines");  // of the registers 185, 186 and 195 to 199
    QTest::newRow("fiscal storage")
        << "fs-net"
        << QStringList{" 185.Операционный регистр 185                           : 2",
                       " 186.Операционный регистр 186                           : 1 (Total: 65538)",
                       " 195.Операционный регистр 195                           : 65535",
                       " 196.Операционный регистр 196                           : 3",
                       " 197.Операционный регистр 197                           : 98304 (Total: -2147483645)",
                       " 198.Операционный регистр 198                           : 65540",
                       " 199.Операционный регистр 199                           : 0 (Total: 4)"};
    // On fm the later pairs start one register earlier: 196 over 195 gives 3·65536 + 65535 =
    // 262143, and 198 over 197 gives 4·65536 + 32768 = 294912.
    QTest::newRow("fiscal memory")
        << "fm"
        << QStringList{" 185.Операционный регистр 185                           : 2",
                       " 186.Операционный регистр 186                           : 1 (Total: 65538)",
                       " 195.Операционный регистр 195                           : 65535",
                       " 196.Операционный регистр 196                           : 3 (Total: 262143)",
                       " 197.Операционный регистр 197                           : 98304",
                       " 198.Операционный регистр 198                           : 65540 (Total: 294912)",
                       " 199.Операционный регистр 199                           : 0"};
}

void TestWorkTotalizerPage::pairsShowTheirTotal()
{
    QFETCH(QString, model);
    QFETCH(QStringList, lines);
    TWorkTotalizerPage h;
    // The profile is loaded before the registers are filled, and they are written to the default
    // register as it is after the reset.
    Emulator().Reset(ModelProfile(model));
    QMap<int, int> &registers = Emulator().DefaultRegister()->State().OperationRegisters;
    // Only the low 16 bits of each half count: 197's high bit makes a negative total.
    const std::pair<int, int> contents[] = {{185, 2}, {186, 1}, {195, 0xFFFF}, {196, 3}, {197, 0x18000}, {198, 0x10004}};
    for (const auto &[number, content] : contents)
        registers[number] = content;
    QVERIFY(h.Press(QStringLiteral("Прочитать все")));
    const QStringList memo = h.Memo();
    // There is one line per register, 0 to 255, after the caption, so register n sits at
    // Caption.size() + n.
    QCOMPARE(memo.size(), Caption.size() + 256);
    QCOMPARE(memo.mid(Caption.size() + 185, 2) + memo.mid(Caption.size() + 195, 5), lines);
}

// "Прервать" is taken as the list lets the window's messages run, before the first register.
void TestWorkTotalizerPage::stopEndsTheListWithItsLine()
{
    TWorkTotalizerPage h;
    // The zero-delay click runs as soon as the press lets events through.
    QTimer::singleShot(0, h.Stop(), &QPushButton::click);
    QVERIFY(h.Press(QStringLiteral("Прочитать все")));
    QCOMPARE(h.Calls(), QStringList());
    QCOMPARE(h.Memo(), Caption + QStringList{"<Прервано пользователем>"});
    // The stop button is left disabled once the list has ended.
    QVERIFY(!h.Stop()->isEnabled());
    QVERIFY(h.ButtonsEnabled());
}

REGISTER_TEST(TestWorkTotalizerPage)

#include "tst_fmuWorkTotalizer.moc"
