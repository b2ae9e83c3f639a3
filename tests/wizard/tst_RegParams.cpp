/*
 * Checks the registration report that WriteRegReport puts on a TSlip, in the two layouts it is
 * used in, together with the rows for extended reasons, agent flags and format version. Every case
 * works on the single RegParams held by Controller(). For that reason init clears it before each
 * test and sets the Russian locale used to format the date line, and cleanup puts the system
 * locale back. Report builds the slip in one layout or the other and returns its lines, which are
 * compared whole or filtered down to the rows under test.
 */
#include "RegParams.h"
#include "Slip.h"
#include "TestRegistry.h"
#include "untController.h"

#include <QTest>

// The registration report text and the extended reasons.
class TestRegParams : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstRegistrationSummary();
    void reregistrationPrintout();
    void reasonCodesEx_data();
    void reasonCodesEx();
    void agentRows_data();
    void agentRows();
    void formatVersionRows_data();
    void formatVersionRows();

private:
    static QStringList Report(int width, bool full);
};

void TestRegParams::init()
{
    // The parameters are shared between tests; without this reset, values set in one test would
    // show up in the next.
    Controller().RegParams = TRegParams();
    // Date formatting follows the default locale, so fixing it keeps the expected text independent
    // of the machine.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestRegParams::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

// Writes the report onto a fresh slip of the given width in characters and returns its lines.
QStringList TestRegParams::Report(int width, bool full)
{
    TSlip slip(width);
    // As the summary page sets it up (a label column) or the result page (values at the right edge).
    slip.SetWidth2(full ? 0 : 24);
    slip.SetRightAligned(full);
    WriteRegReport(slip, full);
    return slip.Lines();
}

void TestRegParams::firstRegistrationSummary()
{
    TRegParams &p = Controller().RegParams;
    // In this summary no heading, date, document number, fiscal sign or reason lines appear, even
    // though every extended reason bit is set below.
    p.FirstTime = true;
    p.RNM = "0000000001045587";
    p.KKTSerial = "0000000000012345";
    p.FNSerial = "9999078900001234";
    p.User = "ООО \"Ромашка\"";
    p.INN = "1234567894";
    p.Cashier = "Иванов И.И.";
    p.CashierINN = "500100732259";
    p.Address = "г. Москва, ул. Ленина, д. 1";
    p.PayPlace = "Торговый зал";
    p.SenderEmail = "shop@example.ru";
    p.TaxOfficeURL = "www.nalog.gov.ru";
    // The value 4 is printed as "ФФД 1.2", the version that also shows the KM server and port.
    p.FFD = 4;
    p.ReasonCode = 3;            // a first registration names no reason
    p.ReasonCodesEx = 0xFFFFFFFF;
    p.OFDName = "ОФД-Я";
    p.OFDINN = "7704358518";
    p.OFDServer = "ofd.example";
    p.OFDPort = 7777;
    p.ServerKM = "km.example";
    p.PortKM = 7790;
    // Bits 0 and 1 give the two tax system rows, printed in bit order.
    p.TaxSystem = 0x03;
    // 0x24 sets two work-mode bits; the automat number is printed under the automatic mode row,
    // and WorkModeEx 0x10 adds the marked goods row.
    p.WorkMode = 0x24;
    p.AutomatNumber = "A-17";
    p.WorkModeEx = 0x10;
    // With no agent bit set, the section prints "Нет" under its heading.
    p.Agent = 0;
    // At 80 characters nothing wraps, and every value follows the 24-character label column.
    QCOMPARE(Report(80, false), QStringList({
        "РНМ ККТ:                : 0000000001045587",
        "ЗН ККТ:                 : 0000000000012345",
        "ЗН ФН:                  : 9999078900001234",
        "Пользователь:           : ООО \"Ромашка\"",
        "ИНН пользователя:       : 1234567894",
        "Кассир:                 : Иванов И.И.",
        "ИНН кассира:            : 500100732259",
        "Адрес расчета:          : г. Москва, ул. Ленина, д. 1",
        "Место расчета:          : Торговый зал",
        "E-mail отправит.:       : shop@example.ru",
        "Сайт налог. органа:     : www.nalog.gov.ru",
        "Версия ФФД:             : ФФД 1.2",
        "Имя ОФД:                : ОФД-Я",
        "ИНН ОФД:                : 7704358518",
        "Сервер ОФД:             : ofd.example",
        "Порт ОФД:               : 7777",
        "Сервер КМ:              : km.example",
        "Порт КМ:                : 7790",
        "Системы налогообложения",
        " [ОСН]",
        " [УСН доход]",
        "Режим работы",
        " [Автоматический режим]",
        " Номер автомата         : A-17",
        " [Примен. в Интернет]",
        " [Торговля маркированными товарами]",
        "Признак агента",
        " Нет",
    }));
}

void TestRegParams::reregistrationPrintout()
{
    TRegParams &p = Controller().RegParams;
    // A re-registration printed in the full layout: a centred heading, then the date, document
    // number and fiscal sign.
    p.FirstTime = false;
    p.NewFN = false;
    // With the Russian locale set in init, this prints as 14.12.2026 10:30:00.
    p.DateTime = QDateTime(QDate(2026, 12, 14), QTime(10, 30));
    p.DocNumber = 12;
    p.FiscalSign = "3522601281";
    p.RNM = "0000000001045587";
    p.KKTSerial = "0000000000012345";
    p.FNSerial = "9999078900001234";
    p.User = "ИП Петров Петр Петрович";
    p.INN = "500100732259";
    p.Cashier = "Петров";
    p.Address = "Москва";
    p.PayPlace = "Киоск";
    p.TaxOfficeURL = "www.nalog.gov.ru";
    p.FFD = 4;
    // Reason 4 prints as the settings-change text.
    p.ReasonCode = 4;
    // Bits 0 and 31 give the first and the last reason rows.
    p.ReasonCodesEx = 0x80000001u;
    p.OFDName = "ОФД-Я";
    p.OFDINN = "7704358518";
    p.OFDUrl = "www.ofd-ya.ru";
    p.OFDServer = "ofd.example";
    p.OFDPort = 7777;
    // 0x20 alone gives the patent tax system row.
    p.TaxSystem = 0x20;
    p.WorkMode = 0x01;
    // 0x05 sets bits 0 and 2, which give the first and third rows of the agent list checked in
    // agentRows.
    p.Agent = 0x05;
    // At 32 characters each value sits at the right edge. A row longer than the width keeps one
    // blank after the label and is cut every 32 characters: "Пользователь:" (13) plus a blank plus
    // 23 characters makes 37, so "рович" moves to a second line. The 19-character title gets (32 −
    // 19) / 2 = 6 leading blanks. The empty e-mail and KM server still print, and the port prints
    // as 0.
    QCOMPARE(Report(32, true), QStringList({
        "      ОТЧЕТ О РЕГИСТРАЦИИ",
        "Дата, Время: 14.12.2026 10:30:00",
        "Номер ФД:                     12",
        "ФПД:                  3522601281",
        "РНМ ККТ:        0000000001045587",
        "ЗН ККТ:         0000000000012345",
        "ЗН ФН:          9999078900001234",
        "Пользователь: ИП Петров Петр Пет",
        "рович",
        "ИНН пользователя:   500100732259",
        "Кассир:                   Петров",
        "Адрес расчета:            Москва",
        "Место расчета:             Киоск",
        "E-mail отправит.:               ",
        "Сайт налог. органа: www.nalog.go",
        "v.ru",
        "Версия ФФД:              ФФД 1.2",
        "Причина перерегистр.: Изменение ",
        "настроек ККТ",
        "Расширенные коды причин изменени",
        "я сведений о ККТ:",
        "  0 [Замена фискального накопите",
        "ля]",
        "  31 [Иные причины]",
        "Имя ОФД:                   ОФД-Я",
        "ИНН ОФД:              7704358518",
        "Сайт ОФД:          www.ofd-ya.ru",
        "Сервер ОФД:          ofd.example",
        "Порт ОФД:                   7777",
        "Сервер КМ:                      ",
        "Порт КМ:                       0",
        "Системы налогообложения",
        " [ПСН]",
        "Режим работы",
        " [Шифрование]",
        "Признак агента",
        " [Банк. плат. агент]",
        " [Плат. агент]",
    }));
}

void TestRegParams::reasonCodesEx_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QStringList>("lines");
    const QString heading = "Расширенные коды причин изменения сведений о ККТ:";
    // With no bit set, the heading still prints, with no rows under it.
    QTest::newRow("none") << 0u << QStringList{heading};
    QTest::newRow("only bit 31") << 0x80000000u << QStringList{heading, "  31 [Иные причины]"};
    // Bits 22 to 30 have no row, so only the heading shows.
    QTest::newRow("bits 22 to 30 print nothing") << 0x7FC00000u << QStringList{heading};
    // Rows follow bit order, 0, 6 and then 21, whatever order the bits are combined in.
    QTest::newRow("in increasing order") << ((1u << 21) | (1u << 6) | 1u)
                                         << QStringList{heading, "  0 [Замена фискального накопителя]",
                                                        "  6 [Изменение версии модели ККТ]",
                                                        "  21 [Изменение версии ФФД]"};
}

