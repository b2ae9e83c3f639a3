/*
 * Exercises the "КТ 2" page against the emulated register. It covers checking marking codes with
 * their item status and quantity tags, accepting and sending a code, the separator markup in the
 * code memo, the status buttons, and reading and confirming a held notification. Each test builds
 * a fresh TKTN2Page, which makes the default register fiscal. Its helpers tick controls, pick the
 * item status by combo index and place a notification in the register state. Faults and return
 * codes are queued on the emulator script before the press they should hit. Results are read back
 * from the recorded driver traffic, the memo, the edits and the error boxes.
 */
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "EmulatorScript.h"
#include "MorvexLib_TLB.h"
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// A code the storage checks with its key: GTIN, serial, key number, a check code of 44 characters.
const char Code[] = "0104607005123459215Ab3Cd7Ef9GhK<0x1D>91EE11<0x1D>92tK7pXz2Lq9Vb4Nw1Rc8Yh3Fm6Gd0Js5Ua2Eo7Ii9Pl4=";

// A notification of three blocks (the storage hands out 64 bytes a read), its check sum 0xB72B kept in
// its third and fourth bytes.
QByteArray HeldNotification()
{
    // Fills each byte with its own index, giving known data to compare against the hex dump the
    // page shows.
    QByteArray data(150, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i);
    // Stores the check sum low byte first: 0x2B then 0xB7 read back as 0xB72B, which is 46891 in
    // the CRC line.
    data[2] = char(0x2B);
    data[3] = char(0xB7);
    return data;
}

// The page "КТ 2" on a registered register.
struct TKTN2Page : TPageHarness
{
    // Each instance builds the page group and opens the page by caption, then makes the default
    // register fiscal before any test step runs.
    TKTN2Page() : TPageHarness(StatusFsPageGroups(), QStringLiteral("КТ 2"))
    {
        MakeRegisterFiscal(*Emulator().DefaultRegister());
    }

    // With T defaulting to QWidget, a bare Control("name") is enough for the enabled-state checks.
    template <class T = QWidget> T *Control(const char *name) const
    {
        return Page()->findChild<T *>(QLatin1String(name));
    }
    QPlainTextEdit *Barcode() const { return Control<QPlainTextEdit>("memBarcode"); }
    // Goes through QAbstractButton, so it works for both radio buttons and check boxes. Passing
    // false unticks.
    void Tick(const char *name, bool ticked = true) const { Control<QAbstractButton>(name)->setChecked(ticked); }
    // Picks by index. In the records, index 0 sends ItemStatus 1, index 1 sends 2 and index 3
    // sends 4.
    void ChooseStatus(int index) const { Control<QComboBox>("cbItemStatus")->setCurrentIndex(index); }
    void HoldNotification() const
    {
        TRegisterState &state = Emulator().DefaultRegister()->State();
        // Holds notification number 7 with the current clock time and the 150 bytes above.
        // LastNotificationNumber is set to match so the register reports it as its latest.
        state.Notifications.append({7, ClockTime(), HeldNotification()});
        state.LastNotificationNumber = 7;
    }
    // Notification 3 with its check sum typed in, the reading begun.
    void BeginReading()
    {
        // The typed 3 and 4660 are what the tests later look for: a successful read replaces them,
        // and a failed one leaves them as they are.
        SetText(QStringLiteral("edtNotificationNumber"), QStringLiteral("3"));
        SetText(QStringLiteral("edtCheckSum"), QStringLiteral("4660"));
        QVERIFY(Press(QStringLiteral("Начать чтение уведомлений")));
    }
};

} // namespace

// The page "КТ 2": marking codes of format 1.2 checked, sent and their notifications read.
class TestFNKTN2Page : public QObject
{
    Q_OBJECT

private slots:
    void codeIsSentAsItsModeSays_data();
    void codeIsSentAsItsModeSays();
    void measuredGoodsAreCheckedWithTheirQuantity_data();
    void measuredGoodsAreCheckedWithTheirQuantity();
    void refusedFractionEndsTheCheck_data();
    void refusedFractionEndsTheCheck();
    void serverAnswerLines_data();
    void serverAnswerLines();
    void acceptedCodeIsSentAsItsGTIN();
    void separatorIsWrittenOutWhenTypedOrPasted();
    void pieceBeingSoldIsCountedAsAFraction();
    void statusButtons_data();
    void statusButtons();
    void notificationIsReadWholeWithItsCheckSum();
    void noNotificationLeavesTheEdits_data();
    void noNotificationLeavesTheEdits();
    void overlongNotificationIsAnError();
};

