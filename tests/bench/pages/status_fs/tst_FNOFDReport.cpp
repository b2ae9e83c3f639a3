/*
 * Checks how the OFD page turns the storage's answers into memo lines: the information-exchange
 * status, the OFD ticket, the marking-server notification status and the small decoders for
 * message states and OFD errors. Format starts from FNOFDLines(), lets one Add function write into
 * it and joins the lines with newlines, so each expected memo is one string. init sets the Russian
 * locale for each test function and cleanup sets the system locale back. DateOf and TimeOf build
 * the split date and time fields, and the expected text shows both combined on one line.
 */
#include "FNOFDReport.h"
#include "TestRegistry.h"

#include <QLocale>
#include <QTest>

namespace {

// Joining with '\n' lets a row hold its expected memo as a single string literal, and a differing
// line shows up in the compared text.
QString Format(const std::function<void(TMemoLines &)> &add)
{
    TMemoLines lines = FNOFDLines();
    add(lines);
    return lines.Lines().join(QLatin1Char('\n'));
}

TDateTime DateOf(int y, int m, int d) { return TDateTime::FromDate(QDate(y, m, d)); }
// The time goes through FromDateTime on the fixed date 30.12.1899 instead of FromTime; the
// expected output prints it together with the separate Date field as "02.05.2026 10:30:00".
TDateTime TimeOf(int h, int m) { return TDateTime::FromDateTime(QDateTime(QDate(1899, 12, 30), QTime(h, m))); }

} // namespace

// How the page "ОФД" writes the storage's answers, with chosen values.
class TestFNOFDReport : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    // The system locale, not the C locale, is what this file restores after each test function.
    void cleanup() { QLocale::setDefault(QLocale::system()); }
    void infoExchangeStatus_data();
    void infoExchangeStatus();
    void ticketShowsTheSignInHexAndTheNumberUnsigned();
    void kmServerExchangeStatus_data();
    void kmServerExchangeStatus();
    void decoders_data();
    void decoders();
};

void TestFNOFDReport::infoExchangeStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("messageState");
    QTest::addColumn<QString>("memo");
    // Status 0 sets no bit, so all six exchange flags read [нет] and the status is shown as "0h".
    QTest::newRow("nothing going on") << 0 << 0
        << " ----------------------------------------\n"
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
           " Количество сообщений для ОФД: 3\n"
           " Номер документа для ОФД первого в очереди: -2\n"
           " Дата и время документа для ОФД первого в очереди: 02.05.2026 10:30:00";
    // 33 = 0x21 sets bits 0 and 5, so only the first and the sixth flags read [да]; message state
    // 1 is the one shown as reading.
    QTest::newRow("connected, waiting for the answer to a command, a message being read") << 33 << 1
        << " ----------------------------------------\n"
           " Статус инф. обмена      : 21h\n"
           " ----------------------------------------\n"
           " Транспортное соединение установлено     : [да]\n"
           " Есть сообщение для передачи в ОФД       : [нет]\n"
           " Ожидание ответного сообщения от ОФД     : [нет]\n"
           " Есть команда от ОФД                     : [нет]\n"
           " Изменились настройки соединения с ОФД   : [нет]\n"
           " Ожидание ответа на команду от ОФД       : [да]\n"
           " ----------------------------------------\n"
           " Состояние чтения сообщения              : [да]\n"
           " Количество сообщений для ОФД: 3\n"
           " Номер документа для ОФД первого в очереди: -2\n"
           " Дата и время документа для ОФД первого в очереди: 02.05.2026 10:30:00";
    // Only a message being read counts as reading: waiting for its ticket does not.
    QTest::newRow("waiting for a notification's ticket") << 2 << 2
        << " ----------------------------------------\n"
           " Статус инф. обмена      : 2h\n"
           " ----------------------------------------\n"
           " Транспортное соединение установлено     : [нет]\n"
           " Есть сообщение для передачи в ОФД       : [да]\n"
           " Ожидание ответного сообщения от ОФД     : [нет]\n"
           " Есть команда от ОФД                     : [нет]\n"
           " Изменились настройки соединения с ОФД   : [нет]\n"
           " Ожидание ответа на команду от ОФД       : [нет]\n"
           " ----------------------------------------\n"
           " Состояние чтения сообщения              : [нет]\n"
           " Количество сообщений для ОФД: 3\n"
           " Номер документа для ОФД первого в очереди: -2\n"
           " Дата и время документа для ОФД первого в очереди: 02.05.2026 10:30:00";
}

void TestFNOFDReport::infoExchangeStatus()
{
    QFETCH(int, status);
    QFETCH(int, messageState);
    QFETCH(QString, memo);
    // MessageCount, DocumentNumber and the date are the same for every row, so only the status
    // bits and the reading line vary.
    TInfoExchangeStatus s;
    s.InfoExchangeStatus = status;
    s.MessageState = messageState;
    s.MessageCount = 3;
    // -2 is expected back as -2: this line prints the document number signed, unlike the ticket's
    // number below.
    s.DocumentNumber = -2;
    s.Date = DateOf(2026, 5, 2);
    s.Time = TimeOf(10, 30);
    QCOMPARE(Format([&](TMemoLines &l) { AddInfoExchangeStatus(l, s); }), memo);
}