void TestRegParams::reasonCodesEx()
{
    QFETCH(quint32, value);
    QFETCH(QStringList, lines);
    // The slip is wide enough that neither the heading nor any row wraps.
    TSlip slip(200);
    WriteReasonCodesEx(slip, value);
    QCOMPARE(slip.Lines(), lines);
}

void TestRegParams::agentRows_data()
{
    QTest::addColumn<int>("agent");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("none") << 0 << QStringList{"Признак агента", " Нет"};
    // 255 sets every bit of the byte; seven rows appear, in bit order.
    QTest::newRow("not chosen prints every row")
        << 255
        << QStringList{"Признак агента", " [Банк. плат. агент]", " [Банк. плат. субагент]", " [Плат. агент]",
                       " [Плат. субагент]", " [Поверенный]", " [Комиссионер]", " [Агент]"};
}

void TestRegParams::agentRows()
{
    QFETCH(int, agent);
    QFETCH(QStringList, lines);
    // Only Agent is set, and everything else stays as init left it.
    Controller().RegParams.Agent = quint8(agent);
    const QStringList report = Report(80, false);
    // The agent section is taken to run from its heading to the end of the report.
    QCOMPARE(report.mid(report.indexOf("Признак агента")), lines);
}

void TestRegParams::formatVersionRows_data()
{
    QTest::addColumn<int>("ffd");
    QTest::addColumn<QStringList>("lines");
    const QStringList reasons = {"Расширенные коды причин изменения сведений о ККТ:", "  31 [Иные причины]"};
    const QStringList km = {"Сервер КМ:              : km.example", "Порт КМ:                : 7790"};
    // Versions before 1.1 show only the version line.
    QTest::newRow("1.0 beta") << FFD10Beta << QStringList{"Версия ФФД:             : ФФД 1.0 beta"};
    QTest::newRow("1.0 new") << FFD10New << QStringList{"Версия ФФД:             : ФФД 1.0 new"};
    QTest::newRow("1.05") << FFD105 << QStringList{"Версия ФФД:             : ФФД 1.05"};
    // From 1.1 the extended reasons appear, and only 1.2 adds the KM server and port.
    QTest::newRow("1.1") << FFD11 << QStringList{"Версия ФФД:             : ФФД 1.1"} + reasons;
    QTest::newRow("1.2") << FFD12 << QStringList{"Версия ФФД:             : ФФД 1.2"} + reasons + km;
}

// A re-registration with every version-dependent field filled: only the lines of the row's version show.
void TestRegParams::formatVersionRows()
{
    QFETCH(int, ffd);
    QFETCH(QStringList, lines);
    TRegParams &p = Controller().RegParams;
    p.FFD = ffd;
    // A reason code and an extended bit are set so that the reason rows would print wherever the
    // version allows them.
    p.ReasonCode = 1;
    p.ReasonCodesEx = 0x80000000u;
    p.ServerKM = "km.example";
    p.PortKM = 7790;
    QStringList shown;
    // Keeps, in report order, only the lines whose prefix belongs to a version-dependent row.
    for (const QString &line : Report(80, false))
        for (const char *prefix : {"Версия ФФД", "Расширенные коды", "  31 ", "Сервер КМ", "Порт КМ"})
            if (line.startsWith(QString::fromUtf8(prefix)))
                shown << line;
    QCOMPARE(shown, lines);
}

REGISTER_TEST(TestRegParams)
#include "tst_RegParams.moc"
