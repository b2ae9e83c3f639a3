/*
 * Builds the print-target check boxes shared by several pages, and later copies their states to
 * the matching driver properties. AddPrintTargets fills only the boxes it adds. WritePrintTargets
 * skips null boxes, so a page writes only the properties whose boxes it shows.
 */
#include "PrintTargets.h"

#include "PageControls.h"
#include "bench/core/untDriver.h"

#include <QCheckBox>

TPrintTargetBoxes AddPrintTargets(TControlColumn &column, bool carryStrings)
{
    TPrintTargetBoxes boxes;
    boxes.ReceiptRibbon = column.Check({"chbUseReceiptRibbon", "Чековая лента", true});
    boxes.JournalRibbon = column.Check({"chbUseJournalRibbon", "Контрольная лента", true});
    boxes.SlipDocument = column.Check({"chbUseSlipDocument", "ПД", true});
    if (carryStrings)
        boxes.CarryStrings = column.Check({"chbCarryStrings", "Переносить строки"});
    boxes.DelayedPrint = column.Check({"chbDelayedPrint", "Отложенная печать"});
    boxes.SlipCheck = column.Check({"chbUseSlipCheck", "Слип-чек"});
    return boxes;
}

void WritePrintTargets(const TPrintTargetBoxes &boxes, TPrintTargetSet set)
{
    TDriver &d = Driver();
    if (boxes.ReceiptRibbon)
        d.UseReceiptRibbon = boxes.ReceiptRibbon->isChecked();
    if (boxes.JournalRibbon)
        d.UseJournalRibbon = boxes.JournalRibbon->isChecked();
    if (boxes.SlipDocument)
        d.UseSlipDocument = boxes.SlipDocument->isChecked();
    if (boxes.CarryStrings)
        d.CarryStrings = boxes.CarryStrings->isChecked();
    if (boxes.DelayedPrint)
        d.DelayedPrint = boxes.DelayedPrint->isChecked();
    // The slip-check box is written only for the full set; with WithoutSlipCheck the driver's
    // UseSlipCheck keeps its value even though the box exists.
    if (boxes.SlipCheck && set == TPrintTargetSet::All)
        d.UseSlipCheck = boxes.SlipCheck->isChecked();
}