void TestFNKTN2Page::codeIsSentAsItsModeSays_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("property");
    // In hex mode the line break is dropped: "30\n31" goes out as "3031".
    QTest::newRow("hex as written") << true << "30\n31" << "set BarcodeHex := \"3031\"";
    // Both "<0x1d>" and "<0x1D>" become the byte 29 and the line break is dropped, so the memo is
    // sent as one line with two separators.
    QTest::newRow("separators in any case") << false << "0104607005123459215Ab3Cd<0x1d>91EE11\n<0x1D>92AB"
                                            << "set BarCode := \"0104607005123459215Ab3Cd\x1d" "91EE11\x1d" "92AB\"";
}

void TestFNKTN2Page::codeIsSentAsItsModeSays()
{
    QFETCH(bool, hex);
    QFETCH(QString, memo);
    QFETCH(QString, property);
    TKTN2Page h;
    h.Tick(hex ? "rbHEX" : "rbASCII");
    h.Barcode()->setPlainText(memo);
    h.ChooseStatus(0);
    QVERIFY(h.Press(QStringLiteral("Проверить код маркировки")));
    // With status 1 no tags are built: TLVDataHex stays empty and the OSU check flag is false,
    // then the code property comes before the check call.
    QCOMPARE(h.Record(TPageHarness::TResults::Without),
             QStringList({"set ItemStatus := 1", "set TLVDataHex := \"\"", "set MCCheckWithOSU := False", property,
                          "call FNCheckItemBarcode"}));
}

// Goods sold by measure tell the server their measure and quantity; a piece, nothing.
void TestFNKTN2Page::measuredGoodsAreCheckedWithTheirQuantity_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("record");
    // Index 1 gives status 2. The unit number 11 is taken from the combo text, and "0,5" is parsed
    // with a decimal comma. Each tag is encoded in turn and the joined hex is stored last.
    QTest::newRow("2, 0,5 kg") << 1
        << QStringList({"set ItemStatus := 2", "set TLVDataHex := \"\"",
                        "set TagNumber := 2108", "set TagType := 0", "set TagValueInt := 11", "call GetTagAsTLV = 0",
                        "set TagNumber := 1023", "set TagType := 11", "set TagValueFVLND := Double(0.5)", "call GetTagAsTLV = 0",
                        "set TLVDataHex := \"3C0801000BFF0302000105\"", "set MCCheckWithOSU := False"});
    // With the fraction ticked the quantity tag carries 1 rather than the typed 0,5. A structure
    // tag then holds the numerator, 1 as the page shows it, and the typed denominator, 3.
    QTest::newRow("4, a fraction") << 3
        << QStringList({"set ItemStatus := 4", "set TLVDataHex := \"\"",
                        "set TagNumber := 2108", "set TagType := 0", "set TagValueInt := 11", "call GetTagAsTLV = 0",
                        "set TagNumber := 1023", "set TagType := 11", "set TagValueFVLND := Double(1)", "call GetTagAsTLV = 0",
                        "set TagNumber := 1291", "set TagType := 8", "call FNBeginSTLVTag = 0",
                        "set TagNumber := 1293", "set TagType := 3", "set TagValueVLN := \"1\"", "call FNAddTag = 0",
                        "set TagNumber := 1294", "set TagType := 3", "set TagValueVLN := \"3\"", "call FNAddTag = 0",
                        "set TagNumber := 1291", "set TagType := 8", "call GetTagAsTLV = 0",
                        "set TLVDataHex := \"3C0801000BFF03020000010B050A000D050100010E05010003\"", "set MCCheckWithOSU := False"});
    // A piece sends no tags, even though a unit and a quantity are filled in.
    QTest::newRow("1") << 0 << QStringList({"set ItemStatus := 1", "set TLVDataHex := \"\"", "set MCCheckWithOSU := False"});
}

void TestFNKTN2Page::measuredGoodsAreCheckedWithTheirQuantity()
{
    QFETCH(int, status);
    QFETCH(QStringList, record);
    TKTN2Page h;
    h.ChooseStatus(status);
    h.SetText(QStringLiteral("cbMeasureUnit"), QStringLiteral("11. Килограмм"));
    h.SetText(QStringLiteral("edtQuantity"), QStringLiteral("0,5"));
    // The fraction box is ticked only for index 3.
    h.Tick("chkDivisionalQuantity", status == 3);
    h.SetText(QStringLiteral("edtDenominator"), QStringLiteral("3"));
    QVERIFY(h.Press(QStringLiteral("Проверить код маркировки")));
    // Compares only the leading lines, since the code property and the check call follow them.
    QCOMPARE(h.Record().mid(0, record.size()), record);
    // The check itself must be the last call and must return 0.
    QCOMPARE(h.Calls().constLast(), QStringLiteral("FNCheckItemBarcode = 0"));
}

