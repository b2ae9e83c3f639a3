#include "DateTimeText.h"
#include "Emulator.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "TestRegistry.h"
#include "fmuFN.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Line(const QString &name, const QString &value, int width = 24)
{
    return QLatin1Char(' ') + name.leftJustified(width) + QStringLiteral(": ") + value;
}

QString Bool(const QString &name, bool flag)
{
    return Line(name, flag ? QStringLiteral("[да]") : QStringLiteral("[нет]"), 40);
}

const QString Separator = QLatin1Char(' ') + QString(40, QLatin1Char('-'));

QStringList Format(const std::function<void(TMemoLines &)> &add)
{
    TMemoLines lines = FNLines();
    add(lines);
    return lines.Lines();
}

} // namespace

// The page "Состояние ФН": what each button writes and calls.
class TestFNPage : public QObject
{
    Q_OBJECT

private slots:
    void pageHasItsControls();
    void buttons_data();
    void buttons();
    void failingCallLeavesTheFieldsAndTheButtonsOn_data();
    void failingCallLeavesTheFieldsAndTheButtonsOn();
    void countersSyncLeavesTheMemo();
    void openSessionFailingStatusWritesNothing();
    void closingTheFiscalModeAsksFirst();
    void nonNumericFieldIsAnError();
    void fieldsTakeDigitKeysOnly();
    void saveWritesTheMemo();
};

void TestFNPage::pageHasItsControls()
{
    TPageHarness h(&CreatePage<TfmFN>);
    QCOMPARE(h.Page()->windowTitle(), QStringLiteral("Состояние ФН"));
    QCOMPARE(h.Text("edtRequestType"), QStringLiteral("0"));
    QCOMPARE(h.Text("edtDocumentNumber"), QStringLiteral("0"));
    QCOMPARE(h.Captions().size(), 24);
    QCOMPARE(h.Button("Запрос статуса ФН")->objectName(), QStringLiteral("btnFNGetStatus"));
    QCOMPARE(h.Button("Начать откр. смены в ФН")->objectName(), QStringLiteral("btnFNBeginOpenSessioin"));
    QCOMPARE(h.Button("Обновление ключей ОКП")->toolTip(), QStringLiteral("Требуется прошивка 13.02.23 и новее"));
}

// Per button: the fields set first, what reaches the driver, and the calls that are its whole record.
void TestFNPage::buttons_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("requestType");
    QTest::addColumn<QString>("documentNumber");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QString>("shows");

    const auto row = [](const char *name, const char *caption, QStringList record, const char *shows = "",
                        const char *requestType = "0", const char *documentNumber = "0") {
        QTest::newRow(name) << QString::fromUtf8(caption) << QString::fromUtf8(requestType)
                            << QString::fromUtf8(documentNumber) << record << QString::fromUtf8(shows);
    };
    row("status", "Запрос статуса ФН", {"call FNGetStatus"}, " ----");
    row("serial", "Запрос номера ФН", {"call FNGetSerial"}, " Номер ФН ");
    row("expiration", "Запрос срока действ. ФН", {"call FNGetExpirationTime"}, " Срок действия ФН ");
    row("version", "Запрос версии ФН", {"call FNGetVersion"}, " Версия ПО ФН ");
    row("implementation", "Запрос исполнения ФН", {"call FNGetImplementation"}, " Исполнение ФН: ");
    row("document size", "Запрос размера док-та в ФН", {"call FNGetDocumentSize"}, " Размер текущего документа для ОФД, байт");
    row("OSU", "Запрос статуса поддержки ОСУ", {"call FNGetOSUSupportStatus"}, " Статус поддержки ОСУ: ");
    row("free resource", "Запр. ресурса своб. памяти ФН", {"call FNGetFreeMemoryResource"}, " Ресурс данных 5 летнего хранения");
    row("counters sync", "Синхр регистры со счетч. ФН", {"call FNCountersSync"});
    row("reset", "Сбросить состояние ФН", {"set RequestType := 5", "call FNResetState"}, "", "5");
    row("cancel", "Отменить документ в ФН", {"call FNCancelDocument"});
    row("find", "Найти фиск. документ", {"set DocumentNumber := 17", "call FNFindDocument"}, " Тип фиск. документа ", "0", "17");
    row("QR", "Прочитать QR чека", {"set DocumentNumber := 3", "call FNReadFiscalBarcode"}, "t=", "0", "3");
    row("begin open", "Начать откр. смены в ФН", {"call FNBeginOpenSession"});
    row("open", "Открыть смену в ФН", {"call OpenSession"});
    row("begin close", "Начать закр. смены в ФН", {"call FNBeginCloseSession"});
    row("close", "Закрыть смену в ФН", {"call PrintReportWithCleaning"});
    row("session params", "Параметры текущей смены", {"call FNGetCurrentSessionParams"}, " Номер смены ");
    row("begin close fiscal", "Начать закр. фиск. режима", {"call FNBeginCloseFiscalMode"});
    row("begin report", "Начать отчет о сост. расчетов", {"call FNBeginCalculationStateReport"});
    row("build report", "Сформ. отчет о сост. расчетов", {"call FNBuildCalculationStateReport"}, " Номер ФД ");
    row("keys", "Обновление ключей ОКП",
        {"set BinaryConversion := 1", "set TransferBytes := \"FF 70 1E 00 00 00\"", "call ExchangeBytes"},
        "Результат обновления ключей ОКП");
}

