/*
 * Builds the text lines of a register's long and short IBM-protocol status reports into a
 * TMemoLines. AddIBMStatus first writes the named fields, each padded by AddLine. It then writes
 * the cash text, the eight status bytes in decimal and hex, the flag bits and a bit-by-bit
 * breakdown of every byte. AddShortIBMStatus writes the same status blocks after the operator
 * number, with one flag name only. Both read the bytes through the StatusBytes template, which
 * works on either record type because both declare the same eight byte fields.
 */
#include "IBMStatusReport.h"

#include "DateTimeText.h"
#include "MemoText.h"
#include "ResultMemo.h"
#include "gnugettext.h"

#include <array>

namespace {

using TStatusBytes = std::array<int, 8>;

// The protocol's own names of the status bits, by byte and bit 0 to 7; byte 4 has none, byte 6 holds
// a count, not bits.
struct TByteBits
{
    // Which status byte, numbered 1 to 8, the names belong to; bytes missing from the table get
    // only their header line.
    int Byte;
    std::array<const char *, 8> Names;
};

// Looked up by Byte rather than by position, so bytes 4 and 6 can be left out.
constexpr TByteBits StatusBits[] = {
    {1, {"Command complete", "Cash receipt right home position", "Left home position", "Document right home position",
         "Reserved. Always 0", "Ribbon cover open", "Cash receipt print error", "Command reject"}},
    {2, {"Document ready", "Document present under the front sensor", "Document present under the top sensor",
         "Reserved. Always equals 1", "Print buffer held", "Open throat position", "Buffer empty", "Buffer Full"}},
    {3, {"Memory sector is full", "Home error", "Document error", "Flash EPROM load error or MCT load error",
         "Reserved. Always equals 0", "User flash storage sector is full", "Firmware error", "Command complete"}},
    {5, {"Printer ID Request Address command", "EC Level", "MICR Read", "MCT Read", "User flash read",
         "Reserved. Defaults to 1", "Reserved", "Reserved"}},
    {7, {"Station selection low order bit", "Reserved", "Reserved", "Cash drawer status", "Print key pressed",
         "Reserved. Defaults to 1", "Station Selection high order bit", "Document feed error"}},
    {8, {"Fiscal offline mode", "Fiscal offline mode", "Fiscal offline mode", "Reserved", "Reserved", "Reserved",
         "Reserved", "Reserved"}},
};

constexpr int SeparatorWidth = 37;

template <class TRecord> TStatusBytes StatusBytes(const TRecord &r)
{
    // Element 0 is byte 1, so callers index with n - 1.
    return {r.IBMStatusByte1(), r.IBMStatusByte2(), r.IBMStatusByte3(), r.IBMStatusByte4(),
            r.IBMStatusByte5(), r.IBMStatusByte6(), r.IBMStatusByte7(), r.IBMStatusByte8()};
}

void AddLine(TMemoLines &lines, const QString &value, const QString &name)
{
    // A negative field width left-aligns the value in ten characters, so the names line up: "5"
    // becomes "5" and nine blanks, then a blank and the name.
    lines.Add(QStringLiteral("%1 %2").arg(value, -10).arg(name));
}

void AddSeparator(TMemoLines &lines)
{
    lines.Add(QString(SeparatorWidth, QLatin1Char('-')));
}

QString Tick(int value, int bit)
{
    // Tests one bit, with bit 0 the lowest: Tick(0x81, 7) is "x" and Tick(0x81, 1) is a blank.
    return (value >> bit) & 1 ? QStringLiteral("x") : QStringLiteral(" ");
}

QString StatusByteText(int number, int value)
{
    // The byte in decimal and in upper-case hex: byte 2 holding 26 reads "… 2: 26 = 0x1Ah". The
    // cast to quint32 shows a negative value as its 32-bit two's complement.
    return QStringLiteral("%1 %2: %3 = 0x%4h")
        .arg(GetRes("Байт состояния"))
        .arg(number)
        .arg(value)
        .arg(QString::number(quint32(value), 16).toUpper());
}

void AddStatusBytes(TMemoLines &lines, const TStatusBytes &bytes)
{
    AddSeparator(lines);
    for (int n = 1; n <= 8; ++n)
        lines.Add(StatusByteText(n, bytes[n - 1]));
    AddSeparator(lines);
}

void AddStatusBits(TMemoLines &lines, const TStatusBytes &bytes)
{
    for (int n = 1; n <= 8; ++n) {
        const int value = bytes[n - 1];
        AddSeparator(lines);
        lines.Add(StatusByteText(n, value));
        // Byte 6 has no entry in StatusBits, so this note is its only line after the header.
        if (n == 6)
            lines.Add(QStringLiteral("    Contains the current line count"));
        // For byte 1 holding 0x81, this writes "1.0 [x] Command complete" and "1.7 [x] Command
        // reject", with blanks in the brackets for bits 1 to 6.
        for (const TByteBits &byte : StatusBits)
            if (byte.Byte == n)
                for (int bit = 0; bit < 8; ++bit)
                    lines.Add(QStringLiteral("%1.%2 [%3] %4").arg(n).arg(bit).arg(Tick(value, bit), QLatin1String(byte.Names[bit])));
    }
    AddSeparator(lines);
}

void AddFlags(TMemoLines &lines, int flags, std::initializer_list<QString> names)
{
    // The names tick bits 0 upward in the order given; bits past the last name are not shown.
    // Flags 9 ticks the first and the fourth name.
    lines.Add(QStringLiteral("%1: %2").arg(GetRes("Флаги")).arg(flags));
    int bit = 0;
    for (const QString &name : names)
        lines.Add(QStringLiteral("[%1] %2").arg(Tick(flags, bit++), name));
}

// The driver hands the shift's start over as six numbers; each is one byte of the register's answer.
QString TwoDigits(int a, int b, int c, QChar separator)
{
    // Only the low byte is kept and padded to two digits: (7, 9, 1, ':') gives "07:09:01", and 300
    // shows as "44".
    const auto byte = [](int v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 10, QLatin1Char('0')); };
    return byte(a) + separator + byte(b) + separator + byte(c);
}

} // namespace

