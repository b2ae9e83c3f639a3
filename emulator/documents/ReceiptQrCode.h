#pragma once

#include "CommandContext.h"

// A receipt's QR code (1196), a correction receipt's too: what it carries and how the receipt prints it.

// The code's text: the document's date and time, its total, the storage's number, the document's number
// and fiscal sign, the receipt's type of settlement.
QString ReceiptQrText(const TArchivedDocument &document, const QString &fnSerial);

// The code drawn across the paper, in an area of its own; nothing where the paper cannot take it.
std::optional<TPaperLine> ReceiptQrCode(const TCommandContext &c, const TArchivedDocument &document);
