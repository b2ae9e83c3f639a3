/*
 * Drives the page "Состояние ФН" through a page harness on the default emulated register. Each
 * test presses buttons by caption and compares the result with what is expected: the recorded
 * driver sets and calls, the memo's lines, the edit fields and the message boxes. Table rows go
 * through AddPressRows and reach the test as one TPress each. Other tests queue result codes on
 * the harness's script so that a chosen driver method fails. Tests that need a registered storage
 * call MakeRegisterFiscal before pressing, and the file tests answer the save dialog through
 * SetModalRunner.
 */
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"

#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every test here builds one of these, which opens the page by its title among the
// status-and-storage page groups.
struct TFNPage : TPageHarness
{
    TFNPage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("Состояние ФН")) {}
};

} // namespace

// The page "Состояние ФН": what each button writes and calls, and what the memo then shows.
class TestFNPage : public QObject
{
    Q_OBJECT

private slots:
    void pageHasItsControls();
    void buttonsOnANewRegister_data();
    void buttonsOnANewRegister();
    void aSessionOpenedAndClosed();
    void warningInTheStoragesLastThirtyDays_data();
    void warningInTheStoragesLastThirtyDays();
    void failingCallLeavesTheFieldsAndTheButtonsOn_data();
    void failingCallLeavesTheFieldsAndTheButtonsOn();
    void countersSyncLeavesTheMemo();
    void openSessionFailingStatusWritesNothing();
    void closingTheFiscalModeAsksFirst();
    void nonNumericFieldIsAnErrorNamingIt();
    void fieldsTakeDigitKeysOnly();
    void saveWritesTheMemoInTheSystemCodePage();
    void saveToAnUnwritablePlaceIsAnError();
};

void TestFNPage::pageHasItsControls()
{
    TFNPage h;
    QCOMPARE(h.Page()->objectName(), QStringLiteral("fmFN"));
    QCOMPARE(h.Page()->windowTitle(), QStringLiteral("Состояние ФН"));
    // Both edit fields start at "0", so presses that set RequestType or DocumentNumber send 0
    // unless something is typed.
    QCOMPARE(h.Text("edtRequestType"), QStringLiteral("0"));
    QCOMPARE(h.Text("edtDocumentNumber"), QStringLiteral("0"));
    // Counts every caption the harness finds on the page, so adding or removing a button changes
    // the 24.
    QCOMPARE(h.Captions().size(), 24);
    QCOMPARE(h.Button("Запрос статуса ФН")->objectName(), QStringLiteral("btnFNGetStatus"));
    QCOMPARE(h.Button("Начать откр. смены в ФН")->objectName(), QStringLiteral("btnFNBeginOpenSessioin"));
    QCOMPARE(h.Button("Найти фиск. документ")->toolTip(), QStringLiteral("FNFindDocument"));
    // The tooltip here is a firmware requirement, unlike the other buttons, whose tooltip is the
    // driver method's name.
    QCOMPARE(h.Button("Обновление ключей ОКП")->toolTip(), QStringLiteral("Требуется прошивка 13.02.23 и новее"));
    // The memo is located by object name, and it must be read-only and fixed-pitch so the
    // colon-aligned columns of the reports line up.
    auto *memo = h.Page()->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
    QVERIFY(memo && memo->isReadOnly());
    QVERIFY(memo->font().fixedPitch());
}