void TestFNPage::buttons()
{
    QFETCH(QString, caption);
    QFETCH(QString, requestType);
    QFETCH(QString, documentNumber);
    QFETCH(QStringList, record);
    QFETCH(QString, shows);
    TPageHarness h(&CreatePage<TfmFN>);
    h.SetText("edtRequestType", requestType);
    h.SetText("edtDocumentNumber", documentNumber);
    QVERIFY(h.Press(caption));
    // The writes and the method are the page's; the result is the register's, whatever its state.
    QCOMPARE(h.Record(TPageHarness::TResults::Without).mid(0, record.size()), record);
    if (h.LastResult() == 0) {
        if (shows.isEmpty())
            QCOMPARE(h.Memo(), QStringList());
        else
            QVERIFY2(!h.Memo().isEmpty() && h.Memo().constFirst().startsWith(shows), qPrintable(h.Memo().join('|')));
    } else {
        QCOMPARE(h.Memo(), QStringList());
    }
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestFNPage::failingCallLeavesTheFieldsAndTheButtonsOn_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("method");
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
    TPageHarness h(&CreatePage<TfmFN>);
    h.SetText("edtRequestType", "2");
    h.SetText("edtDocumentNumber", "9");
    h.SetMemo({"earlier"});
    h.Script().QueueResults(TTarvinMethod(method), {{80, {}}});
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Calls().size(), 1);
    QVERIFY(h.Calls().constFirst().endsWith(QLatin1String(" = 80")));
    QCOMPARE(h.Memo(), QStringList());
    QCOMPARE(h.Text("edtRequestType"), QStringLiteral("2"));
    QCOMPARE(h.Text("edtDocumentNumber"), QStringLiteral("9"));
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestFNPage::countersSyncLeavesTheMemo()
{
    TPageHarness h(&CreatePage<TfmFN>);
    h.SetMemo({"earlier"});
    h.Script().QueueResults(TTarvinMethod::FNCountersSync, {{2, {}}});
    QVERIFY(h.Press("Синхр регистры со счетч. ФН"));
    QCOMPARE(h.Memo(), QStringList({"earlier"}));
    QVERIFY(h.ButtonsEnabled());
}

void TestFNPage::openSessionFailingStatusWritesNothing()
{
    TPageHarness h(&CreatePage<TfmFN>);
    h.Script().QueueResults(TTarvinMethod::OpenSession, {{0, {}}});
    h.Script().QueueResults(TTarvinMethod::GetShortECRStatus, {{80, {}}});
    QVERIFY(h.Press("Открыть смену в ФН"));
    QCOMPARE(h.Memo(), QStringList());
    QVERIFY(h.ButtonsEnabled());
}

void TestFNPage::closingTheFiscalModeAsksFirst()
{
    TPageHarness h(&CreatePage<TfmFN>);
    h.Boxes().ConfirmAnswer = false;
    QVERIFY(h.Press("Закрыть фиск. режим"));
    QCOMPARE(h.Boxes().Warnings, QStringList({"Вы уверены, что хотите произвести закрытие фискального режима?\r\n"
                                              "Данное действие необратимо."}));
    QCOMPARE(h.Record(), QStringList());
    h.Boxes().ConfirmAnswer = true;
    QVERIFY(h.Press("Закрыть фиск. режим"));
    QCOMPARE(h.Calls().size(), 1);
    QVERIFY(h.Calls().constFirst().startsWith(QLatin1String("FNCloseFiscalMode = ")));
}

void TestFNPage::nonNumericFieldIsAnError()
{
    TPageHarness h(&CreatePage<TfmFN>);
    h.SetText("edtDocumentNumber", "");
    QVERIFY(h.Press("Найти фиск. документ"));
    QCOMPARE(h.Calls(), QStringList());
    QCOMPARE(h.Boxes().Errors.size(), 1);
    QVERIFY(h.ButtonsEnabled());
}

