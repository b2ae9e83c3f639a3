#include "fmuOFDExchangeState.h"

TfmOFDExchangeState::TfmOFDExchangeState(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Проверка отправки данных в ОФД"));
}