// A register fresh from the factory: set up, not registered, so the session and document commands
// are refused (code 2: not in this mode; 8: no such document) and leave the memo empty.
void TestFNPage::buttonsOnANewRegister_data()
{
    // Each row gives, in order: the caption, the record lines the press should leave (sets first,
    // then each call with its result code), the memo text with lines split at "\n", and optional
    // field texts. An empty memo text means the press cleared the memo. The text "earlier" means
    // it kept what the test seeded. FNResetState answers 1 and FNFindDocument answers 8, yet both
    // still leave the memo empty.
    AddPressRows({
        {"Запрос статуса ФН", {"call FNGetStatus = 0"},
         " ----------------------------------------\n"
         " Состояние фазы жизни    : 01h, 1\n"
         "   Проведена настройка ФН: [да]\n"
         "   Открыт фискальный режим: [нет]\n"
         "   Закрыт фискальный режим: [нет]\n"
         "   Закончена передача фискальных данных в ОФД: [нет]\n"
         " ----------------------------------------\n"
         " Текущий документ        : 00h, Нет открытого документа\n"
         " Данные документа        : 00h, Нет данных документа\n"
         " Состояние смены         : 00h, Смена закрыта\n"
         " Флаги предупреждения    : 00h, 0\n"
         " Дата и время ФН         : 01.06.2026 12:00:00\n"
         " Номер ФН                : 9999078900012345\n"
         " Номер последнего ФД     : 0"},
        {"Запрос номера ФН", {"call FNGetSerial = 0"}, " Номер ФН                : 9999078900012345"},
        {"Запрос срока действ. ФН", {"call FNGetExpirationTime = 0"},
         " Срок действия ФН        : 01.06.2029\n"
         " Кол-во оставшихся отчетов о перерегистрации: 30\n"
         " Выполнено отчетов о перерегистрации: 0"},
        {"Запрос версии ФН", {"call FNGetVersion = 0"},
         " Версия ПО ФН            : fn v 2.0.1\n"
         " Тип ПО ФН               : 01h, Серийная версия"},
        {"Запрос исполнения ФН", {"call FNGetImplementation = 0"}, " Исполнение ФН:          : ФН исп. 36"},
        {"Запрос размера док-та в ФН", {"call FNGetDocumentSize = 0"},
         " Размер текущего документа для ОФД, байт: 0\n"
         " Размер текущего уведомления о реализации маркированных товаров для ОИСМ, байт: 0"},
        {"Запрос статуса поддержки ОСУ", {"call FNGetOSUSupportStatus = 0"},
         " Статус поддержки ОСУ:   : 0, ФН поддерживает ОСУ, функция не активна"},
        {"Запр. ресурса своб. памяти ФН", {"call FNGetFreeMemoryResource = 0"},
         " Ресурс данных 5 летнего хранения: 1868800 документов\n"
         " Ресурс данных 30 дневного хранения: 30720 Кб\n"
         " Процент заполнения оласти хранения увед. о реализации маркир. товара: 0 %"},
        // The counters' synchronisation leaves the memo as it was.
        {"Синхр регистры со счетч. ФН", {"call FNCountersSync = 0"}, "earlier"},
        {"Сбросить состояние ФН", {"set RequestType := 5", "call FNResetState = 1"}, "", {{"edtRequestType", "5"}}},
        {"Отменить документ в ФН", {"call FNCancelDocument = 0"}, ""},
        {"Найти фиск. документ", {"set DocumentNumber := 17", "call FNFindDocument = 8"}, "",
         {{"edtDocumentNumber", "17"}}},
        {"Прочитать QR чека", {"set DocumentNumber := 3", "call FNReadFiscalBarcode = 8"}, "",
         {{"edtDocumentNumber", "3"}}},
        {"Начать откр. смены в ФН", {"call FNBeginOpenSession = 2"}, ""},
        {"Открыть смену в ФН", {"call OpenSession = 2"}, ""},
        {"Начать закр. смены в ФН", {"call FNBeginCloseSession = 2"}, ""},
        {"Закрыть смену в ФН", {"call PrintReportWithCleaning = 2"}, ""},
        {"Параметры текущей смены", {"call FNGetCurrentSessionParams = 0"},
         " Номер смены             : 0\n"
         " Состояние смены         : 0\n"
         " Номер чека              : 0"},
        {"Начать закр. фиск. режима", {"call FNBeginCloseFiscalMode = 2"}, ""},
        {"Начать отчет о сост. расчетов", {"call FNBeginCalculationStateReport = 2"}, ""},
        {"Сформ. отчет о сост. расчетов", {"call FNBuildCalculationStateReport = 2"}, ""},
        {"Обновление ключей ОКП",
         {"set BinaryConversion := 1", "set TransferBytes := \"FF 70 1E 00 00 00\"", "call ExchangeBytes = 0"},
         "Результат обновления ключей ОКП: \n"
         "Успешно. 1 ключ обновлен"},
    });
}

