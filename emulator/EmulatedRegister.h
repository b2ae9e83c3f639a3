#pragma once

#include "BarcodeBlocks.h"
#include "DeviceTables.h"
#include "FiscalDocument.h"
#include "GraphicsMemory.h"
#include "MarkingSession.h"
#include "MemoryDump.h"
#include "ModelProfile.h"
#include "OperatorExchange.h"
#include "PaperTape.h"
#include "Presenter.h"
#include "RegisterNetwork.h"
#include "RegisterStore.h"
#include "RegisterState.h"
#include "SDCard.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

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

// What the item operation tells of an item beside its sum (formats 1.05 to 1.2); the legacy items
// carry none of it.
struct TItemSigns
{
    int PaymentType = 4;  // tag 1214, 1..7
    int Subject = 1;      // tag 1212, 1..33
    bool SubjectGiven = false;  // the caller's, not the register's own
    int MeasureUnit = 0;  // tag 2108
    int GoodsStatus = 0;  // tag 2110; 0: none sent
};

// What a line of the receipt does to its total: an item, or what the legacy commands add beside
// items (the storno of an item, a discount or a charge on the subtotal, the storno of either).
enum class TLineKind { Item, Storno, Discount, Charge, StornoDiscount, StornoCharge };

// What an excisable item prints under it.
struct TExcise
{
    int Code = 0;
    QString BarCode;
};

// A line of the receipt being made: an item, or a line of another kind, which takes what it needs of
// the fields (a discount its sum, tax group and text).
struct TReceiptItem
{
    TLineKind Kind = TLineKind::Item;
    QString Name;
    Currency Price;
    double Quantity = 1;
    qint64 Numerator = 0;    // a fractional quantity, Numerator/Denominator; 0: a plain quantity
    qint64 Denominator = 0;
    Currency Summ;       // what the line adds to the total: below 0 for a storno or a discount
    int Tax = 0;         // 1..10: the tax codes of TaxRates.h; 0 none
    std::optional<Currency> GivenTax;  // the item's tax as the caller gave it, instead of the computed one
    int Department = 1;
    std::optional<TItemSigns> Signs;
    std::optional<TExcise> Excise;
};

// The receipt the register has open: its type (1 income, 2 return of income, 3 expense, 4 return
// of expense), whether it corrects earlier settlements, and its lines.
struct TOpenReceipt
{
    bool Open = false;
    int CheckType = 1;
    QList<TReceiptItem> Items;
    bool Correction = false;

    Currency Total() const;
};

// One emulated cash register: its model, device tables, open fiscal document and paper. Several
// controls may reach the same register (the wizard runs one per searched port and a second one for
// its link check); each command holds the register's lock.
class TEmulatedRegister : public std::enable_shared_from_this<TEmulatedRegister>
{
public:
    TEmulatedRegister(QString serialNumber, QList<TConnectionAddress> addresses,
                      const TModelProfile &profile = DefaultModelProfile());
    // A register replaced or dropped lets its store go.
    ~TEmulatedRegister();

    QMutex &Lock() { return FLock; }
    // The number it was made with: what it announces on the network while none is programmed.
    QString SerialNumber() const { return FSerialNumber; }
    // Where it answers now: its serial port at its RS-232 bit rate, its TCP addresses at its TCP
    // socket's port. Read without the register's lock (the world looks for registers while one runs a
    // command), so a copy.
    QList<TConnectionAddress> Addresses() const;
    bool ReachableAt(const TConnectionAddress &address) const;

    // A control's link to it opened or closed; called without its lock. A register with saved state
    // is held by one program at a time, as a port is, from its first link opening to its last closing:
    // the first link takes the hold and reads the state again unless it is as this program left it;
    // refused with PortBusy while another program holds it, or PortUnavailable when its store cannot
    // be read (a message names it); the last link lets go. Once the last link closes with network
    // settings written since it started, it restarts (Restart): the user was told to restart it, and
    // does so before it is reached at its new address.
    int LinkOpened();
    void LinkClosed();
    // The program that held it ends (tests: a new process begins): the hold let go, whatever links are
    // still open.
    void EndHold();
    // Whether another program holds its saved state now: a search passes it over as a busy port.
    bool HeldElsewhere();
    // The saved state read as a program starts: with the hold taken for the moment when nobody else
    // has it (a damaged state set aside, an earlier version's files imported), else only looked at, so
    // the register answers where it was left until it takes the hold and reads it again. Called
    // without its lock.
    void ReadSavedState();
    // Tests: called once the saved state was looked at without the hold, another program holding it.
    void SetLookedWithoutHold(std::function<void()> looked) { FLookedWithoutHold = std::move(looked); }

