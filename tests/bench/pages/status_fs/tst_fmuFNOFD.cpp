/*
 * Checks the "ОФД" page: its controls and captions, what each button sends to the driver and what
 * the memo then shows. The extended status report is built from register table fields written
 * through the global driver and from TProxyService, which stands as the service manager for the
 * test's scope. The tests compare either the full memo or chosen lines. Return codes queued on the
 * emulator script show a failing table read cutting the report short, a reset to another model
 * profile gives the short report, and a fiscal register with an open session yields a real ticket.
 */
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "ModelProfile.h"
#include "PageHarness.h"
#include "ServiceManager.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct TOFDPage : TPageHarness
{
    TOFDPage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("ОФД")) {}
};

// The system's services as the page asks for them: the proxy service installed or not, running or not.
class TProxyService : public IServiceManager
{
public:
    // Registers itself as the service manager on construction and unregisters in the destructor,
    // so a test's answers last only as long as the local object.
    TProxyService(bool installed, bool running) : FInstalled(installed), FRunning(running)
    {
        SetServiceManager(this);
    }
    ~TProxyService() override { SetServiceManager(nullptr); }
    int ServiceGetStatus(const QString &name) override
    {
        // Only the name "Pelvane" can report Running, and only when built as running. Every other
        // name reports Stopped.
        return name == QLatin1String("Pelvane") && FRunning ? ServiceStatus::Running : ServiceStatus::Stopped;
    }
    bool ServiceInstalled(const QString &name) override { return name == QLatin1String("Pelvane") && FInstalled; }

private:
    bool FInstalled;
    bool FRunning;
};

// The row is always 1; only the table and the field vary.
void SelectField(TDriver &d, int table, int field)
{
    d.TableNumber = table;
    d.RowNumber = 1;
    d.FieldNumber = field;
}

// Writes through the global driver. If the write does not return 0, QCOMPARE fails the test and
// returns from this helper only.
void WriteField(int table, int field, int value)
{
    TDriver &d = Driver();
    SelectField(d, table, field);
    d.ValueOfFieldInteger = value;
    QCOMPARE(d.WriteTable(), 0);
}

void WriteField(int table, int field, const QString &text)
{
    TDriver &d = Driver();
    SelectField(d, table, field);
    d.ValueOfFieldString = text;
    QCOMPARE(d.WriteTable(), 0);
}

// The exchange status memo of a register with nothing queued. It is 14 lines, so extra report
// lines start at index 14.
const char *const FreshExchangeStatus =
    " ----------------------------------------\n"
    " Статус инф. обмена      : 0h\n"
    " ----------------------------------------\n"
    " Транспортное соединение установлено     : [нет]\n"
    " Есть сообщение для передачи в ОФД       : [нет]\n"
    " Ожидание ответного сообщения от ОФД     : [нет]\n"
    " Есть команда от ОФД                     : [нет]\n"
    " Изменились настройки соединения с ОФД   : [нет]\n"
    " Ожидание ответа на команду от ОФД       : [нет]\n"
    " ----------------------------------------\n"
    " Состояние чтения сообщения              : [нет]\n"
    " Количество сообщений для ОФД: 0\n"
    " Номер документа для ОФД первого в очереди: 0\n"
    " Дата и время документа для ОФД первого в очереди: 30.12.1899";

} // namespace

// The page "ОФД": what each button calls, and what the memo then shows.
class TestFNOFDPage : public QObject
{
    Q_OBJECT

private slots:
    void pageHasItsControls();
    void buttons_data();
    void buttons();
    void extendedStatusAddsTheRegistersExchange();
    void exchangeCodeAndProxyService_data();
    void exchangeCodeAndProxyService();
    void brenvikRegisterShowsOnlyTheExchangeStatus();
    void failingTableReadEndsTheReportKeepingItsLines();
    void ticketOfAConfirmedDocument();
    void nonNumericDocumentNumberIsAnError_data();
    void nonNumericDocumentNumberIsAnError();
};

void TestFNOFDPage::pageHasItsControls()
{
    TOFDPage h;
    // The page is identified by its object name, and the caption list gives the buttons in order.
    QCOMPARE(h.Page()->objectName(), QStringLiteral("fmFNOFD"));
    QCOMPARE(h.Captions(), QStringList({"Получить статус инф. обмена", "Получить статус инф. обмена (расш.)",
                                        "Запрос кол-ва неподтвержденных ФД", "Получить квитанцию ОФД по номеру ФД",
                                        "Получить сост. передачи уведомлений",
                                        "Распечатать подтв. оператора по номеру ФД", "Печать", "Сохранить..."}));
    // Buttons that call the driver show the method's name as their tool tip; "Печать" has none.
    QCOMPARE(h.Button("Получить квитанцию ОФД по номеру ФД")->toolTip(), QStringLiteral("FNGetOFDTicketByDocNumber"));
    QVERIFY(h.Button("Печать")->toolTip().isEmpty());
    QCOMPARE(h.Text("edtDocumentNumber"), QStringLiteral("0"));
    auto *memo = h.Page()->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
    // The memo is editable and uses a fixed-pitch font, so the padded colons in the reports line
    // up.
    QVERIFY(memo && !memo->isReadOnly() && memo->font().fixedPitch());
}

