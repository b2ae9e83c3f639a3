#pragma once

class QCheckBox;
class TControlColumn;

// The print-target boxes several pages carry, each bound to one boolean driver property that a
// handler writes from the box just before it prints. A page holds those it shows; the others stay null.
struct TPrintTargetBoxes
{
    QCheckBox *ReceiptRibbon = nullptr;  // "Чековая лента": UseReceiptRibbon
    QCheckBox *JournalRibbon = nullptr;  // "Контрольная лента": UseJournalRibbon
    QCheckBox *SlipDocument = nullptr;   // "ПД": UseSlipDocument
    QCheckBox *CarryStrings = nullptr;   // "Переносить строки": CarryStrings
    QCheckBox *DelayedPrint = nullptr;   // "Отложенная печать": DelayedPrint
    QCheckBox *SlipCheck = nullptr;      // "Слип-чек": UseSlipCheck
};

// Adds the six boxes to a column in the order above (named chbUseReceiptRibbon, chbUseJournalRibbon,
// chbUseSlipDocument, chbCarryStrings, chbDelayedPrint, chbUseSlipCheck), the first three on. Graphics
// pages carry no "Переносить строки": a picture is never wrapped.
TPrintTargetBoxes AddPrintTargets(TControlColumn &column, bool carryStrings = true);

// Which properties a print writes: all six, or the five without the slip check ("Жирная строка",
// "Строка шрифтом").
enum class TPrintTargetSet { All, WithoutSlipCheck };

// Writes the property of each box the page has, in the order above.
void WritePrintTargets(const TPrintTargetBoxes &boxes, TPrintTargetSet set = TPrintTargetSet::All);
