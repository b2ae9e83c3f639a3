/*
 * Tests the "Kasvel" service page, which creates, checks, refunds and cancels QR payments on the
 * emulated processing and draws and prints the payment code. Each test builds a harness on the
 * page, presses buttons by caption and reads back recorded driver calls, the page's fields, its
 * "memResult" log and its error boxes. Between presses the emulator's world moves the customer's
 * side forward with CustomerStep. Printing tests compare the whole recorded sequence of property
 * sets and calls, and one test decodes the painted QR box with the external zbarimg tool, so its
 * rows fail when that tool is not installed.
 */
#include "Emulator.h"
#include "PageHarness.h"
#include "PaymentTexts.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The page "Kasvel": payments by QR code on the emulated processing, the code drawn and printed.
class TestKasvelPage : public QObject
{
    Q_OBJECT

private slots:
    void statusTexts_data();
    void statusTexts();
    void paymentIsPaidAndPartlyRefunded();
    void badSumCallsNoPaymentMethod();
    void refusedRequestLogsOnlyItsHeader();
    void cashRegisterLinkIsKeptByTheDriver();
    void printRecord_data();
    void printRecord();
    void barCodeIsRestoredAfterAFailedStep();
    void nothingToPrintBeforeACodeIsDrawn();
    void codeIsKeptWhenNoNewOneIsDrawn_data();
    void codeIsKeptWhenNoNewOneIsDrawn();
    void drawnCodeReadsBack_data();
    void drawnCodeReadsBack();
};

namespace {

// The emulator's cash-register links start with this same prefix, as the link test checks.
const QString Link = QStringLiteral("https://pay.kasvel.invalid/c/1");

// The page's log: "memResult", where the harness reads a memo named "Memo".
QPlainTextEdit *Log(const TPageHarness &h)
{
    return h.Page()->findChild<QPlainTextEdit *>(QStringLiteral("memResult"));
}

QStringList LogLines(const TPageHarness &h)
{
    // SkipEmptyParts drops blank lines, so indices count only lines with text, and a cleared log
    // gives an empty list.
    return Log(h)->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

// The page's code as the driver receives it for printing.
QString PrintedCode(TPageHarness &h)
{
    // A failed press returns an empty string, so the caller's comparison fails on a mismatch
    // instead of reading a stale record.
    if (!h.Press(QStringLiteral("Распечатать QR на ККТ")))
        return {};
    // Without results, the first recorded line is the "set BarCode := ..." that hands the code to
    // the driver before printing.
    const QStringList record = h.Record(TPageHarness::TResults::Without);
    return record.value(0);
}

} // namespace

void TestKasvelPage::statusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    // Statuses outside the known range, 0 and 10 here, both map to "Неизвестный"; 1, 7 and 9 are
    // in-range samples.
    QTest::newRow("0") << 0 << "Неизвестный";
    QTest::newRow("1") << 1 << "новый";
    QTest::newRow("7") << 7 << "частично возвращен";
    QTest::newRow("9") << 9 << "в процессе возврата";
    QTest::newRow("10") << 10 << "Неизвестный";
}

void TestKasvelPage::statusTexts()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QCOMPARE(StatusCodeToStr(status), text);
}

