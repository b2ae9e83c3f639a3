/*
 * RNDIS link check: the shared TCheckLANPage under its own title.
 */
#include "fmuCheckRNDIS.h"

TfmCheckRNDIS::TfmCheckRNDIS(QWidget *parent) : TCheckLANPage(QStringLiteral("Проверка связи по RNDIS"), parent) {}