void TestFNPage::buttonsOnANewRegister()
{
    // The memo is seeded with "earlier" so that each row's expected memo shows whether the press
    // kept it or cleared it.
    QFETCH(TPress, press);
    TFNPage h;
    h.SetMemo({"earlier"});
    h.Verify(press);
}

void TestFNPage::aSessionOpenedAndClosed()
{
    TFNPage h;
    // Once the register is fiscal, the session commands succeed. Each Verify below depends on the
    // presses before it: the open-session report becomes document 1, the close report document 2,
    // and the calculation-state report document 3.
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    // Opening a session also calls GetShortECRStatus and writes the key update state, not a
    // document.
    h.Verify({"Открыть смену в ФН", {"call OpenSession = 0", "call GetShortECRStatus = 0"},
              "Состояние обновления ключей:\n"
              "Обновление не требуется"});
    h.Verify({"Параметры текущей смены", {"call FNGetCurrentSessionParams = 0"},
              " Номер смены             : 1\n"
              " Состояние смены         : 1\n"
              " Номер чека              : 0"});
    h.Verify({"Закрыть смену в ФН", {"call PrintReportWithCleaning = 0"}, ""});
    // After one session opened and closed, the life phase reads 03h with fiscal mode open, and the
    // last document number is 2.
    h.Verify({"Запрос статуса ФН", {"call FNGetStatus = 0"},
              " ----------------------------------------\n"
              " Состояние фазы жизни    : 03h, 3\n"
              "   Проведена настройка ФН: [да]\n"
              "   Открыт фискальный режим: [да]\n"
              "   Закрыт фискальный режим: [нет]\n"
              "   Закончена передача фискальных данных в ОФД: [нет]\n"
              " ----------------------------------------\n"
              " Текущий документ        : 00h, Нет открытого документа\n"
              " Данные документа        : 00h, Нет данных документа\n"
              " Состояние смены         : 00h, Смена закрыта\n"
              " Флаги предупреждения    : 00h, 0\n"
              " Дата и время ФН         : 01.06.2026 12:00:00\n"
              " Номер ФН                : 9999078900012345\n"
              " Номер последнего ФД     : 2"});
    // The document number typed is sent as DocumentNumber. Document 1 is found as type 2, the
    // open-session report of session 1.
    h.Verify({"Найти фиск. документ", {"set DocumentNumber := 1", "call FNFindDocument = 0"},
              " Тип фиск. документа     : 2, Отчет об открытии смены\n"
              " Получена ли квитанция из ОФД: [нет]\n"
              " Дата                    : 01.06.2026 12:00:00\n"
              " Номер ФД                : 1\n"
              " Фискальный признак      : 2637932888\n"
              " Номер смены             : 1",
              {{"edtDocumentNumber", "1"}}});
    h.Verify({"Найти фиск. документ", {"set DocumentNumber := 2", "call FNFindDocument = 0"},
              " Тип фиск. документа     : 5, Отчет о закрытии смены\n"
              " Получена ли квитанция из ОФД: [нет]\n"
              " Дата                    : 01.06.2026 12:00:00\n"
              " Номер ФД                : 2\n"
              " Фискальный признак      : 3044290241\n"
              " Номер смены             : 1",
              {{"edtDocumentNumber", "2"}}});
    h.Verify({"Начать отчет о сост. расчетов", {"call FNBeginCalculationStateReport = 0"}, ""});
    // The report counts both session reports as unconfirmed, 2 in all, and dates the first of
    // them.
    h.Verify({"Сформ. отчет о сост. расчетов", {"call FNBuildCalculationStateReport = 0"},
              " Номер ФД                : 3\n"
              " Фискальный признак      : 2325770819\n"
              " Кол-во неподтвержденных документов: 2\n"
              " Дата первого неподтвержденного документа: 01.06.2026 12:00:00"});
}

// The clock stands at 1 June 2026: the storage warns once fewer than 30 days of its term are left.
void TestFNPage::warningInTheStoragesLastThirtyDays_data()
{
    // Days left are the expiry date minus 1 June 2026. For 2 July that gives 31 and for 1 July 30,
    // with no flag. For 30 June it gives 29 and for 1 June 0, and both set flag 01h, so the cut is
    // below 30 days.
    QTest::addColumn<QDate>("expiry");
    QTest::addColumn<QString>("flags");
    QTest::newRow("31 days left") << QDate(2026, 7, 2) << " Флаги предупреждения    : 00h, 0";
    QTest::newRow("30 days left") << QDate(2026, 7, 1) << " Флаги предупреждения    : 00h, 0";
    QTest::newRow("29 days left") << QDate(2026, 6, 30) << " Флаги предупреждения    : 01h, 1";
    QTest::newRow("its last day") << QDate(2026, 6, 1) << " Флаги предупреждения    : 01h, 1";
}

