#pragma once

#include "DocumentFormat.h"
#include "FiscalDocument.h"

#include <QDateTime>
#include <QStringList>

class TEmulatedRegister;

// What a receipt or a correction receipt takes from the register beside its own lines and sums: the
// register's requisites, the format version it was registered with, and what table 17 leaves out of the
// electronic form ("Минимизация ЭФ") and puts on the paper or keeps off it ("Печать реквизитов").
struct TReceiptForm
{
    // A model with a fiscal memory makes none of the format's documents: nothing is added for it.
    bool Storage = false;
    int Version = DocumentFormat::V12;
    DocumentFormat::TSettings Settings;
    QString INN;
    QString RegistrationNumber;
    QString FNSerial;
    int WorkMode = 0;
    QString AutomatNumber;  // the registration's; a register in an automat only

    static TReceiptForm Of(TEmulatedRegister &device);

    // Whether the version has what format 1.2 brought: the measure (2108), the goods' status (2110),
    // the fraction (1291), items in a correction receipt.
    bool Format12() const { return Version >= DocumentFormat::V12; }
    bool Automatic() const;
    // Whether the register makes the tag it forms itself (1048, 1018, 1009, 1187, 1060, an item's 1199,
    // 1200 and, for an item sent without one, 1212).
    bool Makes(int tag) const;
    // Whether the paper shows the tag (or, for 1102 to 1107, the receipt's tax totals).
    bool Prints(int tag) const;
};

// The register's requisites after the document's own tags: the user (1048), its INN (1018), the
// registration number (1037), the address and place of settlement (1009, 1187), the cashier (1021) and
// the automat (1036) where the register has them, the sender's e-mail (1117) where the buyer's contact
// was sent or the register sells on the internet, the tax service's site (1060), the receipt's number in
// the shift (1042) and the shift (1038). A tag sent with the document stands; a text the register has
// none of is left out.
void AddRegisterTags(TFiscalDocument &document, const TReceiptForm &form, int shift, int receipt);

// The lines above the document's title: the user, the address and place of settlement, those set.
QStringList HeaderLines(const TReceiptForm &form);

// The lines between the document's sums and its number and fiscal sign: the cashier, the taxation
// system (`taxType`, 0 none), the INN, the registration and storage numbers, the shift, the receipt's
// number in it, the date and time, the automat, the contacts, the buyer, the tax service's site.
QStringList FooterLines(const TReceiptForm &form, const TFiscalDocument &document, int taxType, int shift,
                        int receipt, const QDateTime &dateTime);
// Whether those lines print the tag sent to the document (the cashier, the contacts, the buyer).
bool PrintedInFooter(int tag);

// A correction's basis as the format keeps it: the description, the date of the settlement corrected and
// the order's number (1177, 1178, 1179), sent as tags of their own, go into one structure (1174).
void GatherCorrectionBasis(TFiscalDocument &document);
// What a correction receipt prints of its type (tag 1173).
QString CorrectionTypeText(const TFiscalDocument &document);
