/*
 * Checks the lines that AddIBMStatus and AddShortIBMStatus write into a TMemoLines for a long and
 * a short IBM status record. SetBytes gives both records the same eight status bytes. Both
 * expected reports therefore share the byte summary in ByteValues and the bit decoding in
 * DecodedBytes, and differ only in their head lines and their flag block. Each test joins the
 * expected parts in the report's order (head, byte summary, flags, decoded bytes) and compares
 * them with what the writer produced through Lines.
 */
#include "IBMStatusReport.h"
#include "ResultMemo.h"
#include "TestRegistry.h"

#include <QLocale>
#include <QTest>

namespace {

// The bytes of both records: one all set, one with the count of lines in byte 6.
template <class TRecord> void SetBytes(TRecord &r)
{
    // 255 sets all eight bits, so every line under byte 1 shows [x].
    r.IBMStatusByte1 = 255;
    r.IBMStatusByte2 = 0x48;
    r.IBMStatusByte3 = 0x80;
    // A zero byte 4 is decoded as its header line alone, with no bit lines under it.
    r.IBMStatusByte4 = 0;
    r.IBMStatusByte5 = 0x20;
    // Byte 6 is not split into bits: its value, 12 here, is shown as the current line count.
    r.IBMStatusByte6 = 12;
    r.IBMStatusByte7 = 0x20;
    r.IBMStatusByte8 = 0;
}

// Each byte gets a dashed separator and a header with its value in decimal and in hex without
// leading zeros (72 = 0x48h, 12 = 0xCh). Its bit lines follow, numbered byte.bit from bit 0 up.
const QStringList DecodedBytes{
    "-------------------------------------",
    "Байт состояния 1: 255 = 0xFFh",
    "1.0 [x] Command complete",
    "1.1 [x] Cash receipt right home position",
    "1.2 [x] Left home position",
    "1.3 [x] Document right home position",
    "1.4 [x] Reserved. Always 0",
    "1.5 [x] Ribbon cover open",
    "1.6 [x] Cash receipt print error",
    "1.7 [x] Command reject",
    "-------------------------------------",
    "Байт состояния 2: 72 = 0x48h",
    "2.0 [ ] Document ready",
    "2.1 [ ] Document present under the front sensor",
    "2.2 [ ] Document present under the top sensor",
    "2.3 [x] Reserved. Always equals 1",
    "2.4 [ ] Print buffer held",
    "2.5 [ ] Open throat position",
    "2.6 [x] Buffer empty",
    "2.7 [ ] Buffer Full",
    "-------------------------------------",
    "Байт состояния 3: 128 = 0x80h",
    "3.0 [ ] Memory sector is full",
    "3.1 [ ] Home error",
    "3.2 [ ] Document error",
    "3.3 [ ] Flash EPROM load error or MCT load error",
    "3.4 [ ] Reserved. Always equals 0",
    "3.5 [ ] User flash storage sector is full",
    "3.6 [ ] Firmware error",
    "3.7 [x] Command complete",
    "-------------------------------------",
    "Байт состояния 4: 0 = 0x0h",
    "-------------------------------------",
    "Байт состояния 5: 32 = 0x20h",
    "5.0 [ ] Printer ID Request Address command",
    "5.1 [ ] EC Level",
    "5.2 [ ] MICR Read",
    "5.3 [ ] MCT Read",
    "5.4 [ ] User flash read",
    "5.5 [x] Reserved. Defaults to 1",
    "5.6 [ ] Reserved",
    "5.7 [ ] Reserved",
    "-------------------------------------",
    "Байт состояния 6: 12 = 0xCh",
    "    Contains the current line count",
    "-------------------------------------",
    "Байт состояния 7: 32 = 0x20h",
    "7.0 [ ] Station selection low order bit",
    "7.1 [ ] Reserved",
    "7.2 [ ] Reserved",
    "7.3 [ ] Cash drawer status",
    "7.4 [ ] Print key pressed",
    "7.5 [x] Reserved. Defaults to 1",
    "7.6 [ ] Station Selection high order bit",
    "7.7 [ ] Document feed error",
    "-------------------------------------",
    "Байт состояния 8: 0 = 0x0h",
    "8.0 [ ] Fiscal offline mode",
    "8.1 [ ] Fiscal offline mode",
    "8.2 [ ] Fiscal offline mode",
    "8.3 [ ] Reserved",
    "8.4 [ ] Reserved",
    "8.5 [ ] Reserved",
    "8.6 [ ] Reserved",
    "8.7 [ ] Reserved",
    "-------------------------------------",
};

// The same eight headers without any bit lines; both reports show this summary before their flags.
const QStringList ByteValues{
    "-------------------------------------",
    "Байт состояния 1: 255 = 0xFFh",
    "Байт состояния 2: 72 = 0x48h",
    "Байт состояния 3: 128 = 0x80h",
    "Байт состояния 4: 0 = 0x0h",
    "Байт состояния 5: 32 = 0x20h",
    "Байт состояния 6: 12 = 0xCh",
    "Байт состояния 7: 32 = 0x20h",
    "Байт состояния 8: 0 = 0x0h",
    "-------------------------------------",
};

// Runs the writer against a fresh TMemoLines built with 24, 24 and returns the lines it then
// holds.
QStringList Lines(const std::function<void(TMemoLines &)> &write)
{
    TMemoLines lines(24, 24);
    write(lines);
    return lines.Lines();
}

} // namespace

