/*
 * Tests for the "Тестовые чеки" page, which runs a loop of receipts and, optionally, Z reports on
 * the emulated register through the driver. TMultiPage makes the register fiscal with four
 * taxation bits set, fixes the page's random seed at 7, and swaps the page's tick and sleep
 * functions for a counter that moves only by the pauses the page asks for. Runs are therefore
 * repeatable and take no real time. Each test sets fields, presses "Начать" and reads the recorded
 * calls, with At recovering the value a property held at each call of a method. The last two tests
 * drive the real main window with its settings in a temporary file.
 */
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"
#include "bench/core/fmuMain.h"
#include "fmuTestMultiReceipt.h"
#include "untUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// "Тестовые чеки" on a register registered with the four taxation systems the random draw picks, the
// random values from a fixed seed, and a clock that moves only when the page waits.
struct TMultiPage : TPageHarness
{
    TMultiPage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Тестовые чеки"))
    {
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        // The four low bits give the register four taxation systems, the set the page's random
        // draw picks from.
        Emulator().DefaultRegister()->State().TaxType = 1 | 2 | 4 | 8;
        PageAs<TfmTestMultiReceipt>()->SetSeed(7);
        // The page reads time from Tick and its sleeps only add to it. Waits such as busy-answer
        // pauses then cost no real time and are counted exactly.
        SetTickFunction([this] { return Tick; });
        SetSleepFunction([this](int ms) { Tick += ms; });
    }
    // The destructor removes both functions because they capture this, and a later page must not
    // call into a destroyed harness.
    ~TMultiPage()
    {
        SetSleepFunction({});
        SetTickFunction({});
    }

    // A check box ticked by "1", else an edit's, a list's or a spin box's text.
    void Set(std::initializer_list<QPair<QString, QString>> fields)
    {
        // A check box is ticked only by "1", and any other text unticks it. A name that matches no
        // check box goes to SetText.
        for (const auto &[name, text] : fields) {
            if (auto *box = Page()->findChild<QCheckBox *>(name))
                box->setChecked(text == u"1");
            else
                SetText(name, text);
        }
    }
    bool Start() { return Press(QStringLiteral("Начать")); }
    QPushButton *Stop() const { return Page()->findChild<QPushButton *>(QStringLiteral("btnStop")); }

    // The value the property had at each call of the method.
    QStringList At(const QString &method, const QString &property) const
    {
        // It walks the record without results and keeps the last value set for the property, then
        // appends that value at each call of the method. A call made before any set therefore
        // yields an empty string, and a value set once repeats for every later call.
        QStringList values;
        QString value;
        const QString set = QStringLiteral("set ") + property + QStringLiteral(" := ");
        for (const QString &line : Record(TResults::Without)) {
            if (line.startsWith(set))
                value = line.mid(set.size());
            else if (line == QStringLiteral("call ") + method)
                values << value;
        }
        return values;
    }
    // Counts whole recorded lines such as "PrintReportWithCleaning = 0", so only calls with that
    // exact answer are counted.
    int Count(const QString &call) const { return int(Calls().count(call)); }
    // Calls of the method, whatever they answered.
    int CallsOf(const QString &method) const
    {
        return int(Record(TResults::Without).count(QStringLiteral("call ") + method));
    }

    qint64 Tick = 1000;
};

// A separate driver asks the storage for its status, and the number it reports is the base for the
// document numbers the run follows.
int StorageDocumentNumber()
{
    TTarvin driver;
    driver.FNGetStatus();
    return driver.DocumentNumber();
}

QStringList Numbers(std::initializer_list<int> numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts;
}

} // namespace

// The receipt generator "Тестовые чеки".
class TestTestMultiReceipt : public QObject
{
    Q_OBJECT

private slots:
    void withoutClosingTheShiftOneShiftAndNoZ();
    void followedDocumentsCountOnAfterEachZ();
    void cyclicReceiptTypesRestartEachShift();
    void subjectsWalkTheListOrComeFromIt();
    void onlyTheChosenPaymentCarriesTheTotal();
    void exactPaymentTypeIsTheListsAtEachReceipt();
    void numberedNameIsCutTo128();
    void busyAnswersAreRepeatedWithinABound_data();
    void busyAnswersAreRepeatedWithinABound();
    void stopLeavesAnEmptyReceiptCancelledAtTheNextStart();
    void badSettingsAreRefusedBeforeThePortIsLocked_data();
    void badSettingsAreRefusedBeforeThePortIsLocked();
    void progressIsShown();
    void closingTheBenchEndsAnUnlimitedRun();
    void refusalStaysInTheInfoPanel();
};