// The fraction's structure refused at any step: no quantity reaches the check, nor the check the storage.
void TestFNKTN2Page::refusedFractionEndsTheCheck_data()
{
    QTest::addColumn<TTarvinMethod>("method");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("calls");
    const QStringList tags{"GetTagAsTLV = 0", "GetTagAsTLV = 0"};
    // The result codes in the list go to successive calls of the given method. In the
    // "denominator" row the first FNAddTag returns 0 and the second returns 51.
    QTest::newRow("begun") << TTarvinMethod::FNBeginSTLVTag << QList<int>{51} << tags + QStringList{"FNBeginSTLVTag = 51"};
    QTest::newRow("numerator") << TTarvinMethod::FNAddTag << QList<int>{51}
                               << tags + QStringList{"FNBeginSTLVTag = 0", "FNAddTag = 51"};
    QTest::newRow("denominator") << TTarvinMethod::FNAddTag << QList<int>{0, 51}
                                 << tags + QStringList{"FNBeginSTLVTag = 0", "FNAddTag = 0", "FNAddTag = 51"};
}

void TestFNKTN2Page::refusedFractionEndsTheCheck()
{
    QFETCH(TTarvinMethod, method);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, calls);
    TKTN2Page h;
    h.ChooseStatus(3);
    h.Tick("chkDivisionalQuantity");
    // The memo is seeded so that the test can show the refused check empties it.
    h.SetMemo({"earlier"});
    h.Script().QueueCodes(method, codes);
    QVERIFY(h.Press(QStringLiteral("Проверить код маркировки")));
    // The call list ends at the refused step, and FNCheckItemBarcode never appears.
    QCOMPARE(h.Calls(), calls);
    QCOMPARE(h.MemoText(), QString());
    QCOMPARE(h.Boxes().Errors, QStringList());
    QVERIFY(h.ButtonsEnabled());
}

void TestFNKTN2Page::serverAnswerLines_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<QString>("memo");
    const QString local = QStringLiteral(
        "Статус локальной проверки    : 3\n"
        "  \"код маркировки проверен фискальным накопителем с использованием ключа проверки КП\"\n"
        "  \"результат проверки КП КМ фискальным накопителем с использованием ключа проверки КП положительный\"\n"
        "Результат локальной проверки : 0, КМ проверен в ФН\n"
        "Распознанный тип КМ          : 4, КМ со значением кода проверки длиной 44 символа, подлежащим проверке в ФН");
    // The number is the queued server answer code. With -1 the memo holds only the local check
    // lines; with 0 the server result lines and the answer hex follow; with 32 the code line and
    // its reason follow.
    QTest::newRow("not asked") << -1 << local;
    QTest::newRow("answered") << 0 << local + QStringLiteral(
        "\nКод ответа ФН на команду онлайн-проверки: 0, Ошибок нет\n"
        "Результат проверки КМ        : 15\n"
        "  \"код маркировки проверен\"\n"
        "  \"результат проверки КП КМ положительный\"\n"
        "  \"проверка статуса ОИСМ выполнена\"\n"
        "  \"от ОИСМ получены сведения, что планируемый статус товара корректен\"\n"
        "  \"результат проверки КП КМ и статуса товара сформирован ККТ, работающей в режиме передачи данных\"\n"
        "Реквизиты ответа сервера     : 3A0801000F");
    QTest::newRow("answer refused") << 32 << local + QStringLiteral(
        "\nКод ответа ФН на команду онлайн-проверки: 32, \n"
        "Причина ошибки             : 2, Неверный формат ответа");
}

void TestFNKTN2Page::serverAnswerLines()
{
    QFETCH(int, server);
    QFETCH(QString, memo);
    TKTN2Page h;
    h.Script().QueueMarkingServerAnswers({server});
    h.ChooseStatus(0);
    QVERIFY(h.Press(QStringLiteral("Проверить код маркировки")));
    QCOMPARE(h.MemoText(), memo);
}

