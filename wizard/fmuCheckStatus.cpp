#include "fmuCheckStatus.h"

TfmCheckStatus::TfmCheckStatus(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Проверка состояния"));
}

TFmCheckStatusBeforeCloseFN::TFmCheckStatusBeforeCloseFN(QWidget *parent) : TfmCheckStatus(parent) {}

TFmCheckStatusBeforeRegistration::TFmCheckStatusBeforeRegistration(QWidget *parent) : TfmCheckStatus(parent) {}

TFmCheckStatusBeforeReRegistration::TFmCheckStatusBeforeReRegistration(QWidget *parent) : TfmCheckStatus(parent) {}
