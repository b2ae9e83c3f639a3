// The printer's graphics: lines of dots loaded into its graphics memory (one by one, in blocks, in one
// command, as 512 graphics, from a picture file) and printed from there, and raw lines of dots.
#include "BinUtils.h"
#include "CodePage.h"
#include "CommandContext.h"
#include "Exceptions.h"
#include "GraphicsLines.h"
#include "PictureFile.h"
#include "ResultCodes.h"

#include <QPainter>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

constexpr int ExtendedLineBytes = 40;  // a row of the extended buffer
constexpr int PlainLineCount = 200;    // the lines LoadLineData reaches, as the oldest graphics had
constexpr int ModelMaxLineWidth = 55;
constexpr int ModelCapLoadBlockGraphics = 51;

int ModelParamInt(const TModelProfile &profile, int number, int absent)
{
    qint32 value = absent;
    if (profile.Params.contains(number))
        profile.Params.value(number).ToInteger(value);
    return value;
}

} // namespace

// The widest line the model reports (its parameter counts bytes, as the line's data does), else its
// first font's width in dots, eight to a byte.
int PrintWidthBytes(const TCommandContext &c)
{
    const TModelProfile &profile = c.Register.Profile();
    const TFontMetrics *font = profile.Font(1);
    return ModelParamInt(profile, ModelMaxLineWidth, font ? font->PrintWidth / 8 : 0);
}

namespace {

bool LoadsBlocks(const TCommandContext &c)
{
    return ModelParamInt(c.Register.Profile(), ModelCapLoadBlockGraphics, 0) != 0;
}

// Bytes travel in LineData one character a byte in the ANSI code page.
QByteArray LineBytes(const TCommandContext &c)
{
    return StringToAnsi(c.Props.Str(D::LineData));
}

QList<QByteArray> SplitRows(const QByteArray &data, int length)
{
    QList<QByteArray> rows;
    for (qsizetype at = 0; at < data.size(); at += length)
        rows << data.mid(at, length);
    return rows;
}

int Load(TCommandContext &c, int buffer, int first, const QList<QByteArray> &rows)
{
    c.Request = IntToBin(first, 2) + rows.value(0);
    return c.Register.Graphics().Load(buffer, first, rows, PrintWidthBytes(c)) ? 0 : ResultCode::BadParameters;
}

int LoadLineData(TCommandContext &c)
{
    const int line = c.Props.Int(D::LineNumber);
    const QByteArray data = LineBytes(c);
    if (data.isEmpty() || line > PlainLineCount)
        return ResultCode::BadParameters;
    return Load(c, ExtendedGraphicsBuffer, line, {data});
}

// A model that loads blocks takes rows of 40 bytes in one command; any other one row.
int LoadLineDataEx(TCommandContext &c)
{
    const QByteArray data = LineBytes(c);
    if (data.isEmpty())
        return ResultCode::BadParameters;
    return Load(c, ExtendedGraphicsBuffer, c.Props.Int(D::LineNumber),
                LoadsBlocks(c) ? SplitRows(data, ExtendedLineBytes) : QList<QByteArray>{data});
}

int WideLoadLineData(TCommandContext &c)
{
    const QByteArray data = LineBytes(c);
    if (data.isEmpty())
        return ResultCode::BadParameters;
    return Load(c, ExtendedGraphicsBuffer, c.Props.Int(D::LineNumber), SplitRows(data, ExtendedLineBytes));
}

// LineNumber rows of LineLength bytes from FirstLineNumber into the buffer GraphBufferType names.
int LoadGraphics512(TCommandContext &c)
{
    const int length = c.Props.Int(D::LineLength);
    const int rows = c.Props.Int(D::LineNumber);
    const QByteArray data = LineBytes(c);
    if (length < 1 || rows < 1 || data.size() != qsizetype(length) * rows)
        return ResultCode::BadParameters;
    return Load(c, c.Props.Int(D::GraphBufferType), c.Props.Int(D::FirstLineNumber), SplitRows(data, length));
}

void PrintPicture(TCommandContext &c, const QString &text, const QImage &picture)
{
    TPaperLine line{TPaperLine::Graphics, text, 1, 1};
    line.Picture = picture;
    c.Register.Tape().Append(line);
}

int DrawBuffer(TCommandContext &c, int buffer, int vertScale = 1, int horizScale = 1)
{
    const int first = c.Props.Int(D::FirstLineNumber);
    const int last = c.Props.Int(D::LastLineNumber);
    if (!TGraphicsMemory::ValidBuffer(buffer) || !TGraphicsMemory::ValidRange(first, last))
        return ResultCode::BadParameters;
    c.Request = IntToBin(first, 2) + IntToBin(last, 2);
    QImage picture = c.Register.Graphics().Picture(buffer, first, last, PrintWidthBytes(c));
    if (vertScale != 1 || horizScale != 1)
        picture = picture.scaled(picture.width() * horizScale, picture.height() * vertScale);
    PrintPicture(c, QStringLiteral("графика, линии %1-%2").arg(first).arg(last), picture);
    return 0;
}

int Draw(TCommandContext &c)
{
    return DrawBuffer(c, ExtendedGraphicsBuffer);
}

int DrawScale(TCommandContext &c)
{
    const int vert = c.Props.Int(D::VertScale);
    const int horiz = c.Props.Int(D::HorizScale);
    if (vert < 1 || vert > 255 || horiz < 1 || horiz > 255)
        return ResultCode::BadParameters;
    return DrawBuffer(c, ExtendedGraphicsBuffer, vert, horiz);
}

int PrintGraphics512(TCommandContext &c)
{
    return DrawBuffer(c, c.Props.Int(D::GraphBufferType));
}

quint8 ReverseBits(quint8 byte)
{
    quint8 result = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1 << bit))
            result |= quint8(0x80 >> bit);
    return result;
}

