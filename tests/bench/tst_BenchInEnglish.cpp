/*
 * Checks the bench's pages while TEnglishMode is in force. Each test makes a TEnglishMode first
 * and then a harness on one page of BenchPageGroups. It presses a button or reads a list, and
 * compares the English texts the page writes to the memo, shows in a list or raises as an error
 * box.
 */
#include "BenchPages.h"
#include "DriverHold.h"
#include "EnglishMode.h"
#include "PageHarness.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QComboBox>
#include <QTest>

namespace {

// Collects every item's text in index order; a combo box with no items gives an empty list.
QStringList Items(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// The bench in English: what the pages write from their tables of texts and helpers, and the messages
// the program words itself, are English too. The forms' own captions and what the register holds (a
// table's name) stay as they are.
class TestBenchInEnglish : public QObject
{
    Q_OBJECT

private slots:
    void markingTypesOfTheItemCode();
    void tableAndFieldStructure_data();
    void tableAndFieldStructure();
    void printoutListenerRefusesAPort();
    void testReceiptsRefuseACycleOfNothing();
    void printServerKeepsABusyDriver();
};

void TestBenchInEnglish::markingTypesOfTheItemCode()
{
    TEnglishMode english;
    TPageHarness h(BenchPageGroups(), QStringLiteral("КТ"));
    // Each marking type's English text keeps its numeric code in parentheses after the name.
    QCOMPARE(Items(h.Page()->findChild<QComboBox *>(QStringLiteral("cbMarkingType"))),
             QStringList({"Unrecognised code (0)", "EAN-8, UPC-E code (17672)", "EAN-13, UPC-A code (17677)",
                          "ITF-14 code (18702)", "GS1 Data Matrix code (17485)", "Fur product code (21062)",
                          "EGAIS 2.0 PDF14 code (50452)", "EGAIS 3.0 Data Matrix code (50462)"}));
}

void TestBenchInEnglish::tableAndFieldStructure_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("memo");
    // Table 17, field 12 and value 0 are typed for every row; the three buttons print the same
    // structure, and writing the table indents some lines by four spaces.
    QTest::newRow("table") << "Получить структуру таблицы"
                           << "Table name: Региональные настройки\nNumber of rows: 1\nNumber of fields: 66";
    QTest::newRow("field") << "Получить структуру поля"
                           << "Field name: Печать реквизитов\nField type: number\nField size: 4\nMin. value: 0\n"
                              "Max. value: 4294967295";
    QTest::newRow("written field") << "Записать таблицу"
                                   << "Field structure:\n    Field name: Печать реквизитов\nField type: number\n"
                                      "    Field size: 4\nMin. value: 0\nMax. value: 4294967295";
}

void TestBenchInEnglish::tableAndFieldStructure()
{
    QFETCH(QString, button);
    TEnglishMode english;
    TPageHarness h(BenchPageGroups(), QStringLiteral("Таблицы"));
    h.SetText(QStringLiteral("seTableNumber"), QStringLiteral("17"));
    h.SetText(QStringLiteral("seFieldNumber"), QStringLiteral("12"));
    h.SetText(QStringLiteral("edtValue"), QStringLiteral("0"));
    QVERIFY(h.Press(button));
    // QTEST compares against the row's "memo" column by name, so the one test body serves all
    // three buttons.
    QTEST(h.MemoText(), "memo");
}

void TestBenchInEnglish::printoutListenerRefusesAPort()
{
    TEnglishMode english;
    TPageHarness h(BenchPageGroups(), QStringLiteral("Tolvane"));
    // A port number containing a letter is refused on the press, and the message quotes the text
    // exactly as typed.
    h.SetText(QStringLiteral("edtPort"), QStringLiteral("4000a"));
    QVERIFY(h.Press(QStringLiteral("Открыть порт")));
    QCOMPARE(h.Boxes().Errors, QStringList{"Wrong port number: \"4000a\""});
}

// The field is named by its caption, which stays as the form shows it.
void TestBenchInEnglish::testReceiptsRefuseACycleOfNothing()
{
    TEnglishMode english;
    TPageHarness h(BenchPageGroups(), QStringLiteral("Тестовые чеки"));
    // Choosing to cycle the department with no values to cycle through is refused when "Начать" is
    // pressed.
    h.SetText(QStringLiteral("cbDepartmentApplyType"), QStringLiteral("Перебирать до"));
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QCOMPARE(h.Boxes().Errors, QStringList{"No values to cycle through in the field \"Отдел\""});
}

void TestBenchInEnglish::printServerKeepsABusyDriver()
{
    TEnglishMode english;
    TPageHarness h(BenchPageGroups(), QStringLiteral("Сервер печати"));
    // Driver() makes sure a driver exists, and DriverHold then lets another page, looping, join it
    // with an empty action, so the driver counts as busy until Leave.
    Driver();
    TPage looping;
    DriverHold().Join(&looping, [] {});
    // The press runs while looping still holds the driver; Leave comes only afterwards, so the
    // error boxes are compared once the hold has been released.
    QVERIFY(h.Press(QStringLiteral("Удалить драйвер")));
    DriverHold().Leave(&looping);
    QCOMPARE(h.Boxes().Errors,
             QStringList{"The driver is busy: stop the operation on the other page, then delete the driver."});
}

REGISTER_TEST(TestBenchInEnglish)
#include "tst_BenchInEnglish.moc"