void TestTestMultiReceipt::withoutClosingTheShiftOneShiftAndNoZ()
{
    TMultiPage h;
    h.Set({{"seReceiptCount", "2"}, {"seDayCount", "5"}});
    QVERIFY(h.Start());
    // With the shift left open the run makes two receipts, each preceded by a WaitForPrinting,
    // then waits once more and unlocks the port, with no Z report despite five days being set.
    QCOMPARE(h.Calls(), QStringList({"LockPort = 0", "GetECRStatus = 0", "WaitForPrinting = 0",
                                     "OpenCheck = 0", "FNOperation = 0", "CheckSubTotal = 0", "FNCloseCheckEx = 0",
                                     "WaitForPrinting = 0",
                                     "OpenCheck = 0", "FNOperation = 0", "CheckSubTotal = 0", "FNCloseCheckEx = 0",
                                     "WaitForPrinting = 0",
                                     "WaitForPrinting = 0", "UnlockPort = 0"}));
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestTestMultiReceipt::followedDocumentsCountOnAfterEachZ()
{
    TMultiPage h;
    const int first = StorageDocumentNumber();
    h.Set({{"chkGetExchangeStatus", "1"}, {"chbCloseDay", "1"}, {"seDayCount", "2"}, {"seReceiptCount", "2"}});
    QVERIFY(h.Start());
    // Two days give two Z reports. The exchange status is asked once per receipt, 2 × 2 = 4 times.
    QCOMPARE(h.Count("PrintReportWithCleaning = 0"), 2);
    QCOMPARE(h.Count("FNGetInfoExchangeStatus = 0"), 4);
    // first + 3 is not followed: it is the document made between the two shifts' receipts, so the
    // second shift starts at first + 4.
    QCOMPARE(h.At("FNFindDocument", "DocumentNumber"), Numbers({first + 1, first + 2, first + 4, first + 5}));
    QCOMPARE(h.Calls().constLast(), "UnlockPort = 0");
}

void TestTestMultiReceipt::cyclicReceiptTypesRestartEachShift()
{
    TMultiPage h;
    h.Set({{"cbReceiptType", "возврат расхода"}, {"cbReceipTypeApplyType", "Перебирать до"},
           {"cbPaymentType", "2 - безналичные"}, {"chbCloseDay", "1"}, {"seDayCount", "2"},
           {"seReceiptCount", "5"}});
    QVERIFY(h.Start());
    // Cycling up to the fourth type gives 1, 2, 3, 4 and back to 1 for the fifth receipt, and the
    // second shift starts again at 1. OpenCheck's types show the mapping 1→0, 2→2, 3→1, 4→3.
    QCOMPARE(h.At("FNOperation", "CheckType"), Numbers({1, 2, 3, 4, 1, 1, 2, 3, 4, 1}));
    QCOMPARE(h.At("OpenCheck", "CheckType"), Numbers({0, 2, 1, 3, 0, 0, 2, 1, 3, 0}));
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestTestMultiReceipt::subjectsWalkTheListOrComeFromIt()
{
    TMultiPage h;
    h.Set({{"cbItemSign", "4. Услуга"}, {"cbItemSignApplyType", "Перебирать до"}, {"seReceiptCount", "6"},
           {"seOperationCount", "2"}});
    QVERIFY(h.Start());
    // The sign moves on per receipt, not per item: each of the two items of a receipt has the same
    // sign, and the cycle wraps from 4 to 1.
    QCOMPARE(h.At("FNOperation", "PaymentItemSign"), Numbers({1, 1, 2, 2, 3, 3, 4, 4, 1, 1, 2, 2}));

    h.Set({{"cbItemSignApplyType", "Случайное значение"}, {"seReceiptCount", "300"}, {"seOperationCount", "1"}});
    // Random mode disables the list.
    QVERIFY(!h.Page()->findChild<QComboBox *>(QStringLiteral("cbItemSign"))->isEnabled());
    QVERIFY(h.Start());
    const QStringList drawn = h.At("FNOperation", "PaymentItemSign");
    QCOMPARE(drawn.size(), 300);
    QSet<int> codes;
    for (const QString &code : drawn)
        codes << code.toInt();
    // Over the 300 draws with seed 7, codes 0, 28, 29 and 34 never appear, while both ends of the
    // range, 1 and 33, do.
    QVERIFY(!codes.contains(28) && !codes.contains(29) && !codes.contains(0) && !codes.contains(34));
    QVERIFY(codes.contains(1) && codes.contains(33));
}

void TestTestMultiReceipt::onlyTheChosenPaymentCarriesTheTotal()
{
    TMultiPage h;
    h.Set({{"cbPaymentType", "3 - иной тип оплаты"}, {"seOperationCount", "2"}, {"edtPrice", "12,5"},
           {"edtQuantity", "2"}});
    QVERIFY(h.Start());
    QStringList sums;
    // At gives one value per receipt, and the default run has one receipt, so sums ends up holding
    // the 20 payment sums in order.
    for (int n = 1; n <= 20; ++n)
        sums << h.At("FNCloseCheckEx", QStringLiteral("Summ%1").arg(n));
    QStringList expected(20, QStringLiteral("Currency(0)"));
    // The third type in the list pays Summ3 the whole total: 12,5 × 2 × 2 items = 50.
    expected[2] = QStringLiteral("Currency(50)");
    QCOMPARE(sums, expected);
    QCOMPARE(h.At("FNOperation", "Price"), QStringList({"Currency(12.5)", "Currency(12.5)"}));
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// The list stays usable while the run goes on: each receipt is paid by the type the list shows when
// it is paid, here another one chosen after every receipt.
void TestTestMultiReceipt::exactPaymentTypeIsTheListsAtEachReceipt()
{
    TMultiPage h;
    h.Set({{"seReceiptCount", "3"}});
    auto *types = h.Page()->findChild<QComboBox *>(QStringLiteral("cbPaymentType"));
    QObject::connect(h.Page()->findChild<QLineEdit *>(QStringLiteral("edtRecCount")), &QLineEdit::textChanged, types,
                     [types](const QString &done) { types->setCurrentIndex(done.toInt() * 2); });
    QVERIFY(h.Start());
    QStringList paid(3);
    for (int n = 1; n <= 20; ++n) {
        const QStringList sums = h.At("FNCloseCheckEx", QStringLiteral("Summ%1").arg(n));
        QCOMPARE(sums.size(), 3);
        for (int receipt = 0; receipt < 3; ++receipt)
            if (sums[receipt] != u"Currency(0)")
                paid[receipt] += QStringLiteral("Summ%1 := %2").arg(n).arg(sums[receipt]);
    }
    QCOMPARE(paid, QStringList({"Summ1 := Currency(100)", "Summ3 := Currency(100)", "Summ5 := Currency(100)"}));
    QCOMPARE(types->currentText(), "7 - иной тип оплаты");
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestTestMultiReceipt::numberedNameIsCutTo128()
{
    TMultiPage h;
    const QString name(128, u'Ж');
    h.Set({{"edtPositionName", name}, {"seOperationCount", "2"}});
    QVERIFY(h.Start());
    const QString sent = QStringLiteral("\"%1\"");
    // Numbering prefixes "1 " to the 128-character name, making 130. Cutting to 128 drops two
    // letters, leaving 126.
    QCOMPARE(h.At("FNOperation", "StringForPrinting"),
             QStringList({sent.arg(QStringLiteral("1 ") + QString(126, u'Ж')),
                          sent.arg(QStringLiteral("2 ") + QString(126, u'Ж'))}));
}

void TestTestMultiReceipt::busyAnswersAreRepeatedWithinABound_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("calls");
    QTest::addColumn<bool>("done");
    // One hundred busy answers, more than the page will wait through.
    QList<int> busy(100, 80);
    QTest::newRow("item busy twice") << int(TTarvinMethod::FNOperation) << QList<int>{80, 80} << "FNOperation" << 3
                                     << true;
    QTest::newRow("subtotal busy once") << int(TTarvinMethod::CheckSubTotal) << QList<int>{80} << "CheckSubTotal"
                                        << 2 << true;
    QTest::newRow("Z report busy once") << int(TTarvinMethod::PrintReportWithCleaning) << QList<int>{80}
                                        << "PrintReportWithCleaning" << 2 << true;
    // Three seconds of 50 ms pauses, then the register's answer stands.
    QTest::newRow("closing busy past the bound") << int(TTarvinMethod::FNCloseCheckEx) << busy << "FNCloseCheckEx"
                                                 << 61 << false;
    // 50 is not repeated: one call, and the run ends without the Z report.
    QTest::newRow("50 is no busy answer") << int(TTarvinMethod::FNCloseCheckEx) << QList<int>{50} << "FNCloseCheckEx"
                                          << 1 << false;
}

void TestTestMultiReceipt::busyAnswersAreRepeatedWithinABound()
{
    QFETCH(int, method);
    QFETCH(QList<int>, answers);
    QFETCH(QString, call);
    QFETCH(int, calls);
    QFETCH(bool, done);
    TMultiPage h;
    h.Set({{"chbCloseDay", "1"}});
    // Queued codes answer only that method's calls, in order. Calls past the queue get the
    // emulator's own results.
    h.Script().QueueCodes(TTarvinMethod(method), answers);
    QVERIFY(h.Start());
    // CallsOf counts calls whatever they answered, so the busy repeats are counted too.
    QCOMPARE(h.CallsOf(call), calls);
    QCOMPARE(h.Count("PrintReportWithCleaning = 0"), done ? 1 : 0);
    QCOMPARE(h.Calls().constLast(), "UnlockPort = 0");
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestTestMultiReceipt::stopLeavesAnEmptyReceiptCancelledAtTheNextStart()
{
    TMultiPage h;
    h.Set({{"seReceiptCount", "3"}});
    // Taken at the first look at the window's events: after the first receipt's item.
    QTimer::singleShot(0, h.Stop(), &QPushButton::click);
    QVERIFY(h.Start());
    // mid(3) skips the lock, status and first wait. After Stop the next receipt is already opened,
    // and the run unlocks the port leaving it open and empty.
    QCOMPARE(h.Calls().mid(3), QStringList({"OpenCheck = 0", "FNOperation = 0", "CheckSubTotal = 0",
                                            "FNCloseCheckEx = 0", "WaitForPrinting = 0", "OpenCheck = 0",
                                            "UnlockPort = 0"}));
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Text("edtRecCount"), "1");

    h.Set({{"seReceiptCount", "1"}});
    QVERIFY(h.Start());
    // The next start finds that receipt open and cancels it before its first wait. The single
    // receipt then brings the progress edit back to "1".
    QCOMPARE(h.Calls().mid(0, 4), QStringList({"LockPort = 0", "GetECRStatus = 0", "SysAdminCancelCheck = 0",
                                               "WaitForPrinting = 0"}));
    QCOMPARE(h.Calls().constLast(), "UnlockPort = 0");
    QCOMPARE(h.Text("edtRecCount"), "1");
}

void TestTestMultiReceipt::badSettingsAreRefusedBeforeThePortIsLocked_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("cyclic department 0") << "cbDepartmentApplyType" << "Перебирать до"
                                         << "Нет значений для перебора в поле \"Отдел\"";
    QTest::newRow("letters for a quantity") << "edtQuantity" << "два"
                                            << "Некорректное значение в поле \"Количество\"\r\n"
                                               "\"два\" не является числом с плавающей точкой";
    QTest::newRow("nan for a quantity") << "edtQuantity" << "nan"
                                        << "Некорректное значение в поле \"Количество\"\r\n"
                                           "\"nan\" не является числом с плавающей точкой";
    QTest::newRow("inf for a price") << "edtPrice" << "inf" << "Некорректное значение в поле\r\n\"Цена\"";
    // 99999999999 is past what the money type can hold, so it fails like "inf".
    QTest::newRow("a price past the money range") << "edtPrice" << "99999999999"
                                                  << "Некорректное значение в поле\r\n\"Цена\"";
}

void TestTestMultiReceipt::badSettingsAreRefusedBeforeThePortIsLocked()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, error);
    TMultiPage h;
    h.Set({{field, text}});
    QVERIFY(h.Start());
    // No call at all is made, not even LockPort, so the settings are checked before the port is
    // touched.
    QCOMPARE(h.Calls(), QStringList());
    QCOMPARE(h.Boxes().Errors, QStringList{error});
    QVERIFY(h.ButtonsEnabled());
}

