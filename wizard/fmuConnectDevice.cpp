#include "fmuConnectDevice.h"

TfmConnectDevice::TfmConnectDevice(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Подключите устройство"));
}
