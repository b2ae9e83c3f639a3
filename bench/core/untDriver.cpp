/*
 * Wraps the device control in helpers that set its properties, call one method and turn a non-zero
 * result into a silent abort through Check. Table reads and the model-parameter getters build on
 * ReadIntParam and ReadBoolParam, the tag routines all go through SendTag, and PrintText cuts text
 * by TextLines and by the width from GetPrintStringWidth. Driver() holds the single instance, made
 * on first use and dropped by FreeDriver.
 */
#include "bench/core/untDriver.h"

#include "BinUtils.h"
#include "Clock.h"
#include "CodePage.h"
#include "SysUtils.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <memory>

namespace {

namespace D = TarvinDispId;

// Used on the main thread only: workers start after their page has touched the driver.
std::unique_ptr<TDriver> GDriver;

// Result codes PrintText takes as the register being busy and retries; any other code ends the
// retries at once.
constexpr int BusyPrinting = 80;
constexpr int BusyPreparing = 75;
constexpr int PrintTries = 5;
constexpr int BusyWaitMs = 50;
// The line width used when the font reports a character width of zero, so the width is never
// divided by zero.
constexpr int DefaultLineWidth = 40;

// The lines of a text as a line list takes them: CR LF, LF and a lone CR each end a line, and a break
// at the very end opens no further (empty) line.
QStringList TextLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // Split never returns an empty list, so last() is valid; an empty text splits into one empty
    // string, which is dropped, leaving no lines and so nothing printed.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

void TDriver::Check(int resultCode)
{
    if (resultCode != 0)
        throw EAbort();
}

int TDriver::ReadTable(int table, int row, int field)
{
    // Unlike ReadMappedTable, this neither maps the table nor checks the result: the caller reads
    // the code itself.
    RowNumber = row;
    TableNumber = table;
    FieldNumber = field;
    return TTarvin::ReadTable();
}

void TDriver::ReadMappedTable(int table, int row, int field)
{
    // Row, mapped table, field: the mapping's model-parameter read reaches the driver between the row
    // and the table, and the driver's traffic keeps that order.
    RowNumber = row;
    TableNumber = CorrectTableNumber(table);
    FieldNumber = field;
    Check(TTarvin::ReadTable());
}

int TDriver::ReadTableInt(int table, int row, int field)
{
    ReadMappedTable(table, row, field);
    return ValueOfFieldInteger();
}

QByteArray TDriver::ReadTableStr(int table, int row, int field)
{
    ReadMappedTable(table, row, field);
    return StringToAnsi(ValueOfFieldString());
}

int TDriver::ReadTableDef(int table, int row, int field, int defaultValue)
{
    // Uses the unmapped read, so tables 18 and 19 reach the driver as given; on any non-zero
    // result, say 1, defaultValue comes back without the field value being read.
    return ReadTable(table, row, field) == 0 ? ValueOfFieldInteger() : defaultValue;
}

void TDriver::WriteTableInt(int table, int row, int field, int value)
{
    TableNumber = table;
    RowNumber = row;
    FieldNumber = field;
    ValueOfFieldInteger = value;
    Check(WriteTable());
}

int TDriver::CorrectTableNumber(int number)
{
    switch (number) {
    // Table 18 becomes the number held in model parameter 72, and 19 the one in 73; a failed
    // parameter read aborts inside ReadIntParam.
    case 18: return ReadIntParam(72);
    case 19: return ReadIntParam(73);
    default: return number;
    }
}

int TDriver::ReadIntParam(int paramId)
{
    ModelParamNumber = paramId;
    Check(ReadModelParamValue());
    QString text;
    ModelParamValue().ToWideString(text);
    return StrToInt(text);
}

bool TDriver::ReadBoolParam(int paramId)
{
    ModelParamNumber = paramId;
    Check(ReadModelParamValue());
    // Equal to the automation true: a boolean true, or the number -1 it stands for.
    const OleVariant value = ModelParamValue;
    // A WordBool variant is taken as it is; any other kind counts as true only when it converts to
    // the integer -1, so 1 or a non-numeric value gives false.
    if (value.Type() == OleVariant::VarType::WordBool) {
        bool flag = false;
        value.ToWordBool(flag);
        return flag;
    }
    qint32 number = 0;
    return !value.ToInteger(number).Failed() && number == -1;
}

bool TDriver::IsModelType2()
{
    static constexpr int models[] = {16, 19, 20, 21, 27, 28, 29, 30, 32, 33, 34, 35, 36, 38, 39, 40, 41, 42, 45, 46};
    const int model = GetModelID();
    return std::find(std::begin(models), std::end(models), model) != std::end(models);
}

void TDriver::SendTag(int tag, int type, TDispId valueProperty, const OleVariant &value, TTagMethod method)
{
    TagNumber = tag;
    TagType = type;
    // The value goes to the property named by the dispatch id, which differs with the tag type,
    // before the chosen send method reads it.
    SetOleVariantProp(valueProperty, value);
    switch (method) {
    case TTagMethod::Add: Check(FNAddTag()); break;
    case TTagMethod::Send: Check(FNSendTag()); break;
    case TTagMethod::SendOperation: Check(FNSendTagOperation()); break;
    }
}

void TDriver::AddTagByte(int tag, quint8 value)
{
    SendTag(tag, TagByte, D::TagValueInt, int(value), TTagMethod::Add);
}

void TDriver::SendTagByte(int tag, quint8 value)
{
    SendTag(tag, TagByte, D::TagValueInt, int(value), TTagMethod::Send);
}

void TDriver::SendTagByteOperation(int tag, quint8 value)
{
    SendTag(tag, TagByte, D::TagValueInt, int(value), TTagMethod::SendOperation);
}

void TDriver::AddTagStr(int tag, const QString &text)
{
    SendTag(tag, TagString, D::TagValueStr, text, TTagMethod::Add);
}

void TDriver::AddTagUnixTime(int tag, TDateTime value)
{
    SendTag(tag, TagUnixTime, D::TagValueDateTime, value, TTagMethod::Add);
}

void TDriver::AddTagVLN(int tag, const QString &text)
{
    SendTag(tag, TagVLN, D::TagValueVLN, text, TTagMethod::Add);
}

void TDriver::SendTagStr(int tag, const QString &text)
{
    SendTag(tag, TagString, D::TagValueStr, text, TTagMethod::Send);
}

void TDriver::SendTagUnixTime(int tag, TDateTime value)
{
    SendTag(tag, TagUnixTime, D::TagValueDateTime, value, TTagMethod::Send);
}

void TDriver::SendTagStrOperation(int tag, const QString &text)
{
    SendTag(tag, TagString, D::TagValueStr, text, TTagMethod::SendOperation);
}

void TDriver::SendTagUnixTimeOperation(int tag, TDateTime value)
{
    SendTag(tag, TagUnixTime, D::TagValueDateTime, value, TTagMethod::SendOperation);
}

void TDriver::BeginSTLVTag(int tag)
{
    TagNumber = tag;
    Check(FNBeginSTLVTag());
}

void TDriver::SendSTLVTag(int tag)
{
    TagNumber = tag;
    Check(FNSendSTLVTag());
}

void TDriver::SendSTLVTagOperation(int tag)
{
    TagNumber = tag;
    Check(FNSendSTLVTagOperation());
}

QString TDriver::AmountToStr(Currency value)
{
    const qint64 raw = value.Value;
    // Negating through unsigned keeps the smallest qint64 from overflowing.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    if (!PointPosition())
        return QString::number(raw / Currency::Scale);  // integer division cuts toward zero
    const char *sign = raw < 0 ? "-" : "";
    // Hundredths from the fixed-point value itself, half away from zero: 1.0050 is 1.01.
    const quint64 cents = (magnitude + 50) / 100;
    // A non-zero amount that rounds to no hundredths, such as raw -49, shows as "0.00" without the
    // minus sign.
    if (cents == 0)
        return QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("00");
    return QString::fromLatin1(sign) + QString::number(cents / 100) + QLocale().decimalPoint()
           + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

int TDriver::GetPrintStringWidth(int font)
{
    // The metrics are read under the system administrator password; the caller's password is saved
    // and put back on both the normal and the exception path.
    const int password = Password;
    try {
        Password = SysAdminPassword;
        FontType = font;
        Check(GetFontMetrics());
        const int charWidth = CharWidth;
        // For example, PrintWidth 576 and CharWidth 12 give 48 characters.
        const int width = charWidth == 0 ? DefaultLineWidth : PrintWidth / charWidth;
        Password = password;
        return width;
    } catch (...) {
        Password = password;
        throw;
    }
}

void TDriver::PrintText(const QString &text, int font)
{
    if (font == 0) {
        StringForPrinting = text;
        Check(PrintStringWithWrap());
        return;
    }
    // A print width below the character width would never shorten a line: a piece holds at least
    // one character.
    const int width = qMax(GetPrintStringWidth(font), 1);
    for (QString line : TextLines(text)) {
        // A do-while, so an empty line still prints once, as a blank line; a 25-character line at
        // width 10 prints pieces of 10, 10 and 5.
        do {
            StringForPrinting = line.left(width);
            int result = 0;
            for (int attempt = 1; attempt <= PrintTries; ++attempt) {
                // FontType is set again on every attempt, just before the print call that uses it.
                FontType = font;
                result = PrintStringWithFont();
                if (result != BusyPrinting && result != BusyPreparing)
                    break;
                // The wait also follows the last busy attempt; if all PrintTries attempts report
                // busy, Check aborts with that busy code.
                Sleep(BusyWaitMs);
            }
            Check(result);
            line.remove(0, width);
        } while (!line.isEmpty());
    }
}

int TDriver::SendCommand(const QByteArray &bytes)
{
    // Hex conversion is switched on so that TransferBytes carries the bytes as hex text for
    // ExchangeBytes.
    BinaryConversion = 1;
    TransferBytes = BytesToHex(bytes);
    return ExchangeBytes();
}

int TDriver::SendCommand(const QByteArray &bytes, QByteArray &answer)
{
    const int result = SendCommand(bytes);
    // The answer is decoded from TransferBytes whatever the result code, so a failed exchange
    // still fills it from what the property holds.
    answer = HexToBytes(TransferBytes());
    return result;
}

TDriver &Driver()
{
    if (!GDriver) {
        try {
            // If construction throws, the assignment never happens and GDriver stays empty, so the
            // next call tries again.
            GDriver = std::make_unique<TDriver>();
        } catch (Exception &e) {
            e.Message = QStringLiteral("Ошибка создания объекта драйвера: ") + e.Message;
            throw;
        }
    }
    return *GDriver;
}

bool DriverExists()
{
    return GDriver != nullptr;
}

void FreeDriver()
{
    GDriver.reset();
}
