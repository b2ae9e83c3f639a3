/*
 * Tests the receipt-database page by pressing its two find buttons through a page harness on the
 * emulator; most tests first archive a shift with ArchiveDBShift so that document 2 can be found.
 * Each test checks the driver properties written and the calls made, the four output fields the
 * page fills, the memo and, when printing, the register's tape. The assertions read the harness's
 * record, calls, last result and message boxes, so the shift must be archived before the press.
 */
#include "DBShift.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Opens the service page by its caption; Outputs gathers the sign, date-time, shift and sum fields
// in that order, so one comparison covers all four.
struct TDBPage : TPageHarness
{
    TDBPage() : TPageHarness(ServicePageGroups(), QStringLiteral("БД чеков")) {}

    QStringList Outputs() const
    {
        return {Text("edtFiscalSign"), Text("edtDateTime"), Text("edtSessionNumber"), Text("edtSumm")};
    }
};

} // namespace

// The page "БД чеков": a document of the driver's receipt database found, or found and printed.
class TestDBPage : public QObject
{
    Q_OBJECT

private slots:
    void findShowsTheDocument();
    void findAndPrintShowsSignAndTimeOnly();
    void failedFindLeavesTheOutputsEmpty();
    void numberThatIsNoIntegerEndsTheHandler();
};

void TestDBPage::findShowsTheDocument()
{
    TDBPage h;
    ArchiveDBShift();
    h.SetText("edtDocumentNumber", "2");
    QVERIFY(h.Press(QStringLiteral("Найти документ")));
    // Every input property is written before the call, and the empty path and serial number fields
    // are sent as empty strings.
    QCOMPARE(h.Record(), QStringList({"set DocumentNumber := 2", "set DBFilePath := \"\"", "set SerialNumber := \"\"",
                                      "call DBFindDocument = 0"}));
    // The sum is shown with a comma as decimal separator; the memo gets the document's text while
    // the fields get its values.
    QCOMPARE(h.Outputs(), QStringList({"3000000001", "31.05.2026 10:15:30", "1", "1234,5"}));
    QCOMPARE(h.Memo(), QStringList({"КАССОВЫЙ ЧЕК", "НОМЕР ФН: 9999078900012345", "НОМЕР ФД: 2",
                                    "ДАТА, ВРЕМЯ: 31.05.2026 10:15", "ФПД: 3000000001"}));
}

void TestDBPage::findAndPrintShowsSignAndTimeOnly()
{
    TDBPage h;
    ArchiveDBShift();
    h.SetText("edtDocumentNumber", "2");
    QVERIFY(h.Press(QStringLiteral("Найти и распечатать документ")));
    // Printing makes a single call, fills only the sign and time fields and leaves the memo empty;
    // the document goes to the register's tape instead.
    QCOMPARE(h.Calls(), QStringList({"DBPrintDocument = 0"}));
    QCOMPARE(h.Outputs(), QStringList({"3000000001", "31.05.2026 10:15:30", "", ""}));
    QVERIFY(h.Memo().isEmpty());
    QVERIFY(Emulator().DefaultRegister()->Tape().Text().contains(QStringLiteral("НОМЕР ФД: 2")));
}

// A document not in the database, and a folder that does not exist: what the last find showed goes,
// and the code is for the info panel only.
void TestDBPage::failedFindLeavesTheOutputsEmpty()
{
    TDBPage h;
    ArchiveDBShift();
    h.SetText("edtDocumentNumber", "2");
    QVERIFY(h.Press(QStringLiteral("Найти документ")));
    h.SetText("edtDocumentNumber", "7");
    QVERIFY(h.Press(QStringLiteral("Найти документ")));
    // Document 7 is not in the archived shift: the code -41 is left for the info panel, and the
    // fields shown by the earlier find of document 2 are cleared.
    QCOMPARE(h.LastResult(), -41);
    QCOMPARE(h.Outputs(), QStringList({"", "", "", ""}));
    h.SetText("edtDocumentNumber", "2");
    h.SetText("edtDBFilePath", "/nonexistent/db");
    QVERIFY(h.Press(QStringLiteral("Найти и распечатать документ")));
    // The missing folder gives -18, and as with -41 no error box appears.
    QCOMPARE(h.LastResult(), -18);
    QCOMPARE(h.Outputs(), QStringList({"", "", "", ""}));
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestDBPage::numberThatIsNoIntegerEndsTheHandler()
{
    TDBPage h;
    // "2a" fails the integer conversion before any property is set, so nothing reaches the driver
    // and a single error box is shown.
    h.SetText("edtDocumentNumber", "2a");
    QVERIFY(h.Press(QStringLiteral("Найти документ")));
    QVERIFY(h.Calls().isEmpty());
    QCOMPARE(h.Boxes().Errors.size(), 1);
}

REGISTER_TEST(TestDBPage)
#include "tst_fmuDB.moc"