void TestFNPage::warningInTheStoragesLastThirtyDays()
{
    QFETCH(QDate, expiry);
    QFETCH(QString, flags);
    TFNPage h;
    // The expiry is written into the register state before the press, so the status call reports
    // from it.
    Emulator().DefaultRegister()->State().FNExpiry = expiry;
    QVERIFY(h.Press(QStringLiteral("Запрос статуса ФН")));
    // Only the flags line is compared; filter picks it out of the whole status report.
    QCOMPARE(h.Memo().filter(QStringLiteral("Флаги предупреждения")), QStringList{flags});
}

void TestFNPage::failingCallLeavesTheFieldsAndTheButtonsOn_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("method");
    // Each row pairs a caption with the driver method whose call is made to fail. The method is
    // carried as an int so QTest can hold it in a column.
    QTest::newRow("status") << "Запрос статуса ФН" << int(TTarvinMethod::FNGetStatus);
    QTest::newRow("implementation") << "Запрос исполнения ФН" << int(TTarvinMethod::FNGetImplementation);
    QTest::newRow("free resource") << "Запр. ресурса своб. памяти ФН" << int(TTarvinMethod::FNGetFreeMemoryResource);
    QTest::newRow("find") << "Найти фиск. документ" << int(TTarvinMethod::FNFindDocument);
    QTest::newRow("reset") << "Сбросить состояние ФН" << int(TTarvinMethod::FNResetState);
    QTest::newRow("open") << "Открыть смену в ФН" << int(TTarvinMethod::OpenSession);
    QTest::newRow("keys") << "Обновление ключей ОКП" << int(TTarvinMethod::ExchangeBytes);
}