void TestFNPage::fieldsTakeDigitKeysOnly()
{
    TPageHarness h(&CreatePage<TfmFN>);
    for (const char *name : {"edtRequestType", "edtDocumentNumber"}) {
        h.SetText(name, "");
        h.Type(name, "1a.2 3");
        QCOMPARE(h.Text(name), QStringLiteral("123"));
    }
}

void TestFNPage::saveWritesTheMemo()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("status.txt"));
    TPageHarness h(&CreatePage<TfmFN>);
    h.SetMemo({" Номер ФН", " 9999078900001234"});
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
    QCOMPARE(file.readAll(), QByteArray("\xCD\xEE\xEC\xE5\xF0 \xD4\xCD\r\n 9999078900001234\r\n").prepend(' '));
    QCOMPARE(h.Record(), QStringList());
}

// How the storage's answers are printed, from chosen values.
class TestFNFormat : public QObject
{
    Q_OBJECT

private slots:
    void statusBlock();
    void lifeStateBits_data();
    void lifeStateBits();
    void decoders_data();
    void decoders();
    void documentByType_data();
    void documentByType();
    void registrationDocumentBits();
    void registrationReasonBits_data();
    void registrationReasonBits();
    void freeResource_data();
    void freeResource();
    void updateKeysResult_data();
    void updateKeysResult();
    void okpKeysAnswer_data();
    void okpKeysAnswer();
    void calculationReportIsUnsigned();
};

void TestFNFormat::statusBlock()
{
    TFNStatus s;
    s.FNLifeState = 3;
    s.FNCurrentDocument = 4;
    s.FNDocumentData = 1;
    s.FNSessionState = 1;
    s.FNWarningFlags = 10;
    s.Date = TDateTime::FromDate(QDate(2025, 5, 6));
    s.Time = TDateTime::FromTime(QTime(9, 30, 0));
    s.SerialNumber = QStringLiteral("9999078900001234");
    s.DocumentNumber = qint32(4000000000u);
    const QStringList lines = Format([&](TMemoLines &l) { AddFNStatus(l, s); });
    QCOMPARE(lines.mid(7), QStringList({
        Line("Текущий документ", "04h, Кассовый чек"), Line("Данные документа", "01h, Получены данные документа"),
        Line("Состояние смены", "01h, Смена открыта"), Line("Флаги предупреждения", "0Ah, 10"),
        Line("Дата и время ФН", DateToStr(QDate(2025, 5, 6)) + ' ' + TimeToStr(QTime(9, 30))),
        Line("Номер ФН", "9999078900001234"), Line("Номер последнего ФД", "4000000000")}));
}

void TestFNFormat::lifeStateBits_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("expected");
    const auto rows = [](const char *value, std::initializer_list<bool> bits) {
        const char *names[] = {"Проведена настройка ФН", "Открыт фискальный режим", "Закрыт фискальный режим",
                               "Закончена передача фискальных данных в ОФД"};
        QStringList lines{Separator, Line("Состояние фазы жизни", value)};
        int bit = 0;
        for (bool set : bits)
            lines << Line(QStringLiteral("  ") + names[bit++], set ? "[да]" : "[нет]");
        return lines << Separator;
    };
    QTest::newRow("3") << 3 << rows("03h, 3", {true, true, false, false});
    QTest::newRow("15") << 15 << rows("0Fh, 15", {true, true, true, true});
    QTest::newRow("0") << 0 << rows("00h, 0", {false, false, false, false});
}

void TestFNFormat::lifeStateBits()
{
    QFETCH(int, state);
    QFETCH(QStringList, expected);
    QCOMPARE(Format([&](TMemoLines &l) { AddFNLifeState(l, state); }), expected);
}

void TestFNFormat::decoders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("data 0") << FNDocumentDataToStr(0) << "Нет данных документа";
    QTest::newRow("data 255") << FNDocumentDataToStr(255) << "Неизвестное значение";
    QTest::newRow("session 0") << FNSessionStateToStr(0) << "Смена закрыта";
    QTest::newRow("session 2") << FNSessionStateToStr(2) << "Неизвестное значение";
    QTest::newRow("version 0") << FNVersionTypeToStr(0) << "Отладочная версия";
    QTest::newRow("version 1") << FNVersionTypeToStr(1) << "Серийная версия";
    QTest::newRow("OSU 0") << OSUSupportStatusToStr(0) << "0, ФН поддерживает ОСУ, функция не активна";
    QTest::newRow("OSU 1") << OSUSupportStatusToStr(1) << "1, ФН поддерживает ОСУ, функция активна";
    QTest::newRow("OSU 255") << OSUSupportStatusToStr(255) << "255, ФН не поддерживает ОСУ";
    QTest::newRow("OSU 7") << OSUSupportStatusToStr(7) << "7, Неизвестный код ответа";
}

