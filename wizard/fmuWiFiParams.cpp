#include "fmuWiFiParams.h"

TfmWiFiParams::TfmWiFiParams(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Настройки подключения WiFi"));
}
