#pragma once

// What the barcode pages do after a print, each call through TPage::Check: a refusal ends the
// handler and skips the steps after it. The waits around them are the pages' own.

// The pause the barcode pages leave the register to finish a print or a cut before the next command.
inline constexpr int PrintWaitMs = 100;

// Ten lines fed on the receipt ribbon, then a partial cut.
void CutPaper();
// 640 dots black across ten lines of graphics memory, drawn: the widest graphics the register takes.
// After a wait of 100 ms, as the register finishes the barcode first.
void PrintMaxWidthGraph();
// Ten black lines as wide as font 1 prints.
void PrintMaxWidthLine();