void TestTestMultiReceipt::progressIsShown()
{
    TMultiPage h;
    QCOMPARE(h.Text("edtRecCount"), "");
    h.Set({{"seReceiptCount", "3"}, {"chbCloseDay", "1"}, {"seDayCount", "2"}});
    // Each item waits a second on a busy register, by the page's clock.
    QList<int> answers;
    // Each of the six items (three receipts over two days) is busy 20 times before it passes. At
    // 50 ms a pause that is one second of the page's clock per item.
    for (int item = 0; item < 6; ++item)
        answers << QList<int>(20, 80) << 0;
    h.Script().QueueCodes(TTarvinMethod::FNOperation, answers);
    QVERIFY(h.Start());
    QCOMPARE(h.Text("edtDayCount"), "2");
    QCOMPARE(h.Text("edtRecCount"), "6");
    // The page's clock moved only by those pauses, 6 × 1 s, so the time field shows six seconds.
    QCOMPARE(h.Text("edtTimeLeft"), "00:00:06");
}

// Closing the bench mid-run stops the run at its next step and closes once it has returned.
void TestTestMultiReceipt::closingTheBenchEndsAnUnlimitedRun()
{
    TMultiPage h;
    QTemporaryDir dir;
    // The main window reads and writes its settings in a temporary file, so the test touches no
    // real settings.
    SetBenchSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    {
        TfmMain window(ReceiptsPrintingPageGroups());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *page = window.Pages().PageByClass<TfmTestMultiReceipt>();
        page->findChild<QCheckBox *>(QStringLiteral("chbCloseDay"))->setChecked(true);
        page->findChild<QCheckBox *>(QStringLiteral("chbUnlimitedDayCount"))->setChecked(true);
        int closes = 0;
        // The direct connection closes the window inside the first tape change, while the run is
        // still going. The counter makes only that first change close it.
        QObject::connect(&Emulator().DefaultRegister()->Tape(), &TPaperTape::Changed, &window, [&] {
            if (closes++ == 0)
                window.close();
        }, Qt::DirectConnection);
        Emulator().Recorder().Clear();
        page->findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
        // The window hides only once the run has returned. The run stopped before any Z report
        // although closing the day was ticked and days were unlimited.
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(h.Calls().constLast(), "UnlockPort = 0");
        QCOMPARE(h.Count("PrintReportWithCleaning = 0"), 0);
    }
    SetBenchSettingsFile({});
}