void AddIBMStatus(TMemoLines &lines, const TIBMStatus &s, const QString &cash)
{
    AddLine(lines, QString::number(s.OperatorNumber()), GetRes("Номер оператора"));
    AddLine(lines, DateToStr(s.Date().Date()), GetRes("Текущая дата"));
    AddLine(lines, TimeToStr(s.Time().Time()), GetRes("Текущее время"));
    AddLine(lines, QString::number(s.SessionNumber()), GetRes("Последняя закрытая смена"));
    AddLine(lines, QString::number(s.IBMDocumentNumber()), GetRes("Номер документа"));
    AddLine(lines, QString::number(s.IBMLastSaleReceiptNumber()), GetRes("Количество чеков продаж"));
    AddLine(lines, QString::number(s.IBMLastBuyReceiptNumber()), GetRes("Количество чеков покупок"));
    AddLine(lines, QString::number(s.IBMLastReturnSaleReceiptNumber()), GetRes("Количество чеков возврата продаж"));
    AddLine(lines, QString::number(s.IBMLastReturnBuyReceiptNumber()), GetRes("Количество чеков возврата покупок"));
    AddLine(lines, TwoDigits(s.IBMSessionDay(), s.IBMSessionMonth(), s.IBMSessionYear(), QLatin1Char('.')),
            GetRes("Дата начала открытой смены"));
    AddLine(lines, TwoDigits(s.IBMSessionHour(), s.IBMSessionMin(), s.IBMSessionSec(), QLatin1Char(':')),
            GetRes("Время начала открытой смены"));
    AddLine(lines, cash, GetRes("Наличные в кассе"));
    // Read once and used by both the hex summary and the bit breakdown.
    const TStatusBytes bytes = StatusBytes(s);
    AddStatusBytes(lines, bytes);
    AddFlags(lines, s.IBMFlags(),
             {GetRes("Сериализована"), GetRes("Фискализирована"), GetRes("Активизирована"), GetRes("Смена открыта"),
              GetRes("24 часа кончились")});
    AddStatusBits(lines, bytes);
}

void AddShortIBMStatus(TMemoLines &lines, const TShortIBMStatus &s)
{
    // Uses "name: value" rather than the padded AddLine layout of the long report.
    lines.Add(QStringLiteral("%1: %2").arg(GetRes("Номер оператора")).arg(s.OperatorNumber()));
    const TStatusBytes bytes = StatusBytes(s);
    AddStatusBytes(lines, bytes);
    AddFlags(lines, s.IBMFlags(), {GetRes("Буфер печати пуст")});
    AddStatusBits(lines, bytes);
}
