/*
 * Drives the Команда page through TPageHarness and checks its raw exchange, its scan over the
 * one-byte command codes and its ping against the emulated register. TCommandPage adds Sent, which
 * pulls the sent bytes out of the recorded writes. This lets the scan test pair each sent code
 * with the result of its call.
 */
#include "Emulator.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QTest>

namespace {

struct TCommandPage : TPageHarness
{
    TCommandPage() : TPageHarness(ServicePageGroups(), QStringLiteral("Команда")) {}

    // The command bytes each exchange of the last press sent.
    QStringList Sent() const
    {
        // Takes the text after " := " and drops the quotes: set TransferBytes := "0A" gives 0A.
        QStringList sent;
        for (const QString &line : Record())
            if (line.startsWith(QLatin1String("set TransferBytes := ")))
                sent << line.section(QStringLiteral(" := "), 1).remove(u'"');
        return sent;
    }
};

} // namespace

// The page "Команда": raw commands, the scan for unsupported codes, the ping.
class TestCommandPage : public QObject
{
    Q_OBJECT

private slots:
    void sendShowsTheAnswerWhateverTheResult();
    void scanListsTheModelsGapsAndNeverSends16h();
    void linkErrorEndsTheScanWithItsCode();
    void failedPingKeepsItsFields();
};

void TestCommandPage::sendShowsTheAnswerWhateverTheResult()
{
    TCommandPage h;
    QCOMPARE(h.Text("edtTxData"), QStringLiteral("10 1E 00 00 00"));
    QVERIFY(h.Press(QStringLiteral("Передать")));
    // Binary conversion is switched on before the bytes are written and exchanged.
    QCOMPARE(h.Record(TPageHarness::TResults::Without).mid(0, 3),
             QStringList({"set BinaryConversion := 1", "set TransferBytes := \"10 1E 00 00 00\"", "call ExchangeBytes"}));
    QCOMPARE(h.LastResult(), 0);
    QVERIFY(!h.Text("edtRxData").isEmpty());
    // A text the driver cannot convert: whatever it holds afterwards is shown.
    h.SetText(QStringLiteral("edtTxData"), QStringLiteral("zz"));
    QVERIFY(h.Press(QStringLiteral("Передать")));
    QVERIFY(h.LastResult() != 0);
    QCOMPARE(h.Text("edtRxData"), Driver().TransferBytes());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// Each code alone, in order, 16h skipped; 55 lists the code.
void TestCommandPage::scanListsTheModelsGapsAndNeverSends16h()
{
    TCommandPage h;
    QVERIFY(h.Press(QStringLiteral("Список неподдерживаемых команд")));
    const QStringList sent = h.Sent();
    // The 256 codes less 16h give 255 exchanges.
    QCOMPARE(sent.size(), 255);
    QCOMPARE(sent.first(), "00");
    // Codes below 16h keep their own index, so index 0x0A holds 0A; from 17h on, each code sits
    // one place lower.
    QCOMPARE(sent.value(0x0A), "0A");
    QVERIFY(!sent.contains(QStringLiteral("16")));
    QCOMPARE(sent.last(), "FF");
    const QStringList memo = h.Memo();
    QCOMPARE(memo.first(), "Неподдерживаемые команды");
    QStringList unsupported;
    const QStringList calls = h.Calls();
    // Pairs the i-th call with the i-th sent code. A call answered with 55 marks its code as
    // unsupported, and the memo must list exactly those codes after its heading.
    for (int i = 0; i < calls.size(); ++i)
        if (calls[i].endsWith(QLatin1String(" = 55")))
            unsupported << sent[i];
    QCOMPARE(memo.mid(1), unsupported);
    QVERIFY(!unsupported.isEmpty());
    QVERIFY(h.ButtonsEnabled());
}

void TestCommandPage::linkErrorEndsTheScanWithItsCode()
{
    TCommandPage h;
    // The first exchange fails with -1, so the scan stops after code 00.
    h.Script().QueueResults(TTarvinMethod::ExchangeBytes, {{-1, {}}});
    QVERIFY(h.Press(QStringLiteral("Список неподдерживаемых команд")));
    QCOMPARE(h.Sent(), QStringList({"00"}));
    // The code -1 is written as the eight hex digits of its 32-bit form.
    QCOMPARE(h.Memo(), QStringList({"Неподдерживаемые команды", "Error: FFFFFFFF"}));
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestCommandPage::failedPingKeepsItsFields()
{
    TCommandPage h;
    h.SetText(QStringLiteral("edtURL"), QStringLiteral("192.0.2.1"));
    h.SetText(QStringLiteral("edtPingResult"), QStringLiteral("прежнее"));
    // The ping fails with -1; the earlier text stays in the result field and no error box is
    // shown.
    h.Script().QueueResults(TTarvinMethod::Ping, {{-1, {}}});
    QVERIFY(h.Press(QStringLiteral("Пинг")));
    QCOMPARE(h.Record(TPageHarness::TResults::Without), QStringList({"set URL := \"192.0.2.1\"", "call Ping"}));
    QCOMPARE(h.Text("edtPingResult"), QStringLiteral("прежнее"));
    QVERIFY(h.Boxes().Errors.isEmpty());
}

REGISTER_TEST(TestCommandPage)
#include "tst_fmuCommand.moc"
