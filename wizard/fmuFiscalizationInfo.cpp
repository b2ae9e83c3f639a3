#include "fmuFiscalizationInfo.h"

TfmFiscalizationInfo::TfmFiscalizationInfo(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Печать чека о фискализации"));
}
