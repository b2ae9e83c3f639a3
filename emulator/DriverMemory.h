#pragma once

#include "FiscalTag.h"
#include "RegisterLink.h"

#include <QByteArray>
#include <QDate>
#include <optional>

// What the driver keeps between calls of one control, besides its properties.
struct TDriverMemory
{
    TRegisterLink Link;                   // the register the control talks to
    std::optional<TFiscalTag> Structure;  // a structured tag being built member by member
    // The rest of the document whose tags are being read; nothing when no read is under way.
    std::optional<QByteArray> TlvToRead;
    QDate PendingDate;                    // a date set, waiting for its confirmation
};