class TestIBMStatusReport : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts assume this Russian default locale, which is set once before any test
    // runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void longStatusDecodesEveryByte();
    void shortStatusDecodesEveryByte();
};

// The shift's start shows each value's low byte: the year 2024 as 232.
void TestIBMStatusReport::longStatusDecodesEveryByte()
{
    TIBMStatus s;
    s.OperatorNumber = 30;
    s.Date = TDateTime::FromDate(QDate(2026, 6, 1));
    s.Time = TDateTime::FromTime(QTime(12, 0, 5));
    s.SessionNumber = 4;
    s.IBMDocumentNumber = 17;
    s.IBMLastSaleReceiptNumber = 5;
    s.IBMLastBuyReceiptNumber = 1;
    s.IBMLastReturnSaleReceiptNumber = 2;
    s.IBMLastReturnBuyReceiptNumber = 0;
    s.IBMSessionDay = 1;
    s.IBMSessionMonth = 6;
    // 2024 is 7 * 256 + 232, so its low byte is the 232 that the date line shows.
    s.IBMSessionYear = 2024;
    s.IBMSessionHour = 9;
    s.IBMSessionMin = 5;
    s.IBMSessionSec = 7;
    // 0x0B is binary 01011: bits 0, 1 and 3 are set, so Сериализована, Фискализирована and Смена
    // открыта are checked while bits 2 and 4 are not.
    s.IBMFlags = 0x0B;
    SetBytes(s);
    const QStringList head{
        "30         Номер оператора",
        "01.06.2026 Текущая дата",
        "12:00:05   Текущее время",
        "4          Последняя закрытая смена",
        "17         Номер документа",
        "5          Количество чеков продаж",
        "1          Количество чеков покупок",
        "2          Количество чеков возврата продаж",
        "0          Количество чеков возврата покупок",
        "01.06.232  Дата начала открытой смены",
        "09:05:07   Время начала открытой смены",
        "1234,50    Наличные в кассе",
    };
    const QStringList flags{
        "Флаги: 11",
        "[x] Сериализована",
        "[x] Фискализирована",
        "[ ] Активизирована",
        "[x] Смена открыта",
        "[ ] 24 часа кончились",
    };
    // The cash line carries the text passed in, 1234,50, unchanged.
    QCOMPARE(Lines([&](TMemoLines &l) { AddIBMStatus(l, s, QStringLiteral("1234,50")); }),
             head + ByteValues + flags + DecodedBytes);
}

void TestIBMStatusReport::shortStatusDecodesEveryByte()
{
    TShortIBMStatus s;
    s.OperatorNumber = 1;
    s.IBMFlags = 0;
    SetBytes(s);
    // A zero flag byte leaves the single flag line of the short report unchecked.
    const QStringList flags{"Флаги: 0", "[ ] Буфер печати пуст"};
    QCOMPARE(Lines([&](TMemoLines &l) { AddShortIBMStatus(l, s); }),
             QStringList{"Номер оператора: 1"} + ByteValues + flags + DecodedBytes);
}

REGISTER_TEST(TestIBMStatusReport)
#include "tst_IBMStatusReport.moc"
