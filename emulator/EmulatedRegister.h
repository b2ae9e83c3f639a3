#pragma once

#include "DeviceTables.h"
#include "FiscalDocument.h"
#include "ModelProfile.h"
#include "PaperTape.h"

#include <QList>
#include <QMutex>
#include <QString>

// Where a register can be reached: a serial port at one bit-rate index, or a TCP host and port.
struct TConnectionAddress
{
    enum class TKind { Serial, Tcp };

    TKind Kind = TKind::Serial;
    int ComNumber = 0;
    int BaudRate = 0;  // the driver's bit-rate index
    QString Host;
    int TcpPort = 0;

    bool Matches(const TConnectionAddress &other) const;
};

// One emulated cash register: its model, device tables, open fiscal document and paper. Several
// controls may reach the same register (the wizard runs one per searched port and a second one for
// its link check); each command holds the register's lock.
class TEmulatedRegister
{
public:
    TEmulatedRegister(QString serialNumber, QList<TConnectionAddress> addresses,
                      const TModelProfile &profile = DefaultModelProfile());

    QMutex &Lock() { return FLock; }
    QString SerialNumber() const { return FSerialNumber; }
    const QList<TConnectionAddress> &Addresses() const { return FAddresses; }
    bool ReachableAt(const TConnectionAddress &address) const;

    const TModelProfile &Profile() const { return *FProfile; }
    TDeviceTables &Tables() { return FTables; }
    TFiscalDocument &Document() { return FDocument; }
    // The document closed last, kept for tests and the archive.
    TFiscalDocument &LastDocument() { return FLastDocument; }
    TPaperTape &Tape() { return FTape; }

private:
    QMutex FLock;
    QString FSerialNumber;
    QList<TConnectionAddress> FAddresses;
    const TModelProfile *FProfile;
    TDeviceTables FTables;
    TFiscalDocument FDocument;
    TFiscalDocument FLastDocument;
    TPaperTape FTape;
};
