/*
 * Ethernet link check: the shared TCheckLANPage under its own title.
 */
#include "fmuCheckEthernet.h"

TfmCheckEthernet::TfmCheckEthernet(QWidget *parent) : TCheckLANPage(QStringLiteral("Проверка связи по Ethernet"), parent) {}
