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
    QByteArray TlvToRead;                 // the rest of the document whose tags are being read
    QDate PendingDate;                    // a date set, waiting for its confirmation
};
