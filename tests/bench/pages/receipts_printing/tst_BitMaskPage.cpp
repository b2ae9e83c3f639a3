/*
 * Exercises the two bit-mask pages of the receipts-printing folder against the emulator's default
 * register. Each page shows a 4-byte mask from table 17, row 1 as a number in edtValue, with one
 * check box per bit. Helpers write and read that field directly, so a test can seed the register,
 * press the page's buttons, and compare the recorded calls, the text and the boxes. Setting the
 * value and clicking a box are tested separately, and so is a read the register refuses. Box
 * states are also carried through a QSettings ini file between two page instances.
 */
#include "BitMaskPage.h"
#include "EmulatedRegister.h"
#include "Emulator.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "untUtil.h"

#include <QCheckBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

void SetMask(int field, quint32 mask)
{
    // The mask travels as a signed 32-bit integer, so a mask with bit 31 set is stored as a
    // negative number. The write must return 0.
    QCOMPARE(Emulator().DefaultRegister()->Tables().Write(17, 1, field, OleVariant(qint32(mask))), 0);
}

quint32 Mask(int field)
{
    OleVariant value;
    Emulator().DefaultRegister()->Tables().Read(17, 1, field, value);
    qint32 number = 0;
    // The signed integer is reinterpreted as unsigned, so bit 31 comes back as 0x80000000.
    value.ToInteger(number);
    return quint32(number);
}

bool Checked(const TPageHarness &h, const QString &box)
{
    return h.Page()->findChild<QCheckBox *>(box)->isChecked();
}

} // namespace

// The pages "Печать реквизитов" and "Минимизация ЭФ": a 4-byte mask of table 17, row 1, a box a bit.
class TestBitMaskPages : public QObject
{
    Q_OBJECT

private slots:
    void readClickWrite_data();
    void readClickWrite();
    void settingTheValueRunsNoClickHandler();
    void aFailedReadChangesNothing();
    void storedBoxesShowTheirValue_data();
    void storedBoxesShowTheirValue();
};

void TestBitMaskPages::readClickWrite_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("field");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<QString>("checkedBox");
    QTest::addColumn<QString>("clickedBox");
    QTest::addColumn<quint32>("written");
    // Bits 20 and 31 have no box: shown as read, written as 0.
    QTest::newRow("Печать реквизитов") << "Печать реквизитов" << 12 << quint32(0x80100001u) << "chkAttribute0"
                                       << "chkAttribute18" << quint32(0x40001u);
    // Bits 6 and 13 have no box; bits 4 and 12 are independent boxes.
    QTest::newRow("Минимизация ЭФ") << "Минимизация ЭФ" << 28 << quint32(0x3050u) << "chkBit12" << "chkBit0"
                                    << quint32(0x1011u);
}

void TestBitMaskPages::readClickWrite()
{
    QFETCH(QString, caption);
    QFETCH(int, field);
    QFETCH(quint32, stored);
    QFETCH(QString, checkedBox);
    QFETCH(QString, clickedBox);
    QFETCH(quint32, written);
    TPageHarness h(ReceiptsPrintingPageGroups(), caption);
    SetMask(field, stored);
    QVERIFY(h.Press(QStringLiteral("Прочитать")));
    // The read sets the row before the table, while the write below sets the table first.
    QCOMPARE(h.Record(), QStringList({"set RowNumber := 1", "set TableNumber := 17",
                                      "set FieldNumber := " + QString::number(field), "call ReadTable = 0"}));
    // Before any click, the field shows the stored number unchanged, including bits that have no
    // box.
    QCOMPARE(h.Text(QStringLiteral("edtValue")), QString::number(stored));
    QVERIFY(Checked(h, checkedBox));
    QVERIFY(!Checked(h, clickedBox));

    h.Page()->findChild<QCheckBox *>(clickedBox)->click();
    // A click replaces the field with the mask of the boxes alone.
    QCOMPARE(h.Text(QStringLiteral("edtValue")), QString::number(written));
    QVERIFY(h.Press(QStringLiteral("Записать")));
    QCOMPARE(h.Record(), QStringList({"set TableNumber := 17", "set RowNumber := 1",
                                      "set FieldNumber := " + QString::number(field),
                                      "set ValueOfFieldInteger := " + QString::number(qint32(written)),
                                      "call WriteTable = 0"}));
    QCOMPARE(Mask(field), written);
}