    // The rest of these are called with the register's lock held.
    // Switched off and on: a model that keeps its network in its tables takes their settings
    // (RegisterNetwork.h) and answers over TCP at the address and port they give, and no longer where
    // it answered before; its DHCP client seeks an address anew.
    void Restart();
    // A field as a command reads or writes it: a read of the DHCP state moves the client on, a network
    // setting written waits for the next start. Tests reach the tables as they are through Tables().
    int ReadField(int table, int row, int field, OleVariant &value);
    int WriteField(int table, int row, int field, const OleVariant &value);
    // Every table back to the model's values (InitTable).
    void InitTables();
    // The operator whose password this is, as the register finds it in its passwords table (table 2, a
    // row an operator): the first row that holds it; 0 when no row does. A model without passwords
    // takes any as its own operator's.
    int OperatorOf(quint32 password);
    // The fiscal-storage table's field of the factory number shows the programmed one (State()), as
    // ReadSerialNumber and the status give it; called wherever either changes.
    void ShowFactoryNumber();

    // The exchange settings of a link (Interface::), or none for one its model lacks.
    std::optional<TExchangeParams> ExchangeParams(int interface) const;
    // A link's new settings, at once. A new RS-232 bit rate is the one its serial port answers at from
    // then on, a new TCP port the one it listens on: a control linked at the old one has lost the link.
    // A model that keeps its network in its tables keeps the port of its network links there, one
    // for both.
    void SetExchangeParams(int interface, const TExchangeParams &params);
    // Plugged into another serial port, answering there at the bit rate given to its RS-232 link.
    void MoveSerial(int comNumber, int baudRate);

    const TModelProfile &Profile() const { return *FProfile; }
    TDeviceTables &Tables() { return FTables; }
    TFiscalDocument &Document() { return FDocument; }
    // The document closed last, kept for tests and the archive.
    TFiscalDocument &LastDocument() { return FLastDocument; }
    TPaperTape &Tape() { return FTape; }
    TGraphicsMemory &Graphics() { return FGraphics; }
    // The 2D-barcode data loaded in blocks; the printer's working memory, never saved.
    TBarcodeBlocks &Barcodes() { return FBarcodes; }
    TSDCard &SDCard() { return FSDCard; }
    // The dump being handed out; the register's working state, never saved.
    TMemoryDump &Dump() { return FDump; }
    // What the last document printed, for its copy (RepeatDocument): the lines from its beginning to
    // its end. Kept while the program runs, as the printer's memory keeps it; never saved.
    void BeginPrintout() { FPrintoutStart = FTape.AppendedCount(); }
    void EndPrintout() { FLastPrintout = FTape.LinesSince(FPrintoutStart); }
    // A document printed whole at once.
    void PrintDocument(const QList<TPaperLine> &lines);
    const QList<TPaperLine> &LastPrintout() const { return FLastPrintout; }
    // The receipt presenter (a model whose parameter 17 says it has one): follows the tape.
    TPresenter &Presenter() { return FPresenter; }

