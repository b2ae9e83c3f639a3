/*
 * Tests for one-button commands on the "Клише", "Реквизиты", "Операции" and "Буфер" pages. Each
 * row sets fields, presses a caption, and checks the properties and the driver method recorded,
 * with the results stripped. SetFields sets a check box, memo or other widget by object name.
 * EnabledButtons takes a snapshot before the press that is compared after it, so a command must
 * leave the page's buttons as it found them. Further tests queue refusals in the emulator's script
 * to check the title's document number and the run over all 256 attribute numbers.
 */
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fields as "name=value": a check box takes 1 or 0, a memo its text, anything else what the harness sets.
void SetFields(TPageHarness &h, const QStringList &fields)
{
    for (const QString &field : fields) {
        // As in TBarcodePage::Set, the value is everything after the first "=", so a memo's text
        // may hold "=", quotes and newlines.
        const QString name = field.section(u'=', 0, 0);
        const QString value = field.section(u'=', 1);
        // Check boxes are tried first, then plain-text memos, and any other name falls to the
        // harness.
        if (auto *box = h.Page()->findChild<QCheckBox *>(name))
            box->setChecked(value == QLatin1String("1"));
        else if (auto *memo = h.Page()->findChild<QPlainTextEdit *>(name))
            memo->setPlainText(value);
        else
            h.SetText(name, value);
    }
}

// The object names of the page's enabled buttons, in findChildren order, so two snapshots of the
// same page compare item by item.
QStringList EnabledButtons(const TPageHarness &h)
{
    QStringList names;
    for (QPushButton *button : h.Page()->findChildren<QPushButton *>())
        if (button->isEnabled())
            names << button->objectName();
    return names;
}

TPageHarness Page(const QString &caption)
{
    return TPageHarness(ReceiptsPrintingPageGroups(), caption);
}

} // namespace

// The pages "Клише", "Реквизиты" and "Операции", and the buffer's clearing: a button, its properties,
// one driver method.
class TestPrintCommandPages : public QObject
{
    Q_OBJECT

private slots:
    void singleCallButtons_data();
    void singleCallButtons();
    void titleShowsTheOpenDocumentNumberOnlyOnSuccess_data();
    void titleShowsTheOpenDocumentNumberOnlyOnSuccess();
    void everyAttributeNumberIsTriedEvenWhenAllFail();
};

void TestPrintCommandPages::singleCallButtons_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("record");
    // A negative document number is sent as it stands.
    QTest::newRow("title") << "Клише" << QStringList{"seDocumentNumber=-7", "edtDocumentName=Акт сверки"}
                           << "Печать заголовка"
                           << QStringList{"set DocumentNumber := -7", "set DocumentName := \"Акт сверки\"",
                                          "call PrintDocumentTitle"};
    QTest::newRow("cliche") << "Клише" << QStringList{} << "Печать клише" << QStringList{"call PrintCliche"};
    QTest::newRow("trailer") << "Клише" << QStringList{} << "Печать рекламного текста" << QStringList{"call PrintTrailer"};
    QTest::newRow("end with trailer") << "Клише" << QStringList{} << "Конец документа"
                                      << QStringList{"set FinishDocumentMode := 1", "call FinishDocument"};
    QTest::newRow("end without trailer") << "Клише" << QStringList{"chkFinishDocumentMode=0"} << "Конец документа"
                                         << QStringList{"set FinishDocumentMode := 0", "call FinishDocument"};
    // The memo's quotes and newline are sent as typed inside the surrounding quotes.
    QTest::newRow("attribute") << "Реквизиты" << QStringList{"seAttributeNumber=255", "memAttribute=ООО \"Ромашка\"\nИНН 1"}
                               << "Печать реквизита"
                               << QStringList{"set AttributeNumber := 255",
                                              "set AttributeValue := \"ООО \"Ромашка\"\nИНН 1\"", "call PrintAttribute"};
    // With nothing set, the page sends attribute number 1 and the value "test1".
    QTest::newRow("attribute by default") << "Реквизиты" << QStringList{} << "Печать реквизита"
                                          << QStringList{"set AttributeNumber := 1", "set AttributeValue := \"test1\"",
                                                         "call PrintAttribute"};
    QTest::newRow("clear the buffer") << "Буфер" << QStringList{} << "Очистить буфер печати"
                                      << QStringList{"call ClearPrintBuffer"};
    // The feed defaults are 15 lines on both the receipt and journal ribbons, not the slip.
    QTest::newRow("feed by default") << "Операции" << QStringList{} << "Продвинуть документ"
                                     << QStringList{"set UseReceiptRibbon := True", "set UseJournalRibbon := True",
                                                    "set UseSlipDocument := False", "set StringQuantity := 15",
                                                    "call FeedDocument"};
    QTest::newRow("feed the slip") << "Операции"
                                   << QStringList{"chbUseReceiptRibbon2=0", "chbUseJournalRibbon2=0",
                                                  "chkUseSlipDocument=1", "seStringQuantity=3"}
                                   << "Продвинуть документ"
                                   << QStringList{"set UseReceiptRibbon := False", "set UseJournalRibbon := False",
                                                  "set UseSlipDocument := True", "set StringQuantity := 3",
                                                  "call FeedDocument"};
    QTest::newRow("test run") << "Операции" << QStringList{"sePeriod=99"} << "Начать"
                              << QStringList{"set RunningPeriod := 99", "call Test"};
    QTest::newRow("interrupt the test run") << "Операции" << QStringList{} << "Прервать" << QStringList{"call InterruptTest"};
    // A full cut is the page's default and is sent as CutType False; "неполная" sends True.
    QTest::newRow("full cut") << "Операции" << QStringList{} << "Отрезать чек"
                              << QStringList{"set CutType := False", "call CutCheck"};
    QTest::newRow("partial cut") << "Операции" << QStringList{"cbCutType=неполная"} << "Отрезать чек"
                                 << QStringList{"set CutType := True", "call CutCheck"};
    QTest::newRow("continue") << "Операции" << QStringList{} << "Продолжить печать" << QStringList{"call ContinuePrint"};
    // The journal operation is sent by its combo index: 0 by default, 1 for "Очистка".
    QTest::newRow("journal print") << "Операции" << QStringList{} << "Операция с контрольной лентой"
                                   << QStringList{"set OperationType := 0", "call JournalOperation"};
    QTest::newRow("journal clear") << "Операции" << QStringList{"cbJrnOperationType=Очистка"}
                                   << "Операция с контрольной лентой"
                                   << QStringList{"set OperationType := 1", "call JournalOperation"};
}

