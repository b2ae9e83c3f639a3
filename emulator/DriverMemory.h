#pragma once

#include "FiscalTag.h"
#include "RegisterLink.h"
#include "RegisterState.h"

#include <QByteArray>
#include <QDate>
#include <optional>

// The driver's reading of a storage's archive: whose storage, and the documents read so far, as they
// were then.
struct TArchiveReading
{
    QString FNSerial;
    QList<TArchivedDocument> Documents;
};

// What the driver keeps between calls of one control, besides its properties.
struct TDriverMemory
{
    TRegisterLink Link;                   // the register the control talks to
    std::optional<TFiscalTag> Structure;  // a structured tag being built member by member
    // The rest of the document whose tags are being read; nothing when no read is under way.
    std::optional<QByteArray> TlvToRead;
    QDate PendingDate;                    // a date set, waiting for its confirmation
    std::optional<TArchiveReading> ArchiveRead;  // nothing while no reading was begun
};