// A register not registered refuses the first receipt: the run ends there, and the main window's info
// panel shows the refusal, not the 0 of the port's unlock that follows it.
void TestTestMultiReceipt::refusalStaysInTheInfoPanel()
{
    // This harness skips TMultiPage's set-up, so the register stays unregistered. Here it serves
    // only to read the recorded calls and boxes.
    TPageHarness h(ReceiptsPrintingPageGroups(), QStringLiteral("Тестовые чеки"));
    QTemporaryDir dir;
    SetBenchSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    // The guard resets the settings file however the test returns, including on a failed compare.
    const auto restore = qScopeGuard([] { SetBenchSettingsFile({}); });
    TfmMain window(ReceiptsPrintingPageGroups());
    auto *page = window.Pages().PageByClass<TfmTestMultiReceipt>();
    Emulator().Recorder().Clear();
    page->findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
    // OpenCheck answers 2 and the run stops there, unlocking the port without making any other
    // call.
    QCOMPARE(h.Calls(), QStringList({"LockPort = 0", "GetECRStatus = 0", "WaitForPrinting = 0", "OpenCheck = 2",
                                     "UnlockPort = 0"}));
    // The info panel keeps the refusal's code and text and is not overwritten by the unlock's 0.
    // No error box appears.
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("edtResult"))->text(), "(2) ФН: Неверное состояние ФН");
    QCOMPARE(h.Boxes().Errors, QStringList());
}

REGISTER_TEST(TestTestMultiReceipt)

#include "tst_fmuTestMultiReceipt.moc"
