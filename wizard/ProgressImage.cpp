#include "ProgressImage.h"

#include <QMovie>

TProgressImage::TProgressImage(QWidget *parent)
    : QLabel(parent), FMovie(new QMovie(QStringLiteral(":/wizard/progress.gif"), QByteArray(), this))
{
    setMovie(FMovie);
    setFixedSize(32, 32);
    // Keeps its place in the layout while hidden, so the controls beside it do not jump.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    hide();
}

void TProgressImage::Start()
{
    show();
    FMovie->start();
}

void TProgressImage::Stop()
{
    hide();
    FMovie->stop();
}

bool TProgressImage::Running() const
{
    return FMovie->state() == QMovie::Running;
}