// A fresh register: nothing archived, nothing waiting for the operator or the marking server.
void TestFNOFDPage::buttons_data()
{
    AddPressRows({
        {"Получить статус инф. обмена", {"call FNGetInfoExchangeStatus = 0"}, FreshExchangeStatus},
        {"Запрос кол-ва неподтвержденных ФД", {"call FNGetUnconfirmedDocCount = 0"},
         " Кол-во неподтвержденных документов: 0"},
        {"Получить сост. передачи уведомлений", {"call FNGetKMServerExchangeStatus = 0"},
         "Состояние передачи уведомлений   : 0, нет активного обмена\n"
         "Количество уведомлений в очереди : 0\n"
         "Номер текущего уведомления       : 0\n"
         "Дата и время текущего уведомления: на все уведомления получена квитанция\n"
         "Заполн. обл. хранения уведомлений  : 0%"},
        // No ticket for a document the register has not made: the memo cleared, the code in the info panel.
        {"Получить квитанцию ОФД по номеру ФД", {"set DocumentNumber := 7", "call FNGetOFDTicketByDocNumber = 8"},
         "", {{"edtDocumentNumber", "7"}}},
        // The refusal is for the info panel only: the memo stays.
        {"Распечатать подтв. оператора по номеру ФД", {"set DocumentNumber := 7", "call FNPrintOperatorConfirm = 8"},
         "earlier", {{"edtDocumentNumber", "7"}}},
        // The memo's text in font 5, then the end of the document.
        {"Печать",
         {"set Password := 30", "set FontType := 5", "call GetFontMetrics = 0", "set Password := 30",
          "set StringForPrinting := \"earlier\"", "set FontType := 5", "call PrintStringWithFont = 0",
          "call FinishDocument = 0"},
         "earlier"},
    });
}

void TestFNOFDPage::buttons()
{
    QFETCH(TPress, press);
    TOFDPage h;
    // The memo is seeded so that each row shows whether the press cleared or kept it.
    h.SetMemo({"earlier"});
    h.Verify(press);
}

void TestFNOFDPage::extendedStatusAddsTheRegistersExchange()
{
    TOFDPage h;
    // The service is installed and running, so the report's last line says the service is running.
    TProxyService service(true, true);
    // With the flag in field 6 set to 1, code 3 from field 7 appears in the log header. Fields 8
    // and 10 become the log lines, and table 18 field 12 becomes the operator's INN.
    WriteField(20, 6, 1);
    WriteField(20, 7, 3);
    WriteField(20, 8, QStringLiteral("12:00 соединение"));
    WriteField(20, 10, QStringLiteral("12:01 ошибка квитанции"));
    WriteField(18, 12, QStringLiteral("7704211201"));
    WriteField(16, 19, 1);
    QVERIFY(h.Press("Получить статус инф. обмена (расш.)"));
    QCOMPARE(h.MemoText(), QString::fromUtf8(FreshExchangeStatus) +
                               "\n"
                               " ----------------------------------------\n"
                               " Лог обмена с ОФД\n"
                               " ----------------------------------------\n"
                               " Код ответа ОФД: 3, Неверный номер ФД\n"
                               " 12:00 соединение\n"
                               " 12:01 ошибка квитанции\n"
                               " ----------------------------------------\n"
                               " Параметры обмена с ОФД\n"
                               " ----------------------------------------\n"
                               " ИНН ОФД    : 7704211201\n"
                               " Сервер ОФД : ofd.example\n"
                               " Порт ОФД   : 7777\n"
                               "\n"
                               " IP KKT     : Динамический\n"
                               " IP ККТ     : 127.0.0.1\n"
                               "\n"
                               " Socks5 клиент: Включен\n"
                               " IP Socks5  : 127.0.0.1\n"
                               " Порт Socks5: 1080\n"
                               "\n"
                               " Pelvane    : Служба запущена");
    QVERIFY(h.ButtonsEnabled());
}

void TestFNOFDPage::exchangeCodeAndProxyService_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("codeLine");
    QTest::addColumn<QString>("serviceLine");
    // With the flag at 0 the code line reads 0 with no errors even though 5 is stored. Code 9 has
    // no text of its own.
    QTest::newRow("no error whatever the code, no service")
        << 0 << 5 << false << false << " Код ответа ОФД: 0, Нет ошибок" << " Pelvane    : Служба не установлена";
    QTest::newRow("unknown code, service stopped")
        << 1 << 9 << true << false << " Код ответа ОФД: 9, Неизвестный код ошибки" << " Pelvane    : Служба остановлена";
}

