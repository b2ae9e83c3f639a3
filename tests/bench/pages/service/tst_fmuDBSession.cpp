/*
 * Tests the control-tape page, which asks the driver's receipt database for a shift's documents
 * and then either prints them one by one or lists the receipts' sums in its line memo. Both
 * buttons write the session number, path and serial number, call DBQueryDocumentsInSession and
 * then read document after document; an end code of -41 is followed by ClearResult. The emulator
 * is scripted with failing codes, and the tests inspect the record, the memo and the message
 * boxes. A zero-delay timer presses the stop button so that the click lands inside the running
 * handler.
 */
#include "DBShift.h"
#include "EmulatorFixtures.h"
#include "EmulatorScript.h"
#include "LineMemo.h"
#include "MessageBoxes.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "fmuDBSession.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The three properties each handler writes before its query, in this order; emptyShift replaces
// the first with its own session number.
const QStringList Inputs{"set SessionNumber := 1", "set DBFilePath := \"\"", "set SerialNumber := \"\""};
// What printing one document adds to the record: the print call, then two fed lines.
const QStringList PrintedDocument{"call DBPrintNextDocument = 0", "set StringQuantity := 2", "call FeedDocument = 0"};

struct TDBSessionPage : TPageHarness
{
    TDBSessionPage() : TPageHarness(ServicePageGroups(), QStringLiteral("Контрольная лента")) {}
    // Finds the page's memo by object name; the sums handler writes its listing there.
    TLineMemo *LineMemo() const { return Page()->findChild<TLineMemo *>(QStringLiteral("Memo")); }
};

} // namespace

// The page "Контрольная лента": a shift's control tape printed document by document, or its receipts'
// sums listed.
class TestDBSessionPage : public QObject
{
    Q_OBJECT

private slots:
    void docTypeNames_data();
    void docTypeNames();
    void tapePrintsEachDocumentWithTwoFedLines();
    void emptyShift_data();
    void emptyShift();
    void otherErrorFirstShowsNoMessage_data();
    void otherErrorFirstShowsNoMessage();
    void stoppedTapeStillEnds();
    void sumsListReceiptsOnly();
    void refusedQueryEndsTheHandler();
};

void TestDBSessionPage::docTypeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // Only types 1 to 4 have names; 0 and 5 both map to an empty string.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "ПРИХОД";
    QTest::newRow("2") << 2 << "РАСХОД";
    QTest::newRow("3") << 3 << "ВОЗВРАТ ПРИХОДА";
    QTest::newRow("4") << 4 << "ВОЗВРАТ РАСХОДА";
    QTest::newRow("5") << 5 << "";
}

void TestDBSessionPage::docTypeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(DBDocTypeToStr(type), name);
}

void TestDBSessionPage::tapePrintsEachDocumentWithTwoFedLines()
{
    TDBSessionPage h;
    ArchiveDBShift();
    QVERIFY(h.Press(QStringLiteral("Распечатать контрольную ленту")));
    // The archived shift's three documents are printed and then -41 ends the loop; ClearResult
    // resets the last result, and FinishDocument closes the tape.
    QCOMPARE(h.Record(), (Inputs + QStringList{"call DBQueryDocumentsInSession = 0"} + PrintedDocument + PrintedDocument
                          + PrintedDocument
                          + QStringList{"call DBPrintNextDocument = -41", "call ClearResult = 0",
                                        "call FinishDocument = 0"}));
    QVERIFY(h.Boxes().Messages.isEmpty());
    // A shift with documents brings no message, and the buttons are enabled again after the loop.
    QVERIFY(h.ButtonsEnabled());
}

// A shift with no documents: the driver's end is no error, and only it tells the user so. Shift 0 is
// none: a registration made before the first shift belongs to no shift the database lists.
void TestDBSessionPage::emptyShift_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("registered");  // the storage holds its registration, before any shift
    QTest::newRow("tape") << "Распечатать контрольную ленту" << "call DBPrintNextDocument = -41" << 1 << false;
    QTest::newRow("sums") << "Суммы чеков за смену" << "call DBGetNextDocument = -41" << 1 << false;
    // With registered set, a document is archived before any shift, yet reading shift 0 still ends
    // at once with -41.
    QTest::newRow("tape, shift 0") << "Распечатать контрольную ленту" << "call DBPrintNextDocument = -41" << 0 << true;
    QTest::newRow("sums, shift 0") << "Суммы чеков за смену" << "call DBGetNextDocument = -41" << 0 << true;
}

