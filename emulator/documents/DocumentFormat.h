#pragma once

#include <QString>

class TEmulatedRegister;

// Which version of the fiscal documents' format a register makes its documents in, as tag 1209 codes
// it: 2 is 1.05, 3 is 1.1, 4 is 1.2.
namespace DocumentFormat {

inline constexpr int V105 = 2;
inline constexpr int V11 = 3;
inline constexpr int V12 = 4;

// The version its settings choose for the next registration: field 29 of table 10 on a model of the
// newer table layout, else field 17 of table 17; no older than 1.05, no newer than its firmware makes.
int Chosen(TEmulatedRegister &device);
// The version its documents follow: the one it was registered with; before that (or for a state kept
// before the version was), the one chosen.
int Current(TEmulatedRegister &device);

// What the register's tables hold for its documents: the storage's table (the one model parameter 72
// names) and the regional one (17). Empty, or 0, where the model lacks the field.
struct TSettings
{
    QString User;         // 1048
    QString Cashier;      // 1021
    QString Address;      // 1009
    QString Place;        // 1187
    QString TaxSite;      // 1060
    QString SenderEmail;  // 1117
    QString OfdName;      // 1046
    QString OfdInn;       // 1017
    // Table 17, field 12: what is printed or not, a bit an attribute ("Печать реквизитов").
    quint32 Printed = 0;
    // Table 17, field 28: the tags left out of the documents or made, a bit each ("Минимизация ЭФ").
    quint32 Minimized = 0;
};
TSettings Settings(TEmulatedRegister &device);

} // namespace DocumentFormat