void TestFNPage::failingCallLeavesTheFieldsAndTheButtonsOn()
{
    QFETCH(QString, caption);
    QFETCH(int, method);
    TFNPage h;
    h.SetText("edtRequestType", "2");
    h.SetText("edtDocumentNumber", "9");
    h.SetMemo({"earlier"});
    // The next call of that method answers 80 with no data.
    h.Script().QueueResults(TTarvinMethod(method), {{80, {}}});
    QVERIFY(h.Press(caption));
    // A failing first call ends the press. For the open-session row this means GetShortECRStatus
    // is not called after OpenSession.
    QCOMPARE(h.Calls().size(), 1);
    QVERIFY(h.Calls().constFirst().endsWith(QLatin1String(" = 80")));
    // The memo is cleared even though the call failed, unlike the counters' synchronisation below.
    QCOMPARE(h.Memo(), QStringList());
    QCOMPARE(h.Text("edtRequestType"), QStringLiteral("2"));
    QCOMPARE(h.Text("edtDocumentNumber"), QStringLiteral("9"));
    QVERIFY(h.ButtonsEnabled());
    // No error box appears; the failure shows only as the result code in the record.
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestFNPage::countersSyncLeavesTheMemo()
{
    TFNPage h;
    h.SetMemo({"earlier"});
    // Even when the synchronisation answers 2, the memo seeded before stays.
    h.Script().QueueResults(TTarvinMethod::FNCountersSync, {{2, {}}});
    QVERIFY(h.Press("Синхр регистры со счетч. ФН"));
    QCOMPARE(h.Memo(), QStringList({"earlier"}));
    QVERIFY(h.ButtonsEnabled());
}

void TestFNPage::openSessionFailingStatusWritesNothing()
{
    TFNPage h;
    h.Script().QueueResults(TTarvinMethod::OpenSession, {{0, {}}});
    // The session opens, but the following status call fails, so no key update lines reach the
    // memo.
    h.Script().QueueResults(TTarvinMethod::GetShortECRStatus, {{80, {}}});
    QVERIFY(h.Press("Открыть смену в ФН"));
    QCOMPARE(h.Memo(), QStringList());
    QVERIFY(h.ButtonsEnabled());
}

void TestFNPage::closingTheFiscalModeAsksFirst()
{
    TFNPage h;
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    // When the confirmation is refused, the warning is the only effect: nothing is set or called.
    h.Boxes().ConfirmAnswer = false;
    QVERIFY(h.Press("Закрыть фиск. режим"));
    QCOMPARE(h.Boxes().Warnings, QStringList({"Вы уверены, что хотите произвести закрытие фискального режима?\r\n"
                                              "Данное действие необратимо."}));
    QCOMPARE(h.Record(), QStringList());
    h.Boxes().ConfirmAnswer = true;
    QVERIFY(h.Press("Закрыть фиск. режим"));
    // After confirmation the close call goes out. As in the session test, the first document after
    // MakeRegisterFiscal gets number 1.
    QCOMPARE(h.Record(), QStringList({"call FNCloseFiscalMode = 0"}));
    QCOMPARE(h.Memo(), QStringList({" Номер ФД                : 1", " Фискальный признак      : 3164543014"}));
}

void TestFNPage::nonNumericFieldIsAnErrorNamingIt()
{
    TFNPage h;
    // An empty field is not an integer. The error names the field's label and quotes the text, and
    // no driver call is made.
    h.SetText("edtDocumentNumber", "");
    QVERIFY(h.Press("Найти фиск. документ"));
    QCOMPARE(h.Calls(), QStringList());
    QCOMPARE(h.Boxes().Errors, QStringList({"Некорректное значение в поле \"№ документа\"\r\n"
                                            "\"\" не является целым числом"}));
    QVERIFY(h.ButtonsEnabled());
}

void TestFNPage::fieldsTakeDigitKeysOnly()
{
    TFNPage h;
    for (const char *name : {"edtRequestType", "edtDocumentNumber"}) {
        h.SetText(name, "");
        // Type sends key presses. From "1a.2 3" only the digits get in, leaving "123" in both
        // fields.
        h.Type(name, "1a.2 3");
        QCOMPARE(h.Text(name), QStringLiteral("123"));
    }
}

void TestFNPage::saveWritesTheMemoInTheSystemCodePage()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("status.txt"));
    TFNPage h;
    h.SetMemo({" Номер ФН", " 9999078900001234"});
    // Any dialog other than a file dialog named dlgSave with default suffix "txt" is rejected, so
    // the file is written only if the page shows exactly that dialog.
    SetModalRunner([&](QDialog *dialog) {
        auto *dlgSave = qobject_cast<QFileDialog *>(dialog);
        if (!dlgSave || dlgSave->objectName() != QLatin1String("dlgSave") || dlgSave->defaultSuffix() != "txt")
            return int(QDialog::Rejected);
        dlgSave->selectFile(fileName);
        return int(QDialog::Accepted);
    });
    QVERIFY(h.Press("Сохранить..."));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds the memo lines in a single-byte code page, not UTF-8, and each line ends in
    // CR LF, the last included.
    QCOMPARE(file.readAll(), QByteArray(" \xCD\xEE\xEC\xE5\xF0 \xD4\xCD\r\n 9999078900001234\r\n"));
    // Saving the memo makes no driver calls.
    QCOMPARE(h.Record(), QStringList());
}

void TestFNPage::saveToAnUnwritablePlaceIsAnError()
{
    QTemporaryDir dir;
    // The "missing" subdirectory is never created, so writing into it fails.
    const QString fileName = dir.filePath(QStringLiteral("missing/status.txt"));
    TFNPage h;
    h.SetMemo({"text"});
    SetModalRunner([&](QDialog *dialog) {
        qobject_cast<QFileDialog *>(dialog)->selectFile(fileName);
        return int(QDialog::Accepted);
    });
    QVERIFY(h.Press("Сохранить..."));
    QCOMPARE(h.Boxes().Errors, QStringList({"Ошибка записи файла: " + fileName}));
    // The failed write leaves no file behind and the buttons come back on.
    QVERIFY(!QFile::exists(fileName));
    QVERIFY(h.ButtonsEnabled());
}

REGISTER_TEST(TestFNPage)

#include "tst_fmuFN.moc"
