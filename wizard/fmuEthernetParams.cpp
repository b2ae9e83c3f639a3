#include "fmuEthernetParams.h"

TfmEthernetParams::TfmEthernetParams(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Параметры Ethernet"));
}