void TestKasvelPage::paymentIsPaidAndPartlyRefunded()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("Kasvel"));
    QVERIFY(h.Press(QStringLiteral("Создать оплату")));
    // Calls() lists method names with results; creating a payment makes exactly one driver call.
    QCOMPARE(h.Calls(), QStringList({"KasvelCreatePayData = 0"}));
    QCOMPARE(h.Text("edtServerPaymentID"), QStringLiteral("KV0000000001"));
    QCOMPARE(h.Text("edtClientPaymentID"), Driver().KasvelClientPaymentID());
    QCOMPARE(LogLines(h).value(0), QStringLiteral("CREATE PAY DATA"));
    QVERIFY(LogLines(h).value(1).startsWith(QStringLiteral("Processing response: {\"operation\":\"create\"")));
    // The customer scans, pays, and the processing confirms.
    for (int step = 0; step < 3; ++step)
        QCOMPARE(Emulator().World().Kasvel.CustomerStep(), 1);
    // The log is cleared before each press so LogLines indices start at the new request's header
    // line.
    Log(h)->clear();
    QVERIFY(h.Press(QStringLiteral("Проверить статус")));
    QCOMPARE(LogLines(h).mid(0, 3), QStringList({"STATUS", "Pay status:4 [успешно выполнен]", "Is status final: True"}));

    // The sum is typed with a comma, and the record's "Currency(5.25)" shows the page accepts a
    // comma as decimal separator.
    h.SetText(QStringLiteral("edtSum"), QStringLiteral("5,25"));
    Log(h)->clear();
    QVERIFY(h.Press(QStringLiteral("Возврат")));
    QCOMPARE(h.Record(TPageHarness::TResults::Without),
             QStringList({"set KasvelServerPaymentID := \"KV0000000001\"", "set Summ1 := Currency(5.25)", "call KasvelRefund"}));
    QCOMPARE(LogLines(h).mid(0, 2), QStringList({"REFUND", "Pay status:9 [в процессе возврата]"}));
    // One more customer step finishes the refund: status goes from 9, in progress, to 7, partly
    // refunded, and is final.
    QCOMPARE(Emulator().World().Kasvel.CustomerStep(), 1);
    Log(h)->clear();
    QVERIFY(h.Press(QStringLiteral("Проверить статус")));
    QCOMPARE(LogLines(h).mid(1, 2), QStringList({"Pay status:7 [частично возвращен]", "Is status final: True"}));
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestKasvelPage::badSumCallsNoPaymentMethod()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("Kasvel"));
    h.SetText(QStringLiteral("edtSum"), QStringLiteral("10.5x"));
    // Both buttons read edtSum and refuse "10.5x" before any driver call, giving one error box per
    // press, two in all.
    for (const char *caption : {"Создать оплату", "Возврат"}) {
        QVERIFY(h.Press(QString::fromUtf8(caption)));
        QVERIFY(h.Calls().isEmpty());
    }
    QCOMPARE(h.Boxes().Errors, QStringList(2, QStringLiteral("Некорректное значение в поле\r\n\"Summ1\"")));
}

// Cancelling a paid payment: the processing refuses, the log keeps its header only.
void TestKasvelPage::refusedRequestLogsOnlyItsHeader()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("Kasvel"));
    QVERIFY(h.Press(QStringLiteral("Создать оплату")));
    for (int step = 0; step < 3; ++step)
        Emulator().World().Kasvel.CustomerStep();
    Log(h)->clear();
    QVERIFY(h.Press(QStringLiteral("Отмена операции")));
    // The emulated processing answers -60 for cancelling a paid payment; the log then holds only
    // the "CANCEL" header.
    QCOMPARE(h.Calls(), QStringList({"KasvelCancel = -60"}));
    QCOMPARE(LogLines(h), QStringList({"CANCEL"}));
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestKasvelPage::cashRegisterLinkIsKeptByTheDriver()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("Kasvel"));
    QVERIFY(h.Press(QStringLiteral("Создать кассовую ссылку")));
    // Creating the link also calls SaveParams, and the emulator's saved code must equal the link
    // shown in the edit.
    QCOMPARE(h.Calls(), QStringList({"KasvelCreateCashRegisterCode = 0", "SaveParams = 0"}));
    const QString link = h.Text("edtCashRegisterCode");
    QVERIFY(link.startsWith(QStringLiteral("https://pay.kasvel.invalid/c/")));
    QCOMPARE(Emulator().World().Kasvel.SavedCashRegisterCode(), link);

    // The page shows what the driver holds, and gives the edited link back as it is left.
    h.SetText(QStringLiteral("edtCashRegisterCode"), QString());
    // UpdatePage reloads the field from the driver, replacing the blanked edit; UpdateObject
    // writes the edited text back.
    h.Page()->UpdatePage();
    QCOMPARE(h.Text("edtCashRegisterCode"), link);
    h.SetText(QStringLiteral("edtCashRegisterCode"), Link);
    h.Page()->UpdateObject();
    QCOMPARE(Driver().KasvelCashRegisterCode(), Link);

    // A payment on the link the processing made.
    h.SetText(QStringLiteral("edtCashRegisterCode"), link);
    QVERIFY(h.Press(QStringLiteral("Создать оплату по ссылке")));
    QCOMPARE(h.Calls(), QStringList({"KasvelCreatePayDataByCode = 0"}));
    QCOMPARE(h.Text("edtServerPaymentID"), QStringLiteral("KV0000000001"));
}

