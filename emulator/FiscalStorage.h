#pragma once

#include "CommandContext.h"

// What every fiscal document does in the storage: it takes the next number and a fiscal sign, is
// archived with its tags and waits to be sent to the fiscal data operator.
TArchivedDocument &AppendDocument(TCommandContext &c, int type, Currency summ = {}, int checkType = 0);

// Number, fiscal sign, date and time of a document in the result properties.
void ShowDocument(TPropertyStore &props, const TArchivedDocument &document);
inline void ShowDocument(TCommandContext &c, const TArchivedDocument &document)
{
    ShowDocument(c.Props, document);
}

// The register's mode as the status answers it, with its text.
int RegisterMode(TEmulatedRegister &device, QString *description = nullptr);

// The storage's code of the document it has open (0 none, 4 a receipt, ...).
int OpenDocumentCode(TEmulatedRegister &device);
