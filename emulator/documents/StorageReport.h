#pragma once

#include "CommandContext.h"
#include "TotalsCounters.h"

#include <QDateTime>

#include <optional>

// The documents the storage holds that the operator has not confirmed: how many, and when the first
// of them was made (invalid when none waits).
struct TUnsentDocuments
{
    int Count = 0;
    QDateTime First;
};

// A report of the fiscal storage (a shift's opening or closing, the state of settlements, the
// storage's closing) put together a requisite at a time, in the order of its form: each requisite goes
// into the open document's tags and, where the printed form has it, onto the report's paper. A
// register without a storage prints the report's own lines alone and makes none of the storage's tags.
class TStorageReport
{
public:
    // The register's work-mode bits the reports read: it works without the operator, it is built into
    // an automat.
    static constexpr int AutonomousMode = 0x02;
    static constexpr int AutomatMode = 0x04;

    // The paper starts with `head`: the title, and what the report prints beneath it.
    TStorageReport(TCommandContext &c, const QList<TPaperLine> &head);

    // Lines of the paper alone.
    void Print(const QList<TPaperLine> &lines);
    // The tag, unless one of its number was sent to the document (that one stands) or it is an empty
    // text, and its printed line, none when empty. Without a storage only the line.
    void Add(const TFiscalTag &tag, const QString &line);
    // The user and its place of settlement: the user's name (1048), the address and the place where
    // the register's tables hold them (1009, 1187), the cashier (1021) but in an automat: `cashier`, or
    // the one the storage's table holds.
    void AddUser(const std::optional<QString> &cashier = std::nullopt);
    // The user's INN (1018) and the register's registration number (1037).
    void AddRegistration();
    // The version of the format the register's documents follow (1209).
    void AddVersion();
    // The register's firmware version (1188) and the newest format version it makes (1189), as its
    // registration told them; the paper shows neither.
    void AddRegisterVersions();
    // Whether the register works without the operator (1002), printed when it does.
    void AddAutonomous();
    // The documents the operator has not confirmed before this report: their count (1097) and, when
    // any waits, when the first was made (1098); from format 1.2 on, the notifications of marked goods
    // sold the marking server has not confirmed (2104).
    TUnsentDocuments AddUnsent();
    // The storage's warnings, 1 when raised and 0 when not, printed when raised: its term ends within
    // 30 days (1050) or 3 (1051), its archive is 90% full (1052), the operator's answer to a document
    // waits past 30 days (1053).
    void AddWarnings();
    // A shift's closing: the documents of the shift, the report itself among them (1111); from format
    // 1.1 on, the shift's totals counters (1194) and the storage's (1157).
    void AddShiftCounts();
    // From format 1.1 on, the storage's totals counters (1157).
    void AddStorageCounters();

    // The paper: the lines put together, then the storage's number, the report's date and time, its
    // number and fiscal sign; the lines alone without a report (a register without a storage).
    QList<TPaperLine> Printout(const TArchivedDocument *report) const;

private:
    // The tag of that number sent to the document, or none.
    const TFiscalTag *Sent(int number) const;
    // A text of the register's own, or the one sent to the document, which stands.
    QString Standing(int number, const QString &own) const;
    void AddCounters(int number, const QString &title, const TTotalsCounters &counters);

    TCommandContext &FContext;
    bool FStorage;
    QList<TPaperLine> FLines;
};