// Under the OSU sign the register knows the goods by their GTIN, which the page takes out of the code.
void TestFNKTN2Page::acceptedCodeIsSentAsItsGTIN()
{
    TKTN2Page h;
    h.ChooseStatus(0);
    h.Tick("chkOSUSign");
    h.Tick("chkSeparateKT");
    QVERIFY(h.Press(QStringLiteral("Проверить код маркировки")));
    QVERIFY(h.Press(QStringLiteral("Принять КМ")));
    QCOMPARE(h.Memo().first(), QStringLiteral("Сохраненный результат проверки КМ: 15"));
    // A separate driver instance registers a sale line with price 100 and quantity 1, which must
    // return 0 before the send is pressed.
    TTarvin driver;
    driver.CheckType = 1;
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Tax1 = 1;
    driver.StringForPrinting = QStringLiteral("Сигареты");
    QCOMPARE(driver.FNOperation(), 0);

    QVERIFY(h.Press(QStringLiteral("Передать и распознать КТ")));
    // The page first sets the full code, with its markup turned into byte 29, and then sets
    // BarCode again to the 14 digits after the leading "01". Only one send call follows, so it
    // carries the GTIN.
    QCOMPARE(h.Record().mid(0, 3), QStringList({"set MCOSUSign := True", "set BarCode := \"" + QString(Code).replace("<0x1D>", QChar(29)) + "\"",
                                                "set BarCode := \"04607005123459\""}));
    QCOMPARE(h.Calls(), QStringList({"FNSendItemBarcode = 0"}));
    QCOMPARE(h.Memo().first(), QStringLiteral("Распознанный тип КТ: Код GS1 Data Matrix: КМ-44"));
}

void TestFNKTN2Page::separatorIsWrittenOutWhenTypedOrPasted()
{
    TKTN2Page h;
    QPlainTextEdit *memo = h.Barcode();
    memo->setPlainText(QStringLiteral("01"));
    memo->moveCursor(QTextCursor::End);
    memo->setFocus();
    // Ctrl+] with byte 29 as its text writes "<0x1D>" after "01", so the cursor ends at 2 + 6 = 8.
    QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_BracketRight, QString(QChar(29)), Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), QStringLiteral("01<0x1D>"));
    QCOMPARE(memo->textCursor().position(), 8);

    QGuiApplication::clipboard()->setText(QStringLiteral("91EE11\x1d" "92AB"));
    // On paste each byte 29 is written out as markup. The clipboard itself is rewritten to the
    // markup form, as the next check shows.
    memo->paste();
    QCOMPARE(memo->toPlainText(), QStringLiteral("01<0x1D>91EE11<0x1D>92AB"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("91EE11<0x1D>92AB"));
}

void TestFNKTN2Page::pieceBeingSoldIsCountedAsAFraction()
{
    TKTN2Page h;
    // At index 4 the page forces the fraction box ticked and locks it. It enables only numerator
    // and denominator and disables unit, quantity and the separate-KT box.
    h.ChooseStatus(4);
    QVERIFY(h.Control<QCheckBox>("chkDivisionalQuantity")->isChecked());
    QVERIFY(!h.Control("chkDivisionalQuantity")->isEnabled());
    QVERIFY(h.Control("edtNumerator")->isEnabled() && h.Control("edtDenominator")->isEnabled());
    QVERIFY(!h.Control("cbMeasureUnit")->isEnabled() && !h.Control("edtQuantity")->isEnabled());
    QVERIFY(!h.Control("chkSeparateKT")->isEnabled());
}

// A storage with no code checked and no notification held.
void TestFNKTN2Page::statusButtons_data()
{
    // Each row gives a caption, the record the press must produce and the memo it must leave.
    AddPressRows({
        {"Запрос статуса по работе с КМ", {"call FNGetMarkingCodeWorkStatus = 0"},
         "Состояние проверки КМ               : 1, нет КМ на проверке\n"
         "Сост. по форм. уведомления          : 0, уведомление о реализации не формируется\n"
         "Флаги разрешения команд работы с КМ : 1\n"
         "Кол-во сохр. результатов проверки КМ: 0\n"
         "Кол-во КМ, вкл. в уведомление о реализации: 0\n"
         "Заполнение области хранения уведомлений   : 0, менее чем 50%\n"
         "Количество уведомлений в очереди: 0"},
        {"Получить сост. передачи увед.", {"call FNGetKMServerExchangeStatus = 0"},
         "Состояние передачи уведомлений   : 0, нет активного обмена\n"
         "Количество уведомлений в очереди : 0\n"
         "Номер текущего уведомления       : 0\n"
         "Дата и время текущего уведомления: на все уведомления получена квитанция\n"
         "Заполн. обл. хранения уведомлений  : 0%"},
        {"Очистить рез-ты проверок КМ", {"call FNMarkingClearBuffer = 0"}, ""},
        // Nothing checked to accept: the storage refuses, the memo is emptied all the same.
        {"Принять КМ", {"call FNAcceptMakringCode = 2"}, ""},
    });
}

