#include "QrBox.h"

#include <QPainter>

TQrBox::TQrBox(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(120, 120);
}

void TQrBox::SetImage(const QImage &image)
{
    FImage = image;
    update();
}

void TQrBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (FImage.isNull())
        return;
    // Scaled by the narrower side, so the whole symbol shows; whole pixels, modules stay square.
    const double scale = width() < height() ? double(width()) / FImage.width() : double(height()) / FImage.height();
    painter.drawImage(QRect(0, 0, int(FImage.width() * scale), int(FImage.height() * scale)), FImage);
}