// Whatever the register answers: the buttons are as they were and no error box shows.
void TestPrintCommandPages::singleCallButtons()
{
    QFETCH(QString, page);
    QFETCH(QStringList, fields);
    QFETCH(QString, caption);
    QFETCH(QStringList, record);
    TPageHarness h = Page(page);
    SetFields(h, fields);
    // Taken before the press so it can be compared with the buttons afterwards.
    const QStringList enabled = EnabledButtons(h);
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Record(TPageHarness::TResults::Without), record);
    QCOMPARE(EnabledButtons(h), enabled);
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestPrintCommandPages::titleShowsTheOpenDocumentNumberOnlyOnSuccess_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("printed") << 0;
    QTest::newRow("refused") << 88;
}

void TestPrintCommandPages::titleShowsTheOpenDocumentNumberOnlyOnSuccess()
{
    QFETCH(int, answer);
    TPageHarness h = Page(QStringLiteral("Клише"));
    h.SetText(QStringLiteral("edtOpenDocumentNumber"), QStringLiteral("прежний"));
    // Only a refusal is queued; the "printed" row leaves the register's own answer, which the row
    // expects to be 0.
    if (answer != 0)
        h.Script().QueueResults(TTarvinMethod::PrintDocumentTitle, {{answer, {}}});
    QVERIFY(h.Press(QStringLiteral("Печать заголовка")));
    QCOMPARE(h.LastResult(), answer);
    // On success, the field shows the driver's open document number. On refusal, the field is
    // emptied rather than left at "прежний".
    const QString shown = answer == 0 ? QString::number(Driver().OpenDocumentNumber()) : QString();
    QCOMPARE(h.Text(QStringLiteral("edtOpenDocumentNumber")), shown);
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestPrintCommandPages::everyAttributeNumberIsTriedEvenWhenAllFail()
{
    TPageHarness h = Page(QStringLiteral("Реквизиты"));
    // 256 refusals with code 88 are queued, one for each attribute number tried.
    h.Script().QueueResults(TTarvinMethod::PrintAttribute, QList<TEmulatorScript::TResult>(256, {88, {}}));
    QVERIFY(h.Press(QStringLiteral("Печать реквизитов")));
    const QStringList record = h.Record();
    // Each attribute number records three entries (number, value, call), so 256 numbers give 768.
    QCOMPARE(record.size(), 3 * 256);
    // The run goes from number 0 up to 255, each sent with a single space as its value, and a
    // refusal does not stop it.
    QCOMPARE(record.mid(0, 3), QStringList({"set AttributeNumber := 0", "set AttributeValue := \" \"", "call PrintAttribute = 88"}));
    QCOMPARE(record.mid(3 * 255), QStringList({"set AttributeNumber := 255", "set AttributeValue := \" \"", "call PrintAttribute = 88"}));
    QCOMPARE(h.Calls(), QStringList(256, QStringLiteral("PrintAttribute = 88")));
    // After 256 refusals, the buttons are enabled again and no error box is shown.
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

REGISTER_TEST(TestPrintCommandPages)
#include "tst_fmuPrintCommands.moc"
