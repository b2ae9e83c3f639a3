#pragma once

#include "DeviceTables.h"
#include "FiscalDocument.h"
#include "ModelProfile.h"
#include "PaperTape.h"
#include "RegisterFiles.h"
#include "RegisterState.h"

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

// An item of the receipt being made.
struct TReceiptItem
{
    QString Name;
    Currency Price;
    double Quantity = 1;
    Currency Summ;
    int Tax = 0;         // 1..10: the tax codes of TaxRates.h; 0 none
    int Department = 1;
};

// The receipt the register has open: its type (1 income, 2 return of income, 3 expense, 4 return
// of expense) and items.
struct TOpenReceipt
{
    bool Open = false;
    int CheckType = 1;
    QList<TReceiptItem> Items;

    Currency Total() const;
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

    TRegisterState &State() { return FState; }
    TOpenReceipt &Receipt() { return FReceipt; }
    // The register's own clock.
    QDateTime Now() const;

    // Where the register keeps its state between runs; empty: in memory only (tests).
    void SetStatePath(const QString &path) { FFiles.SetStatePath(path); }
    // Writes the state whole or not at all; false with the reason when it could not.
    bool Save(QString *problem = nullptr);
    // Reads a saved state, as the register is after a restart: a receipt or document it had open is
    // gone, as if cancelled. False with the reason when a file is missing or damaged; the register is
    // then left as it was.
    bool Load(const QString &path, QString &problem);

private:
    QMutex FLock;
    QString FSerialNumber;
    QList<TConnectionAddress> FAddresses;
    const TModelProfile *FProfile;
    TDeviceTables FTables;
    TFiscalDocument FDocument;
    TFiscalDocument FLastDocument;
    TPaperTape FTape;
    TRegisterState FState;
    TOpenReceipt FReceipt;
    TRegisterFiles FFiles;
};