void TestKasvelPage::printRecord_data()
{
    QTest::addColumn<bool>("metricsFail");
    QTest::addColumn<QString>("sumLine");
    // 48 characters of 12 dots on a line of 576 dots.
    QTest::newRow("font width") << false << QString(11, u' ') + QStringLiteral("Сумма к оплате: 10.50руб.");
    // The sum line has 25 characters, so on 48 per line it is centred with (48 - 25) / 2 = 11
    // spaces in integer division; when GetFontMetrics fails the page centres on a narrower
    // fallback width, giving 7.
    QTest::newRow("fallback") << true << QString(7, u' ') + QStringLiteral("Сумма к оплате: 10.50руб.");
}

void TestKasvelPage::printRecord()
{
    QFETCH(bool, metricsFail);
    QFETCH(QString, sumLine);
    TPageHarness h(ServicePageGroups(), QStringLiteral("Kasvel"));
    h.SetText(QStringLiteral("edtCashRegisterCode"), Link);
    QVERIFY(h.Press(QStringLiteral("Показать кассовую ссылку")));
    QVERIFY(h.Calls().isEmpty());
    if (metricsFail)
        h.Script().QueueCodes(TTarvinMethod::GetFontMetrics, {-1});
    QVERIFY(h.Press(QStringLiteral("Распечатать QR на ККТ")));
    // The final set puts back BarCode's earlier value, which is empty on a fresh driver.
    QCOMPARE(h.Record(), QStringList({
        "set BarCode := \"" + Link + '"', "set BarcodeType := 3", "set BarcodeStartBlockNumber := 0",
        "set BarcodeParameter1 := 0", "set BarcodeParameter2 := 0", "set BarcodeParameter3 := 7",
        "set BarcodeParameter4 := 0", "set BarcodeParameter5 := 1", "set BarcodeAlignment := 0",
        "call LoadAndPrint2DBarcode = 0", "call WaitForPrinting = 0",
        "set StringForPrinting := \" \"", "call PrintString = 0", "call WaitForPrinting = 0",
        "set FontType := 1", metricsFail ? "call GetFontMetrics = -1" : "call GetFontMetrics = 0",
        "set StringForPrinting := \"" + sumLine + '"', "call PrintString = 0", "call WaitForPrinting = 0",
        "set StringQuantity := 14", "call FeedDocument = 0", "set BarCode := \"\"",
    }));
    // The emulated tape keeps the printed 2D code as a picture; a non-null image shows the symbol
    // reached the register.
    const QImage printed = Emulator().DefaultRegister()->Tape().LastPicture();
    QVERIFY(!printed.isNull());
}

void TestKasvelPage::barCodeIsRestoredAfterAFailedStep()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("Kasvel"));
    h.SetText(QStringLiteral("edtCashRegisterCode"), Link);
    QVERIFY(h.Press(QStringLiteral("Показать кассовую ссылку")));
    // A BarCode set beforehand must survive printing: PrintString fails with 80, the print stops
    // there, and the page still restores the old value.
    Driver().BarCode = QStringLiteral("4600000000000");
    h.Script().QueueCodes(TTarvinMethod::PrintString, {80});
    QVERIFY(h.Press(QStringLiteral("Распечатать QR на ККТ")));
    const QStringList calls = h.Calls();
    // The list ends at the failed PrintString, so no print call follows the failure.
    QCOMPARE(calls.last(), QStringLiteral("PrintString = 80"));
    QCOMPARE(h.Record().last(), QStringLiteral("set BarCode := \"4600000000000\""));
    QCOMPARE(Driver().BarCode(), QStringLiteral("4600000000000"));
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestKasvelPage::nothingToPrintBeforeACodeIsDrawn()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("Kasvel"));
    // With no link typed no code is drawn, and printing then records nothing at all.
    QVERIFY(h.Press(QStringLiteral("Показать кассовую ссылку")));
    QVERIFY(h.Press(QStringLiteral("Распечатать QR на ККТ")));
    QVERIFY(h.Record().isEmpty());
}