    // The three below are the device's, not its memory: never saved. Read and set under the register's
    // lock, as the rest.
    // The firmware's date, as the long status reports it.
    QDate SoftDate() const { return FSoftDate; }
    void SetSoftDate(QDate date) { FSoftDate = date; }
    // The firmware's version, as the long status reports it: its model's at first ("C.2", "D.4" ...).
    QString SoftVersion() const { return FSoftVersion; }
    void SetSoftVersion(const QString &version) { FSoftVersion = version; }
    // The link it says it is reached over (Interface::), as the long status reports it: the one chosen
    // (in the property dialog or by a test), else RS-232 behind a serial port and the TCP socket behind
    // a TCP link.
    int LinkInterface(TConnectionAddress::TKind link) const
    {
        return FLinkInterface.value_or(link == TConnectionAddress::TKind::Tcp ? Interface::TcpSocket : Interface::Rs232);
    }
    std::optional<int> ChosenLinkInterface() const { return FLinkInterface; }
    void ChooseLinkInterface(std::optional<int> interface) { FLinkInterface = interface; }
    // What GetDeviceMetrics answers, so a test can show a device that answers the status but fails
    // there: a positive code comes with the metrics filled in, a negative one (the driver read no
    // answer) without them.
    int MetricsResult() const { return FMetricsResult; }
    void SetMetricsResult(int code) { FMetricsResult = code; }
    // What the storage answers of its OSU support (FNGetOSUSupportStatus): 0 supported and off, 1 on,
    // 255 not supported. The storage's make, not its memory.
    int OSUSupportStatus() const { return FOSUSupportStatus; }
    // The drawers standing open, a bit each (drawer 0 the lowest): one stays open until pushed shut,
    // which the emulator leaves to a restart of the program.
    int OpenDrawers() const { return FOpenDrawers; }
    void OpenDrawer(int number) { FOpenDrawers |= 1 << number; }
    void SetOSUSupportStatus(int status) { FOSUSupportStatus = status; }
    // The verification-key update the register makes as a shift opens, as the status reports it: its
    // result code (254 none was needed, 0 done, another the failure's) and status (bit 0 an update is
    // due, bit 1 it is urgent, the bits from 2 up the keys updated). Unless a test scripts what the
    // next opening brings (SetKeyUpdate), an opening finds nothing to update. Never saved: a restart
    // reports none needed until the next opening.
    struct TKeyUpdate
    {
        int ResultCode = 254;
        int Status = 0;
    };
    TKeyUpdate KeyUpdate() const { return FKeyUpdate; }
    void SetKeyUpdate(int resultCode, int status) { FNextKeyUpdate = TKeyUpdate{resultCode, status}; }
    // A shift opening: the update scripted for it, or none needed.
    void UpdateKeys()
    {
        FKeyUpdate = FNextKeyUpdate.value_or(TKeyUpdate{});
        FNextKeyUpdate.reset();
    }

    TRegisterState &State() { return FState; }
    TOpenReceipt &Receipt() { return FReceipt; }
    // The storage's marking-code checks and its notification reading (MarkingSession.h).
    TMarkingSession &Marking() { return FMarking; }
    // The non-fiscal document open, by the number the register gave it (0: none). The register's own:
    // the storage knows nothing of it.
    int NonFiscalDocument() const { return FNonFiscalDocument; }
    void SetNonFiscalDocument(int number) { FNonFiscalDocument = number; }
    // A receipt, a fiscal document or a non-fiscal one is being made: what most commands are refused in.
    bool DocumentOpen() const { return FReceipt.Open || FDocument.IsOpen() || FNonFiscalDocument != 0; }
    // A test run, from its start until the tick it ends at (GetTickCount); never saved.
    bool TestRunning() const;
    void StartTestRun(qint64 endTick) { FTestRunEnd = endTick; }
    void EndTestRun() { FTestRunEnd.reset(); }
    // A full fiscal report printing until the tick it ends at (GetTickCount), or none; never saved.
    std::optional<qint64> &FullReportEnd() { return FFullReportEnd; }
    // The register's own clock.
    QDateTime Now() const;
    // Its exchange with the operator caught up to its clock (OperatorExchange.h); true when a document
    // was confirmed meanwhile.
    bool CatchUpOperatorExchange() { return FOperatorExchange.CatchUp(FState, Now()); }
    bool SendingToOperator() const { return FOperatorExchange.Sending(); }
    // The link to the operator pulled or put back. What was due before a cut was sent before it; after
    // it is put back, the waiting documents go one after another from then.
    void SetOperatorLinkCut(bool cut);

    // A new fiscal storage put in, as a service engineer swaps one: set up and empty, its number the
    // old one's next. The old storage goes with its archive, registrations and shifts; an open shift,
    // receipt or document is gone with it. The register's own tables and counters stay.
    void ReplaceStorage();

