#pragma once

#include "DocumentArchive.h"
#include "FiscalMemory.h"
#include "OleTypes.h"
#include "PaperTape.h"
#include "ShiftRecord.h"
#include "WareBase.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// A JSON value as compact JSON text in UTF-8; a plain value (a number, a text, a flag) written directly,
// where Qt would make a whole document of it.
QByteArray JsonText(const QJsonValue &value);

// One registration (the first or a change) as the storage keeps it: what the report carried, and the
// report's number, time and fiscal sign.
struct TRegistration
{
    QString INN;
    QString INNOFD;
    QString RegistrationNumber;
    int TaxType = 0;
    int WorkMode = 0;
    int WorkModeEx = 0;
    int TimeZone = 0;               // 1..11; 0 none set
    QString AutomatNumber;
    int ReasonCode = 0;             // a change only: 1..4
    quint32 ReasonCodesEx = 0;      // a change only: the bits of tag 1205
    int FormatVersion = 0;          // tag 1209's code of the format registered; 0: kept before it was
    int DocumentNumber = 0;
    QDateTime DateTime;
    quint32 FiscalSign = 0;

    bool operator==(const TRegistration &) const = default;
    QJsonObject ToJson() const;
    // False when the object is not a registration; `registration` is then left as it was.
    static bool FromJson(const QJsonObject &json, TRegistration &registration);
};

// A notification on the sale of marked goods, held by the storage until the marking server's ticket
// for it is confirmed: its number, the sale's time and its bytes (the third and fourth its check sum).
struct TMarkingNotification
{
    int Number = 0;
    QDateTime DateTime;
    QByteArray Data;

    bool operator==(const TMarkingNotification &) const = default;
    QJsonObject ToJson() const;
    // False when the object is not a notification; `notification` is then left as it was.
    static bool FromJson(const QJsonObject &json, TMarkingNotification &notification);
};

// How one of the register's links exchanges: its bit rate (the driver's index), its timeout (ms) and
// the TCP port it listens on (the network links').
struct TExchangeParams
{
    int BaudRate = 6;
    int Timeout = 100;
    int TcpPort = 0;

    bool operator==(const TExchangeParams &) const = default;
};

// The register's lasting state: what survives the process and is saved between runs.
struct TRegisterState
{
    // Fiscal storage life phase bits: set up, fiscal mode open, fiscal mode closed, archive sent.
    enum { LifeSetUp = 0x01, LifeFiscal = 0x03, LifePostFiscal = 0x07, LifeArchiveClosed = 0x0F };

    QString ModelKey;
    QString SerialNumber;            // the factory number; empty until programmed
    qint64 ClockOffsetMs = 0;        // the register's clock against the computer's
    int OperatorNumber = 30;
    // The serial port it is plugged into (0 none): where it is is kept with it, so both programs find it
    // where the engineer moved it.
    int ComNumber = 0;
    // The exchange settings of each link its model has (Interface::); the RS-232 bit rate is the one it
    // answers at on its serial port.
    QMap<int, TExchangeParams> Interfaces;

    bool SessionOpen = false;
    int SessionNumber = 0;           // the last shift closed (the open one is this + 1)
    int ReceiptNumber = 0;           // receipts in the open shift
    // When the shift opened and its receipts by the hour, as the register's memory keeps them.
    TShiftRecord ShiftRecord;

    QMap<int, Currency> CashRegisters;     // number -> value
    QMap<int, int> OperationRegisters;     // number -> count
    Currency NonClearable[4];              // income, return of income, expense, return of expense
    // Z reports made without printing (PrintZReportInBuffer), a list of printed lines each, the first
    // first; kept until printed, as the register's memory keeps them through a power cut.
    QList<QList<TPaperLine>> ZReportBuffer;
    // The last number the register gave a document of its own (a non-fiscal document, a titled one);
    // the storage numbers the fiscal ones.
    int DocumentCounter = 0;

    int FNLifeState = LifeSetUp;
    QString FNSerial = QStringLiteral("9999078900012345");
    QDate FNExpiry;
    int Registrations = 0;           // registration reports made (the first one included)
    QString INN;
    QString RegistrationNumber;      // КKT registration number
    int TaxType = 0;
    int WorkMode = 0;
    int RegistrationReasonCode = 0;
    int RegistrationDocument = 0;    // the archive number of the last registration report
    // The registrations made since the storage kept them one by one, the first first; a state saved
    // before has none, and its last registration only in the fields above.
    QList<TRegistration> RegistrationHistory;
    TDocumentArchive Archive;
    int FirstUnsent = 0;             // index into Archive of the first document not sent to the operator
    // Notifications of marked goods sold, the first first, and the number the last one took.
    QList<TMarkingNotification> Notifications;
    int LastNotificationNumber = 0;
    // The engineer pulled the register's link to the operator (the emulator's dialog): nothing is sent.
    // The register's, not the storage's: a new storage finds it as it was.
    bool OperatorLinkCut = false;
    // The ware base (UpdateWare) and the sums its legacy sales moved.
    TWareBase Wares;
    // The user font (number 9) as LoadFont took it; empty: the register's built-in one.
    QByteArray UserFont;
    static constexpr qsizetype LargestUserFont = 64 * 1024;
    // Money with two decimals (kopecks) or none: SetPointPosition.
    bool PointPosition = true;
    // The service centre's password, as the register checks it before taking a new one.
    int SCPassword = 0;
    // The authorization key, as the hex text it was written in; empty: none written.
    QString AuthKey;
    // A model with a fiscal memory: the inspector's password, fiscalizations and shift records.
    TFiscalMemory FiscalMemory;

    // The shift the registers are of: the open one, or the one closed last.
    int CurrentShift() const { return SessionOpen ? SessionNumber + 1 : SessionNumber; }
    int LastDocumentNumber() const { return Archive.LastNumber(); }
    int UnsentCount() const { return int(Archive.size()) - FirstUnsent; }
    // The oldest waiting document sent and its ticket received; the operator confirms in order.
    void ConfirmFirstUnsent() { ++FirstUnsent; }
    // Whether the operator confirmed the archived document of that number: every one before the first
    // unsent.
    bool TicketReceived(int number) const { return number >= Archive.FirstNumber() && number - Archive.FirstNumber() < FirstUnsent; }

    // The state without its archive, a value a key: the store keeps the documents apart.
    QJsonObject ToJson() const;
    // The same values one at a time, in a fixed order, so a change (a receipt changes a few) costs what
    // it changed: each says whether `before` holds the same.
    static qsizetype ValueCount();
    static QLatin1String ValueKey(qsizetype index);
    // The value as JSON text: JsonText of its part of ToJson, or where that pays the same value written
    // more cheaply (the registers, their numbers in numeric order).
    QByteArray ValueText(qsizetype index) const;
    bool SameValue(qsizetype index, const TRegisterState &before) const;
    // The state from its object and its archive, read apart. False when they are not a register's
    // state (a value of the wrong kind or out of range, more documents sent than archived); `state` is
    // then left as it was. A state saved before the port and the links were kept has neither:
    // the caller keeps the register's own.
    static bool FromJson(const QJsonObject &json, const TDocumentArchive &archive, TRegisterState &state);
};
