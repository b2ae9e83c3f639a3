#pragma once

#include "FirmwareUpdate.h"
#include "FiscalTag.h"
#include "ReceiptDatabase.h"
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

// The documents of a shift the receipt database was asked for, and the next one to give.
struct TDBQuery
{
    TReceiptDatabase Database;
    QList<TDBDocument> Documents;
    qsizetype Next = 0;
};

// What the driver keeps between calls of one control, besides its properties.
struct TDriverMemory
{
    TRegisterLink Link;                   // the register the control talks to
    std::optional<TFiscalTag> Structure;  // a structured tag being built member by member
    // The rest of the document whose tags are being read, and its number; nothing when no read is under way.
    std::optional<QByteArray> TlvToRead;
    int TlvNumber = 0;
    QDate PendingDate;                    // a date set, waiting for its confirmation
    std::optional<TArchiveReading> ArchiveRead;  // nothing while no reading was begun
    bool ServerConnected = false;         // to the print server (ServerConnect)
    std::optional<TDBQuery> DBQuery;             // nothing while no shift was asked for
    TFirmwareUpdate FirmwareUpdate;
};