    // What a command may change of the register's memory, as it found it: a change its store refuses
    // goes back to it. None for a register kept in memory only, which refuses no change (a copy would
    // cost a command as much as its archive has grown). What the command prints meanwhile is held off
    // the paper (THeldPaper), so a refused change leaves none of it there.
    struct TBefore
    {
        TRegisterState State;
        TDeviceTables Tables;
        TRegisterNetwork Network;
        QList<TConnectionAddress> Addresses;
        TOpenReceipt Receipt;
        TFiscalDocument Document;
        TFiscalDocument LastDocument;
        TMarkingSession Marking;
        int NonFiscalDocument = 0;
        qint64 PrintoutStart = 0;
        QList<TPaperLine> LastPrintout;
    };
    std::optional<TBefore> Before() const;

    // Where the register keeps its state between runs; empty: in memory only (tests). The hold on the
    // store it kept before is given up.
    void SetStatePath(const QString &path);
    // Keeps the whole state, the hold taken for the moment if need be (the store read first if
    // another program wrote it); false with the reason when it could not. Tests keep a register set up
    // in memory so.
    bool Save(QString *problem = nullptr);
    // A change a command made (from `before`) kept in the store before the command answers, in one
    // transaction (TRegisterStore::Commit), so a process killed loses nothing the register confirmed.
    // False with the reason when the store refused it: the command then answers StateNotKept with it,
    // and the register is as it was before the command, in its memory as in its store.
    bool Keep(const std::optional<TBefore> &before, QString &problem);
    // The register as it was before the command, in its memory: nothing the command did or held for
    // the paper stays.
    void Undo(const TBefore &before);
    // Reads a saved state, as the register is after a restart: a receipt or document it had open is
    // gone, as if cancelled, and it answers where its network tables say, a DHCP lease held, as the
    // register has been on while no program ran. False with the reason when nothing is saved there or
    // it is damaged; the register is then left as it was. The store read is the one it keeps next.
    bool Load(const QString &path, QString &problem);

private:
    // The addresses after a change of the state's port or links; TCP addresses at `tcpPortBefore` are
    // its TCP socket's, any other TCP address stays.
    void FollowLinks(int tcpPortBefore);
    // The TCP port its TCP socket listens on.
    int ListeningPort() const;
    // Its TCP addresses from the network tables' settings, for a model that keeps them there.
    void StartNetwork(TRegisterNetwork::TLease lease);
    // Takes the hold and reads the store unless it is as it left it: a damaged state is set aside
    // and the register starts afresh; one that cannot be read, or set aside, is reported and left as it
    // is. 0, or the refusal.
    int Hold();
    // What a restart does to a state just read.
    void Restarted(int tcpPortBefore);
    void ReportUnreadable(TStoreRead found, const QString &problem);
    // The register as it was made, its tables the model's.
    void StartAfresh();

    QMutex FLock;
    QString FSerialNumber;
    mutable QMutex FAddressLock;  // taken last, never holding another lock
    QList<TConnectionAddress> FAddresses;
    const TModelProfile *FProfile;
    TDeviceTables FTables;
    TRegisterNetwork FNetwork;
    int FLinks = 0;  // under the lock
    TFiscalDocument FDocument;
    TFiscalDocument FLastDocument;
    TPaperTape FTape;
    TGraphicsMemory FGraphics;
    TBarcodeBlocks FBarcodes;
    TSDCard FSDCard;
    TMemoryDump FDump;
    qint64 FPrintoutStart = 0;
    QList<TPaperLine> FLastPrintout;
    TPresenter FPresenter;
    TRegisterState FState;
    TOperatorExchange FOperatorExchange;
    TOpenReceipt FReceipt;
    TMarkingSession FMarking;
    int FNonFiscalDocument = 0;
    std::optional<qint64> FTestRunEnd;
    std::optional<qint64> FFullReportEnd;
    QDate FSoftDate{2026, 6, 1};
    QString FSoftVersion;
    std::optional<int> FLinkInterface;
    int FMetricsResult = 0;
    int FOSUSupportStatus = 0;
    int FOpenDrawers = 0;
    TKeyUpdate FKeyUpdate;
    std::optional<TKeyUpdate> FNextKeyUpdate;
    TRegisterStore FStore;
    TRegisterState FFreshState;    // as it was made
    TDeviceTables FFreshTables;
    std::function<void()> FLookedWithoutHold;
};