// A raw line of dots printed LineNumber times: the bytes of LineDataHex when it was written after
// LineData, else those of LineData; with LineSwapBytes each byte's dots run the other way. A line
// wider than the printer is refused, not cut: the register checks the command's length.
int PrintLine(TCommandContext &c)
{
    const int count = c.Props.Int(D::LineNumber);
    if (count < 1 || count > 65535)
        return ResultCode::BadParameters;
    QByteArray data = c.Props.WrittenAfter(D::LineDataHex, D::LineData) ? HexToBytes(c.Props.Str(D::LineDataHex))
                                                                         : LineBytes(c);
    if (data.size() > PrintWidthBytes(c))
        return ResultCode::BadParameters;
    if (c.Props.Bool(D::LineSwapBytes))
        for (char &byte : data)
            byte = char(ReverseBits(quint8(byte)));
    c.Request = IntToBin(count, 2) + data;
    PrintPicture(c, QStringLiteral("графика, линия x%1").arg(count),
                 DotsPicture(QList<QByteArray>(count, data), PrintWidthBytes(c)));
    return 0;
}

// The picture in FileName loaded from line LineNumber on, across the print width, centred or from the
// left; FirstLineNumber and LastLineNumber then tell where it went. The driver reads the file first: one
// missing or no picture it can decode is its own error, naming the file, and nothing is sent. The
// register refuses a picture past its lines or its width.
int LoadImage(TCommandContext &c)
{
    QImage picture;
    try {
        picture = ReadPictureFile(c.Props.Str(D::FileName));
    } catch (const Exception &error) {
        c.NothingSent = true;
        c.Description = error.Message;
        return ResultCode::FileReadFailed;
    }
    const int widthBytes = PrintWidthBytes(c);
    const int first = c.Props.Int(D::LineNumber);
    const int last = first + picture.height() - 1;
    if (picture.width() > widthBytes * 8 || !TGraphicsMemory::ValidRange(first, last))
        return ResultCode::BadParameters;
    QImage line(widthBytes * 8, picture.height(), QImage::Format_RGB32);
    line.fill(Qt::white);
    {
        QPainter painter(&line);
        const int left = c.Props.Bool(D::CenterImage) ? (line.width() - picture.width()) / 2 : 0;
        // The driver's own dither: a fixed threshold, so a drawing keeps its blacks and a photo shows.
        painter.drawImage(left, 0, picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly));
    }
    const TLinePacker packer(line);
    QList<QByteArray> rows;
    for (int y = 0; y < packer.Height(); ++y)
        rows << packer.Row(y, widthBytes);
    if (const int result = Load(c, ExtendedGraphicsBuffer, first, rows))
        return result;
    c.Props.SetValue(D::FirstLineNumber, first);
    c.Props.SetValue(D::LastLineNumber, last);
    return 0;
}

} // namespace

void AddGraphicsCommands(TCommandTable &table)
{
    table[int(M::LoadLineData)] = LoadLineData;
    table[int(M::LoadLineDataEx)] = LoadLineDataEx;
    table[int(M::WideLoadLineData)] = WideLoadLineData;
    table[int(M::LoadGraphics512)] = LoadGraphics512;
    table[int(M::LoadImage)] = LoadImage;
    table[int(M::Draw)] = Draw;
    table[int(M::DrawEx)] = Draw;
    table[int(M::DrawScale)] = DrawScale;
    table[int(M::PrintGraphics512)] = PrintGraphics512;
    table[int(M::PrintLine)] = PrintLine;
}
