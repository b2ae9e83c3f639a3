#include "fmuFinalMessage.h"

TfmFinalMessage::TfmFinalMessage(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Завершение"));
}