void TestFNFormat::decoders()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// Which lines follow the type and ticket lines, by document type.
void TestFNFormat::documentByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");
    const QStringList head{"Дата", "Номер ФД", "Фискальный признак"};
    QTest::newRow("2 shift opening") << 2 << head + QStringList{"Номер смены"};
    QTest::newRow("5 shift closing") << 5 << head + QStringList{"Номер смены"};
    QTest::newRow("3 receipt") << 3 << head + QStringList{"Тип операции", "Сумма операции"};
    QTest::newRow("31 correction") << 31 << head + QStringList{"Тип операции", "Сумма операции"};
    QTest::newRow("6 closing") << 6 << head + QStringList{"ИНН", "Рег. номер ККТ"};
    QTest::newRow("21 settlements")
        << 21 << head + QStringList{"Кол-во неподтвержд. документов", "Дата 1-го неподтвержд. документа"};
    QTest::newRow("7 confirmation") << 7 << QStringList{};
    QTest::newRow("41 correction form") << 41 << QStringList{};
}

void TestFNFormat::documentByType()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);
    TFNDocument d;
    d.DocumentType = type;
    d.OFDTicketReceived = true;
    d.Summ1 = Currency::FromRaw(1234500);
    const QStringList lines = Format([&](TMemoLines &l) { AddFNDocument(l, d); });
    QCOMPARE(lines.mid(0, 2), QStringList({Line("Тип фиск. документа", QString::number(type) + ", " +
                                                                          (type == 7    ? "Подтверждение оператора"
                                                                           : type == 41 ? "Бланк строгой отчетности коррекции"
                                                                                        : lines[0].section(", ", 1))),
                                           Line("Получена ли квитанция из ОФД", "[да]")}));
    QStringList shown;
    for (const QString &line : lines.mid(2))
        shown << line.mid(1, 40).section(':', 0, 0).trimmed();
    QCOMPARE(shown, names);
    if (type == 3)
        QCOMPARE(lines.constLast(), Line("Сумма операции", "123.45"));
}

void TestFNFormat::registrationDocumentBits()
{
    TFNDocument d;
    d.DocumentType = 11;
    d.INN = QStringLiteral("7700000000");
    d.TaxType = 0b100001;
    d.WorkMode = 0b000010;
    d.WorkModeEx = 0b1000;
    d.RegistrationReasonCode = 4;
    d.RegistrationReasonCodeEx = 0b11;
    const QStringList lines = Format([&](TMemoLines &l) { AddFNDocument(l, d); });
    QVERIFY(lines.contains(Line("ИНН", "7700000000")));
    const int tax = lines.indexOf(Line("Код сист. налогообложения", "33"));
    QVERIFY(tax > 0);
    QCOMPARE(lines.mid(tax + 1, 6), QStringList({Bool("  ОСН", true), Bool("  УСН доход", false),
                                                 Bool("  УСН доход минус расход", false), Bool("  ЕНВД", false),
                                                 Bool("  ЕСХН", false), Bool("  Патент", true)}));
    QCOMPARE(lines[tax + 7], Line("Режим работы", "2"));
    QCOMPARE(lines[tax + 9], Bool("  Автономный режим", true));
    QCOMPARE(lines[tax + 14], Line("Расширенные признаки работы ККТ", "8"));
    QCOMPARE(lines[tax + 18], Bool("  Признак установки принтера в автомате", true));
    QCOMPARE(lines.mid(tax + 19), QStringList({Line("Код причины перерегистрации", "4"),
                                               Line("Код причины изменения сведений о ККТ", "3"),
                                               Bool("  Замена фискального накопителя", true),
                                               Bool("  Замена оператора фискальных данных", true)}));
}

void TestFNFormat::registrationReasonBits_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none") << 0 << QStringList{Line("Код причины изменения сведений о ККТ", "0")};
    QTest::newRow("bit 31 and unnamed bit 22")
        << int(0x80400000u)
        << QStringList{Line("Код причины изменения сведений о ККТ", "2151677952"), Bool("  Иные причины", true)};
    QTest::newRow("bit 21") << (1 << 21)
                            << QStringList{Line("Код причины изменения сведений о ККТ", "2097152"),
                                           Bool("  Изменение версии ФФД", true)};
}