void TestFNOFDReport::ticketShowsTheSignInHexAndTheNumberUnsigned()
{
    TOFDTicket t;
    t.Date = DateOf(2026, 5, 2);
    t.Time = TimeOf(10, 30);
    // The length 4 is passed so the zero byte stays in the string; each byte is expected as two
    // uppercase hex digits, separated by spaces.
    t.FiscalSignOFD = QString::fromLatin1("\x01\xAB\x00\x7F", 4);
    // -1 is expected back as 4294967295, so the ticket prints its document number as unsigned
    // 32-bit.
    t.DocumentNumber = -1;
    QCOMPARE(Format([&](TMemoLines &l) { AddOFDTicket(l, t); }),
             QStringLiteral(" ----------------------------------------\n"
                            "Квитанция\n"
                            " ----------------------------------------\n"
                            " Дата и время            : 02.05.2026 10:30:00\n"
                            " Фискальный признак ОФД  : 01 AB 00 7F\n"
                            " Номер ФД                : 4294967295"));
}

void TestFNOFDReport::kmServerExchangeStatus_data()
{
    QTest::addColumn<int>("messageState");
    QTest::addColumn<bool>("current");  // a notification being sent, with its date
    QTest::addColumn<QString>("memo");
    // State 2 gets the ticket-wait text, and with the date set, the current notification's date
    // and time are printed.
    QTest::newRow("waiting for a ticket") << 2 << true
        << "Состояние передачи уведомлений   : 2, ожидание квитанции на уведомление\n"
           "Количество уведомлений в очереди : 4\n"
           "Номер текущего уведомления       : 17\n"
           "Дата и время текущего уведомления: 02.05.2026 10:30:00\n"
           "Заполн. обл. хранения уведомлений  : 12%";
    QTest::newRow("every notification confirmed") << 0 << false
        << "Состояние передачи уведомлений   : 0, нет активного обмена\n"
           "Количество уведомлений в очереди : 4\n"
           "Номер текущего уведомления       : 17\n"
           "Дата и время текущего уведомления: на все уведомления получена квитанция\n"
           "Заполн. обл. хранения уведомлений  : 12%";
    // An unknown state still prints its number, followed by the unknown-value text.
    QTest::newRow("an unknown state") << 7 << false
        << "Состояние передачи уведомлений   : 7, неизвестное значение\n"
           "Количество уведомлений в очереди : 4\n"
           "Номер текущего уведомления       : 17\n"
           "Дата и время текущего уведомления: на все уведомления получена квитанция\n"
           "Заполн. обл. хранения уведомлений  : 12%";
}

void TestFNOFDReport::kmServerExchangeStatus()
{
    QFETCH(int, messageState);
    QFETCH(bool, current);
    QFETCH(QString, memo);
    TKMServerExchangeStatus s;
    s.MessageState = messageState;
    s.MessageCount = 4;
    s.MessageNumber = 17;
    // When current is false, Date and Time keep their default values, and the expected date line
    // then holds the all-confirmed text whatever the state, even 7.
    if (current) {
        s.Date = DateOf(2026, 5, 2);
        s.Time = TimeOf(10, 30);
    }
    // The storage fill is expected as "12%", with no space before the sign.
    s.FreeMemorySize = 12;
    QCOMPARE(Format([&](TMemoLines &l) { AddKMServerExchangeStatus(l, s); }), memo);
}

void TestFNOFDReport::decoders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("state 1") << MessageStateToStr(1) << "начато чтение уведомления";
    // A negative state falls through to the unknown-value text.
    QTest::newRow("state -1") << MessageStateToStr(-1) << "неизвестное значение";
    // With the error flag 0 the result is the no-error text, and the 0 in front is the flag, not
    // the code 3.
    QTest::newRow("no error flag, whatever the code") << OFDErrorToStr(0, 3) << "0, Нет ошибок";
    QTest::newRow("wrong sign") << OFDErrorToStr(1, 1) << "1, Неверный фискальный признак";
    QTest::newRow("wrong operator INN") << OFDErrorToStr(1, 6) << "6, Неверный ИНН ОФД";
    // Any nonzero flag, not only 1, makes the code itself decode and lead the text.
    QTest::newRow("any flag but 0") << OFDErrorToStr(2, 5) << "5, Неверный CRC";
    QTest::newRow("unknown code") << OFDErrorToStr(1, 9) << "9, Неизвестный код ошибки";
    // With the flag set, code 0 has no name, so it gets the unknown-code text, as code 9 does.
    QTest::newRow("code 0 with the flag") << OFDErrorToStr(1, 0) << "0, Неизвестный код ошибки";
}

void TestFNOFDReport::decoders()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

REGISTER_TEST(TestFNOFDReport)

#include "tst_FNOFDReport.moc"