void TestBitMaskPages::settingTheValueRunsNoClickHandler()
{
    TPageHarness h(ReceiptsPrintingPageGroups(), QStringLiteral("Минимизация ЭФ"));
    auto *page = qobject_cast<TBitMaskPage *>(h.Page());
    page->SetValue(0xFFFFFFFFu);
    // A handler run would have put the boxes' own mask in its place.
    QCOMPARE(h.Text(QStringLiteral("edtValue")), QStringLiteral("4294967295"));
    QVERIFY(Checked(h, QStringLiteral("chkBit11")));
    // GetValue is built from the boxes: 0x1C3F is bits 0–5 and 10–12, the bits this page has boxes
    // for.
    QCOMPARE(page->GetValue(), 0x1C3Fu);
}

void TestBitMaskPages::aFailedReadChangesNothing()
{
    TPageHarness h(ReceiptsPrintingPageGroups(), QStringLiteral("Печать реквизитов"));
    SetMask(12, 0xFFu);
    // Box 9 alone makes the field read 512 before the failed read.
    h.Page()->findChild<QCheckBox *>(QStringLiteral("chkAttribute9"))->click();
    // The emulator answers the next ReadTable with code 93, so the read fails.
    h.Script().QueueCodes(TTarvinMethod::ReadTable, {93});
    QVERIFY(h.Press(QStringLiteral("Прочитать")));
    QCOMPARE(h.LastResult(), 93);
    QCOMPARE(h.Text(QStringLiteral("edtValue")), QStringLiteral("512"));
    QVERIFY(Checked(h, QStringLiteral("chkAttribute9")));
    // Bit 0 is set in the register's 0xFF but its box stays clear, so nothing from the failed read
    // reached the page. The empty error list shows the page raised no message box either.
    QVERIFY(!Checked(h, QStringLiteral("chkAttribute0")));
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestBitMaskPages::storedBoxesShowTheirValue_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("field");
    QTest::addColumn<quint32>("value");
    QTest::newRow("Печать реквизитов") << "Печать реквизитов" << QStringList({"chkAttribute0", "chkAttribute18"})
                                       << 12 << quint32(0x40001u);
    QTest::newRow("Минимизация ЭФ") << "Минимизация ЭФ" << QStringList({"chkBit4", "chkBit12"}) << 28
                                    << quint32(0x1010u);
}

// Ticked, stored, the page made anew and loaded as at the bench's next start: the value field shows
// the loaded boxes' mask, and that is what is written.
void TestBitMaskPages::storedBoxesShowTheirValue()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, boxes);
    QFETCH(int, field);
    QFETCH(quint32, value);
    // The ini file lives in a temporary folder, so nothing is left behind after the test.
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("Param.ini")), QSettings::IniFormat);
    {
        TPageHarness ticked(ReceiptsPrintingPageGroups(), caption);
        for (const QString &box : boxes)
            ticked.Page()->findChild<QCheckBox *>(box)->click();
        SaveControlParams(ticked.Page()->objectName(), ticked.Page(), settings);
    }
    TPageHarness h(ReceiptsPrintingPageGroups(), caption);
    LoadControlParams(h.Page()->objectName(), h.Page(), settings);
    for (const QString &box : boxes)
        QVERIFY(Checked(h, box));
    // 0x40001 is bits 0 and 18; 0x1010 is bits 4 and 12.
    QCOMPARE(h.Text(QStringLiteral("edtValue")), QString::number(value));
    QVERIFY(h.Press(QStringLiteral("Записать")));
    QCOMPARE(Mask(field), value);
}

REGISTER_TEST(TestBitMaskPages)

#include "tst_BitMaskPage.moc"