void TestFNFormat::registrationReasonBits()
{
    QFETCH(int, code);
    QFETCH(QStringList, expected);
    QCOMPARE(Format([&](TMemoLines &l) { AddRegistrationReasonCodeEx(l, code); }), expected);
}

void TestFNFormat::freeResource_data()
{
    QTest::addColumn<int>("percentage");
    QTest::addColumn<QStringList>("third");
    QTest::newRow("none") << -1 << QStringList{};
    QTest::newRow("zero") << 0
                          << QStringList{Line("Процент заполнения оласти хранения увед. о реализации маркир. товара", "0 %")};
    QTest::newRow("some") << 42
                          << QStringList{Line("Процент заполнения оласти хранения увед. о реализации маркир. товара", "42 %")};
}

void TestFNFormat::freeResource()
{
    QFETCH(int, percentage);
    QFETCH(QStringList, third);
    TFNFreeResource r;
    r.FN5YearResource = qint32(3000000000u);
    r.FN30DayResource = 512;
    r.FNMarkingFillPercentage = percentage;
    QCOMPARE(Format([&](TMemoLines &l) { AddFNFreeResource(l, r); }),
             QStringList({Line("Ресурс данных 5 летнего хранения", "3000000000 документов"),
                          Line("Ресурс данных 30 дневного хранения", "512 Кб")}) + third);
}

void TestFNFormat::updateKeysResult_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected");
    QTest::newRow("updated, due") << 0 << 9 << "ОБНОВЛЕНО КЛЮЧЕЙ: 2, ОШИБОК НЕТ\r\nОбновление ключей проверки не выполнено.";
    QTest::newRow("updated") << 0 << 12 << "ОБНОВЛЕНО КЛЮЧЕЙ: 3, ОШИБОК НЕТ";
    QTest::newRow("not needed") << 254 << 0 << "Обновление не требуется";
    QTest::newRow("no link, urgent")
        << 255 << 2
        << "НЕТ СВЯЗИ\r\nОбновление ключей проверки не выполнено. Обратитесь в службу технической поддержки";
    QTest::newRow("storage error") << 3 << 0 << "Отказ ФН";
}

void TestFNFormat::updateKeysResult()
{
    QFETCH(int, code);
    QFETCH(int, status);
    QFETCH(QString, expected);
    QCOMPARE(GetUpdateKeysResult(code, status), expected);
}

void TestFNFormat::okpKeysAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("expected");
    const QString heading = QStringLiteral("Результат обновления ключей ОКП: ");
    QTest::newRow("two keys") << QByteArray::fromHex("FF700002") << QStringList{heading, "Успешно. 2 ключа обновлено"};
    QTest::newRow("one key") << QByteArray::fromHex("FF700001") << QStringList{heading, "Успешно. 1 ключ обновлен"};
    QTest::newRow("printed")
        << QByteArray::fromHex("FF7000FE")
        << QStringList{heading, "Ошибка. См. напечатанное.\r\n Либо не поддерживается данной прошивкой,\r\n либо ключи уже обновлены"};
    QTest::newRow("no server") << QByteArray::fromHex("FF7000FF") << QStringList{heading, "Нет связи с сервером ОКП"};
    QTest::newRow("unknown") << QByteArray::fromHex("FF700003") << QStringList{heading, "Неизвестный ответ"};
    QTest::newRow("no data") << QByteArray::fromHex("FF7000") << QStringList{};
}

void TestFNFormat::okpKeysAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, expected);
    QCOMPARE(OKPKeysCommand(), QByteArray::fromHex("FF701E000000"));
    QCOMPARE(Format([&](TMemoLines &l) { AddOKPKeysResult(l, OKPKeysAnswerData(answer)); }), expected);
}

void TestFNFormat::calculationReportIsUnsigned()
{
    TFNCalculationReport r;
    r.DocumentNumber = -1;
    r.FiscalSign = qint32(4000000000u);
    r.DocumentCount = 2;
    r.Date = TDateTime::FromDate(QDate(2025, 1, 2));
    const QStringList lines = Format([&](TMemoLines &l) { AddFNCalculationReport(l, r); });
    QCOMPARE(lines, QStringList({Line("Номер ФД", "4294967295"), Line("Фискальный признак", "4000000000"),
                                 Line("Кол-во неподтвержденных документов", "2"),
                                 Line("Дата первого неподтвержденного документа", DateToStr(QDate(2025, 1, 2)))}));
}

REGISTER_TEST(TestFNPage)
REGISTER_TEST(TestFNFormat)

#include "tst_fmuFN.moc"
