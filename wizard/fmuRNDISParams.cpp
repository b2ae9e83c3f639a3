#include "fmuRNDISParams.h"

TfmRNDISParams::TfmRNDISParams(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Настройки подключения RNDIS"));
}
