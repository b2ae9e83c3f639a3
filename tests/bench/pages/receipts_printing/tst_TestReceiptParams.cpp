/*
 * Checks the receipt generators' small helper routines against fixed tables. The routines are
 * called while the rows are built, so each row carries the expected value and the actual one, and
 * the test slot only compares them.
 */
#include "TestReceiptParams.h"
#include "TestRegistry.h"

#include <QTest>

// The generators' small routines.
class TestTestReceiptParams : public QObject
{
    Q_OBJECT

private slots:
    void routines_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("got");
        // GetCycleValue(n, 3) runs through 1, 2, 3 and starts over at 1 after every third n.
        const int cycle[] = {1, 2, 3, 1, 2, 3, 1};
        for (int n = 1; n <= 7; ++n)
            QTest::addRow("cycle %d over 3", n) << cycle[n - 1] << GetCycleValue(n, 3);
        QTest::newRow("income") << 0 << CheckTypeToOldType(1);
        QTest::newRow("return of income") << 2 << CheckTypeToOldType(2);
        QTest::newRow("expense") << 1 << CheckTypeToOldType(3);
        QTest::newRow("return of expense") << 3 << CheckTypeToOldType(4);
        // An unknown receipt type maps to 0, the same as income.
        QTest::newRow("no receipt type") << 0 << CheckTypeToOldType(9);
        // SetSNO(n) is 1 shifted left by n - 1, which gives taxation systems 1 to 6 the masks 1 to
        // 32.
        const int masks[] = {1, 2, 4, 8, 16, 32};
        for (int n = 1; n <= 6; ++n)
            QTest::addRow("taxation system %d", n) << masks[n - 1] << SetSNO(n);
    }
    void routines()
    {
        QFETCH(int, value);
        QFETCH(int, got);
        QCOMPARE(got, value);
    }
};

REGISTER_TEST(TestTestReceiptParams)

#include "tst_TestReceiptParams.moc"
