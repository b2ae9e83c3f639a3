#include "fmuSearchDevice.h"

TfmSearchDevice::TfmSearchDevice(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Поиск устройств"));
}
