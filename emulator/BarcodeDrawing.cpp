#include "BarcodeDrawing.h"

#include <QFont>
#include <QList>
#include <QPainter>

#include <cmath>

namespace {

constexpr int BarcodeTextGap = 4;          // dots between the bars and their text
constexpr int MaxBarcodeHeight = 8000;     // a metre of paper at eight dots a millimetre

QList<qint64> BarcodeRowHeights(const TBarcodeSymbol &symbol, const TBarcodeLook &look)
{
    QList<qint64> heights;
    for (int row = 0; row < symbol.Rows(); ++row) {
        if (symbol.Rows() == 1)
            heights << look.BarHeight;
        else if (look.RowModules > 0)
            heights << qint64(look.RowModules) * look.Module;
        else
            heights << (symbol.RowHeight(row) > 0 ? qMax(1, int(std::lround(symbol.RowHeight(row) * look.Module)))
                                                   : look.Module);
    }
    return heights;
}

void DrawBarcodeText(QPainter &painter, const QRect &band, const QString &text, int dots)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace, QFont::NoAntialias);
    font.setPixelSize(dots);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(band, Qt::AlignCenter, text);
}

} // namespace

std::optional<QImage> DrawBarcode(const TBarcodeSymbol &symbol, const TBarcodeLook &look, int paperDots)
{
    const qint64 width = qint64(symbol.Columns()) * look.Module;
    if (look.Module < 1 || look.BarHeight < 1 || width > paperDots)
        return std::nullopt;
    const QList<qint64> heights = BarcodeRowHeights(symbol, look);
    const QString text = symbol.Text();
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
    int top = above;
    for (int row = 0; row < symbol.Rows(); ++row) {
        for (int y = top; y < top + heights[row]; ++y) {
            uchar *line = picture.scanLine(y) + left;
            for (int column = 0; column < symbol.Columns(); ++column)
                if (symbol.Dark(row, column))
                    std::fill_n(line + column * look.Module, look.Module, uchar(0));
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
