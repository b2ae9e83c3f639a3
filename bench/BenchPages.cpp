/*
 * Joins the three page folders' group lists into one, keeping each folder's order.
 */
#include "BenchPages.h"

#include "ReceiptsPrintingPages.h"
#include "ServicePages.h"
#include "StatusFsPages.h"

QList<TPageGroup> BenchPageGroups()
{
    return StatusFsPageGroups() + ReceiptsPrintingPageGroups() + ServicePageGroups();
}