void TestFNKTN2Page::statusButtons()
{
    QFETCH(TPress, press);
    TKTN2Page h;
    // The memo is seeded so that rows expecting an empty memo show it was cleared.
    h.SetMemo({"earlier"});
    h.Verify(press);
}

void TestFNKTN2Page::notificationIsReadWholeWithItsCheckSum()
{
    TKTN2Page h;
    h.HoldNotification();
    h.BeginReading();
    // Starting the read reports one notification, number 7, of 150 bytes.
    QCOMPARE(h.Memo(), QStringList({"Количество уведомлений    : 1", "Номер первого уведомления : 7",
                                    "Размер первого уведомления: 150"}));
    QVERIFY(h.Press(QStringLiteral("Прочитать уведомление")));
    // Reading at 64 bytes a block takes three reads for 150 bytes: 64, 64 and 22.
    QCOMPARE(h.Calls(), QStringList({"FNReadNotificationBlock = 0", "FNReadNotificationBlock = 0", "FNReadNotificationBlock = 0"}));
    QCOMPARE(h.Memo(), QStringList({"Уведомление: 7", "CRC: 46891", "Данные:",
                                    QString::fromLatin1(HeldNotification().toHex(' ').toUpper())}));
    // A whole read replaces the typed 3 and 4660 with the notification's number and its sum.
    QCOMPARE(h.Text("edtNotificationNumber"), QStringLiteral("7"));
    QCOMPARE(h.Text("edtCheckSum"), QStringLiteral("46891"));

    // The sum read is the one the storage takes for the upload.
    QVERIFY(h.Press(QStringLiteral("Подтвердить выгрузку")));
    QCOMPARE(h.Record(), QStringList({"set NotificationNumber := 7", "set CheckSum := 46891", "call FNConfirmNotificationRead = 0"}));
    // After a confirmed upload the register holds no notifications.
    QVERIFY(Emulator().DefaultRegister()->State().Notifications.isEmpty());
}

void TestFNKTN2Page::noNotificationLeavesTheEdits_data()
{
    using F = TEmulatorScript::TNotificationFault;
    QTest::addColumn<bool>("held");
    QTest::addColumn<QList<F>>("faults");
    QTest::addColumn<QStringList>("calls");
    // Each fault ends the read after its first block call. With nothing held, that call returns 8.
    QTest::newRow("first block past the start") << true << QList<F>{F::NonZeroFirstOffset}
                                                << QStringList({"FNReadNotificationBlock = 0"});
    QTest::newRow("none held") << false << QList<F>{} << QStringList({"FNReadNotificationBlock = 8"});
    QTest::newRow("empty block") << true << QList<F>{F::EmptyBlock} << QStringList({"FNReadNotificationBlock = 0"});
}

void TestFNKTN2Page::noNotificationLeavesTheEdits()
{
    QFETCH(bool, held);
    QFETCH(QList<TEmulatorScript::TNotificationFault>, faults);
    QFETCH(QStringList, calls);
    TKTN2Page h;
    if (held)
        h.HoldNotification();
    h.BeginReading();
    // Faults are queued after the reading is begun, so they hit the block reads rather than the
    // start.
    h.Script().QueueNotificationFaults(faults);
    QVERIFY(h.Press(QStringLiteral("Прочитать уведомление")));
    QCOMPARE(h.Calls(), calls);
    QCOMPARE(h.MemoText(), QString());
    // The edits keep the values BeginReading typed, because no notification was taken in.
    QCOMPARE(h.Text("edtNotificationNumber"), QStringLiteral("3"));
    QCOMPARE(h.Text("edtCheckSum"), QStringLiteral("4660"));
    QCOMPARE(h.Boxes().Errors, QStringList());
    QVERIFY(h.ButtonsEnabled());
}

void TestFNKTN2Page::overlongNotificationIsAnError()
{
    TKTN2Page h;
    h.HoldNotification();
    h.BeginReading();
    // An overlong block raises exactly one error box and leaves the memo empty and the check sum
    // edit unchanged.
    h.Script().QueueNotificationFaults({TEmulatorScript::TNotificationFault::OverlongBlock});
    QVERIFY(h.Press(QStringLiteral("Прочитать уведомление")));
    QCOMPARE(h.Boxes().Errors.size(), 1);
    QCOMPARE(h.MemoText(), QString());
    QCOMPARE(h.Text("edtCheckSum"), QStringLiteral("4660"));
    QVERIFY(h.ButtonsEnabled());
}

REGISTER_TEST(TestFNKTN2Page)
#include "tst_fmuFNKTN2.moc"