void TestFNOFDPage::exchangeCodeAndProxyService()
{
    QFETCH(int, flag);
    QFETCH(int, code);
    QFETCH(bool, installed);
    QFETCH(bool, running);
    QFETCH(QString, codeLine);
    QFETCH(QString, serviceLine);
    TOFDPage h;
    TProxyService service(installed, running);
    WriteField(20, 6, flag);
    WriteField(20, 7, code);
    QVERIFY(h.Press("Получить статус инф. обмена (расш.)"));
    const QStringList memo = h.Memo();
    // Index 17 is the code line: the 14 status lines take indices 0 to 13, then come a separator,
    // the log title and another separator.
    QCOMPARE(memo.value(17), codeLine);
    // A separator right after the code line shows that no log lines were read, since fields 8 and
    // 10 were left empty.
    QCOMPARE(memo.value(18), QStringLiteral(" ----------------------------------------"));  // no log lines
    QCOMPARE(memo.last(), serviceLine);
}

void TestFNOFDPage::brenvikRegisterShowsOnlyTheExchangeStatus()
{
    TOFDPage h;
    // After the reset to the "fs-new" profile, the extended press reads model parameter 28 and
    // then stops at the plain status.
    Emulator().Reset(ModelProfile(QStringLiteral("fs-new")));
    QVERIFY(h.Press("Получить статус инф. обмена (расш.)"));
    QCOMPARE(h.Record(), QStringList({"call FNGetInfoExchangeStatus = 0", "set ModelParamNumber := 28",
                                      "call ReadModelParamValue = 0"}));
    QCOMPARE(h.MemoText(), QString::fromUtf8(FreshExchangeStatus));
}

void TestFNOFDPage::failingTableReadEndsTheReportKeepingItsLines()
{
    TOFDPage h;
    WriteField(20, 8, QStringLiteral("12:00 соединение"));
    // The flag, the code and the first log line read; the second log line fails.
    h.Script().QueueCodes(TTarvinMethod::ReadTable, {0, 0, 0, -1});
    QVERIFY(h.Press("Получить статус инф. обмена (расш.)"));
    // The failure code is kept as the last result, yet no error box is shown and the buttons come
    // back enabled.
    QCOMPARE(h.LastResult(), -1);
    QCOMPARE(h.MemoText(), QString::fromUtf8(FreshExchangeStatus) +
                               "\n"
                               " ----------------------------------------\n"
                               " Лог обмена с ОФД\n"
                               " ----------------------------------------\n"
                               " Код ответа ОФД: 0, Нет ошибок\n"
                               " 12:00 соединение");
    QVERIFY(h.Boxes().Errors.isEmpty());
    QVERIFY(h.ButtonsEnabled());
}

// The first look at the exchange sends the register's only document, and the operator confirms it.
void TestFNOFDPage::ticketOfAConfirmedDocument()
{
    TOFDPage h;
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    // Opening the session gives the register its first document. The status press that follows
    // sends it, so a ticket exists for number 1.
    QCOMPARE(Driver().OpenSession(), 0);
    QVERIFY(h.Press("Получить статус инф. обмена"));
    h.Verify({"Получить квитанцию ОФД по номеру ФД", {"set DocumentNumber := 1", "call FNGetOFDTicketByDocNumber = 0"},
              " ----------------------------------------\n"
              "Квитанция\n"
              " ----------------------------------------\n"
              " Дата и время            : 01.06.2026 12:00:00\n"
              " Фискальный признак ОФД  : EC D6 11 94 D7 E1 00 A2 87 D3 82 44 81 BF 85 F2 EE AA\n"
              " Номер ФД                : 1",
              {{"edtDocumentNumber", "1"}}});
}

void TestFNOFDPage::nonNumericDocumentNumberIsAnError_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("ticket") << "Получить квитанцию ОФД по номеру ФД";
    QTest::newRow("confirmation") << "Распечатать подтв. оператора по номеру ФД";
}

void TestFNOFDPage::nonNumericDocumentNumberIsAnError()
{
    QFETCH(QString, caption);
    TOFDPage h;
    h.SetMemo({"earlier"});
    // "12a" fails the integer check before any driver call, for both buttons.
    h.SetText("edtDocumentNumber", "12a");
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Calls(), QStringList());
    // The message names the field's label and quotes the text as typed, with CR LF between its two
    // lines.
    QCOMPARE(h.Boxes().Errors, QStringList({"Некорректное значение в поле \"№ФД\"\r\n"
                                            "\"12a\" не является целым числом"}));
    QVERIFY(h.ButtonsEnabled());
}

REGISTER_TEST(TestFNOFDPage)

#include "tst_fmuFNOFD.moc"
