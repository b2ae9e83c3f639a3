#include "BarcodeDrawing.h"
#include "CodePage.h"

#include <QFontMetrics>
#include <QList>
#include <QPainter>

#include <cmath>
#include <zint.h>

namespace {

constexpr int BarcodeTextGap = 4;          // dots between the bars and their text
constexpr int MaxBarcodeHeight = 8000;     // a metre of paper at eight dots a millimetre

// Dots of each row. A linear code's one row is its bars' height. The rows of a stacked or 2D code are
// as its standard has them: the ones libzint fixes at their own height (a DataBar separator, a matrix
// code's square modules), the others sharing what those leave of the symbol's height, and growing to
// the bar height asked as a linear code's bars do. A print that gives PDF417's row height has it.
QList<qint64> BarcodeRowHeights(const TBarcodeSymbol &symbol, const TBarcodeLook &look)
{
    const int rows = symbol.Rows();
    if (rows == 1)
        return {look.BarHeight};
    if (look.RowModules > 0)
        return QList<qint64>(rows, qint64(look.RowModules) * look.Module);
    QList<qint64> heights(rows, 0);
    double fixedModules = 0;
    qint64 fixedDots = 0;
    int shared = 0;
    for (int row = 0; row < rows; ++row) {
        if (const double modules = symbol.RowHeight(row); modules > 0) {
            heights[row] = qMax<qint64>(1, std::llround(modules * look.Module));
            fixedModules += modules;
            fixedDots += heights[row];
        } else {
            ++shared;
        }
    }
    if (shared == 0)
        return heights;
    const double standardModules = qMax(1.0, (symbol.Height() - fixedModules) / shared);
    const qint64 total = qMax(std::llround(standardModules * look.Module) * shared, qint64(look.BarHeight) - fixedDots);
    for (int row = 0, k = 0; row < rows; ++row)
        if (heights[row] == 0)
            heights[row] = total / shared + (k++ < total % shared ? 1 : 0);
    return heights;
}

// The characters are printed whole at their own width, centred on the bars `band` spans: past the bars
// of a short code (UPC-E's eight digits are wider than its 102 dots at two a module), moved in from the
// paper's edge where the bars stand at it, and narrowed to the paper only when wider than it.
void DrawBarcodeText(QPainter &painter, const QRect &band, const QString &text, int dots)
{
    const QFont font = BarcodeTextFont(dots);
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    const int paper = painter.device()->width();
    const int width = qMin(advance, paper);
    painter.save();
    painter.translate(qBound(0, band.left() + band.width() / 2 - width / 2, paper - width), band.top());
    if (advance > paper)
        painter.scale(double(paper) / advance, 1);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, advance, band.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    painter.restore();
}

} // namespace

std::optional<QImage> DrawBarcode(const TBarcodeSymbol &symbol, const TBarcodeLook &look, int paperDots)
{
    const qint64 width = qint64(symbol.Columns()) * look.Module;
    // Only a linear code's bars take the bar height: a matrix code has none.
    if (look.Module < 1 || (symbol.Rows() == 1 && look.BarHeight < 1) || width > paperDots)
        return std::nullopt;
    const QList<qint64> heights = BarcodeRowHeights(symbol, look);
    const QString text = BarcodeText(symbol);
    const int textBand = look.TextDots + BarcodeTextGap;
    const int above = look.TextAbove && !text.isEmpty() ? textBand : 0;
    const int below = look.TextBelow && !text.isEmpty() ? textBand : 0;
    qint64 height = above + below;
    for (qint64 rowHeight : heights)
        height += rowHeight;
    if (height > MaxBarcodeHeight)
        return std::nullopt;

    const int left = look.Alignment == TBarcodeLook::Left    ? 0
                     : look.Alignment == TBarcodeLook::Right ? paperDots - int(width)
                                                             : (paperDots - int(width)) / 2;
    QImage picture(paperDots, int(height), QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    // A row's dots are drawn once on its first line and copied to the rest of its height.
    const int rows = symbol.Rows();
    const int columns = symbol.Columns();
    int top = above;
    for (int row = 0; row < rows; ++row) {
        if (heights[row] > 0) {
            uchar *first = picture.scanLine(top) + left;
            for (int column = 0; column < columns; ++column)
                if (symbol.Dark(row, column))
                    std::fill_n(first + column * look.Module, look.Module, uchar(0));
            for (int y = top + 1; y < top + heights[row]; ++y)
                std::copy_n(first, width, picture.scanLine(y) + left);
        }
        top += int(heights[row]);
    }
    if (above || below) {
        QPainter painter(&picture);
        if (above)
            DrawBarcodeText(painter, QRect(left, 0, int(width), look.TextDots), text, look.TextDots);
        if (below)
            DrawBarcodeText(painter, QRect(left, top + BarcodeTextGap, int(width), look.TextDots), text, look.TextDots);
    }
    return picture;
}

// libzint writes each byte of the data as the Latin-1 character of its number: the bytes are the
// register's code page. In Code 128's text it puts a blank for each byte that is a control character
// in Latin-1, 0x80-0x9F too, which the code page has letters and signs at ("Љ", "—", "€"): that text is
// the data as sent, a blank only for a character that has nothing to print.
QString BarcodeText(const TBarcodeSymbol &symbol)
{
    if (symbol.Symbology() != BARCODE_CODE128 && symbol.Symbology() != BARCODE_CODE128B)
        return AnsiToString(symbol.Text().toLatin1());
    QByteArray text = symbol.Data();
    for (char &byte : text)
        if (uchar(byte) < 0x20 || uchar(byte) == 0x7F)
            byte = ' ';
    return AnsiToString(text);
}

QFont BarcodeTextFont(int dots)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace, QFont::NoAntialias);
    font.setPixelSize(dots);
    return font;
}