// A press that draws no new code leaves the old one in the box and for the print.
void TestKasvelPage::codeIsKeptWhenNoNewOneIsDrawn_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("errors");
    // An empty link draws nothing and shows no error; 2954 bytes is one past the 2953 the largest
    // symbol holds, so drawing is refused with an error box.
    QTest::newRow("payment on an empty link") << "Создать оплату по ссылке" << QString() << QStringList();
    // 2953 bytes fill the largest symbol.
    QTest::newRow("one byte past the symbol") << "Показать кассовую ссылку" << QString(2954, u'a')
                                              << QStringList({"Текст не помещается в QR-код"});
}

void TestKasvelPage::codeIsKeptWhenNoNewOneIsDrawn()
{
    QFETCH(QString, caption);
    QFETCH(QString, link);
    QFETCH(QStringList, errors);
    TPageHarness h(ServicePageGroups(), QStringLiteral("Kasvel"));
    h.SetText(QStringLiteral("edtCashRegisterCode"), Link);
    QVERIFY(h.Press(QStringLiteral("Показать кассовую ссылку")));
    auto *box = h.Page()->findChild<QWidget *>(QStringLiteral("pbQr"));
    QVERIFY(box);
    // A fixed size before both grabs makes the images comparable pixel for pixel.
    box->resize(100, 100);
    const QImage before = box->grab().toImage();
    h.SetText(QStringLiteral("edtCashRegisterCode"), link);
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Boxes().Errors, errors);
    QCOMPARE(box->grab().toImage(), before);
    // The print still sends the first link, so the kept code is also the printed one, not the
    // edited text.
    QCOMPARE(PrintedCode(h), "set BarCode := \"" + Link + '"');
}

void TestKasvelPage::drawnCodeReadsBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short link") << Link;
    // The 29-character prefix plus 271 sevens gives the 300 characters the row names.
    QTest::newRow("300 characters")
        << QStringLiteral("https://pay.kasvel.invalid/p/") + QString(271, u'7');
    // The decoder's output is read as UTF-8, so this row passes only if the symbol carries the
    // Cyrillic text in UTF-8 bytes.
    QTest::newRow("Cyrillic") << QStringLiteral("Оплата заказа № 15, сумма 10,50 руб.");
}

// A real decoder reads the box as it is painted, so the symbol is right, not only drawn.
void TestKasvelPage::drawnCodeReadsBack()
{
    QFETCH(QString, text);
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // A missing tool fails the row rather than skipping it, so the check cannot pass unnoticed.
    if (zbarimg.isEmpty())
        QFAIL("zbarimg is missing: scripts/setup.sh installs zbar-tools");
    TPageHarness h(ServicePageGroups(), QStringLiteral("Kasvel"));
    h.SetText(QStringLiteral("edtCashRegisterCode"), text);
    QVERIFY(h.Press(QStringLiteral("Показать кассовую ссылку")));
    auto *box = h.Page()->findChild<QWidget *>(QStringLiteral("pbQr"));
    QVERIFY(box);
    // The large size gives the decoder enough pixels per module; the file lives in a temporary
    // directory removed with it.
    box->resize(400, 420);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("qr.png"));
    QVERIFY(box->grab().save(file));
    QProcess decoder;
    // --raw prints only the decoded data followed by a newline, and -q drops zbarimg's summary,
    // hence text plus '\n' below.
    decoder.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    QVERIFY(decoder.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(decoder.readAllStandardOutput()), text + u'\n');
}

REGISTER_TEST(TestKasvelPage)
#include "tst_fmuKasvel.moc"
