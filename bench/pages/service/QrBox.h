#pragma once

#include <QImage>
#include <QWidget>

// The box the payment page draws its QR code in: a bitmap of one pixel a module, stretched without
// smoothing by the box's narrower side and kept, so every repaint shows it again.
class TQrBox : public QWidget
{
    Q_OBJECT

public:
    explicit TQrBox(QWidget *parent = nullptr);

    void SetImage(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage FImage;
};