void TestDBSessionPage::emptyShift()
{
    QFETCH(QString, caption);
    QFETCH(QString, call);
    QFETCH(int, shift);
    QFETCH(bool, registered);
    TDBSessionPage h;
    // Only the shift 0 rows archive anything; the shift 1 rows run against an empty database.
    if (registered)
        ArchiveDocument(*Emulator().DefaultRegister(), TArchivedDocument{0, 1, QDateTime(QDate(2026, 5, 31), QTime(10, 0)),
                                                                        {}, 100, 0, {}, 0, 0, {}});
    h.SetText("edtSessionNumber", QString::number(shift));
    QVERIFY(h.Press(caption));
    // The row's shift number is written first and the rest of Inputs follows; the record ends with
    // ClearResult and contains no FinishDocument.
    QCOMPARE(h.Record(), QStringList{QStringLiteral("set SessionNumber := %1").arg(shift)} + Inputs.mid(1)
                             + QStringList({"call DBQueryDocumentsInSession = 0", call, "call ClearResult = 0"}));
    // The message carries the application's title, and the last result is 0 after ClearResult.
    QCOMPARE(h.Boxes().Messages, QStringList({ApplicationTitle() + QStringLiteral(": Нет найденных документов")}));
    QCOMPARE(h.LastResult(), 0);
}

// A failure of the first read is no empty shift: it stays in the info panel, with no message.
void TestDBSessionPage::otherErrorFirstShowsNoMessage_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("call");
    QTest::newRow("tape") << "Распечатать контрольную ленту" << "call DBPrintNextDocument = -1";
    QTest::newRow("sums") << "Суммы чеков за смену" << "call DBGetNextDocument = -1";
}

void TestDBSessionPage::otherErrorFirstShowsNoMessage()
{
    QFETCH(QString, caption);
    QFETCH(QString, call);
    TDBSessionPage h;
    ArchiveDBShift();
    h.Script().QueueCodes(TTarvinMethod::DBPrintNextDocument, {-1});
    // -1 is queued for both read methods so that one setup serves both rows; only the method the
    // pressed button uses takes its code.
    h.Script().QueueCodes(TTarvinMethod::DBGetNextDocument, {-1});
    QVERIFY(h.Press(caption));
    // The record stops at the failed read, with neither ClearResult nor FinishDocument, and the
    // memo stays empty.
    QCOMPARE(h.Record(), Inputs + QStringList({"call DBQueryDocumentsInSession = 0", call}));
    QVERIFY(h.Boxes().Messages.isEmpty());
    QVERIFY(h.LineMemo()->Lines().isEmpty());
}

// "Прервать" is taken between documents: the tape printed so far is still ended.
void TestDBSessionPage::stoppedTapeStillEnds()
{
    TDBSessionPage h;
    ArchiveDBShift();
    QPushButton *stop = h.Page()->findChild<QPushButton *>(QStringLiteral("btnStopPrintKL"));
    // A zero-delay timer fires only when the event loop runs, so the click is taken while the
    // handler lets events through between documents, here after the first one.
    QTimer::singleShot(0, stop, [stop] { stop->click(); });
    QVERIFY(h.Press(QStringLiteral("Распечатать контрольную ленту")));
    // One document is printed, with no -41 and no ClearResult, yet FinishDocument still ends the
    // tape.
    QCOMPARE(h.Record(), (Inputs + QStringList{"call DBQueryDocumentsInSession = 0"} + PrintedDocument
                          + QStringList{"call FinishDocument = 0"}));
    // The stop button is disabled again once the handler has returned.
    QVERIFY(!stop->isEnabled());
}

// The opening report is counted but has no sums: two receipts' four lines each, and no message.
void TestDBSessionPage::sumsListReceiptsOnly()
{
    TDBSessionPage h;
    ArchiveDBShift();
    // An earlier line is placed in the memo so the test can show that the listing replaces it.
    h.LineMemo()->Append({QStringLiteral("прежнее")});
    QVERIFY(h.Press(QStringLiteral("Суммы чеков за смену")));
    // Each receipt gives four lines: shift and document number, date with document kind and type,
    // total with two decimals, and a blank line; the opening report gives none.
    QCOMPARE(h.LineMemo()->Lines(), QStringList({"СМЕНА 1/ФД 2", "31.05.2026 10:15:30  КАССОВЫЙ ЧЕК/ПРИХОД", "ИТОГ =1234,50", "",
                                    "СМЕНА 1/ФД 3", "31.05.2026 10:16:30  КАССОВЫЙ ЧЕК/РАСХОД", "ИТОГ =20,00", ""}));
    QVERIFY(h.Boxes().Messages.isEmpty());
    QCOMPARE(h.LastResult(), 0);
}

void TestDBSessionPage::refusedQueryEndsTheHandler()
{
    TDBSessionPage h;
    // With this serial number the query itself returns -18, and the handler stops before any read.
    h.SetText("edtSerialNumber", "0000000000000001");
    QVERIFY(h.Press(QStringLiteral("Суммы чеков за смену")));
    QCOMPARE(h.Calls(), QStringList({"DBQueryDocumentsInSession = -18"}));
    QVERIFY(h.Boxes().Messages.isEmpty());
}

REGISTER_TEST(TestDBSessionPage)
#include "tst_fmuDBSession.moc"
