#pragma once

#include <QDateTime>
#include <QString>

class TSlip;

inline constexpr quint8 NotChosen = 255;
// The format version codes FFD holds.
inline constexpr int FFD10Beta = 0;
inline constexpr int FFD10New = 1;
inline constexpr int FFD105 = 2;
inline constexpr int FFD11 = 3;
inline constexpr int FFD12 = 4;

// Everything a registration or re-registration needs, collected by the wizard's pages. NotChosen (255) in
// the byte fields, in ReasonCode and in FFD means "not chosen yet".
struct TRegParams
{
    bool FirstTime = false;
    bool OFDEnabled = false;
    bool NewFN = false;
    QString INN;
    QString RNM;
    QString User;
    QString Cashier;
    QString Address;
    quint8 TaxSystem = 0;   // bit 0 ОСН .. bit 5 ПСН
    quint8 Agent = 0;       // agent signs, bits 0..6
    quint8 WorkMode = 0;    // bit 2: automatic mode
    quint8 WorkModeEx = 0;
    QString AutomatNumber;
    int ReasonCode = 0;     // 1..4
    int FFD = 0;            // format version code: 2 for 1.05, 4 for 1.2
    QString TaxOfficeURL;
    QString SenderEmail;
    QString PayPlace;
    QString OFDName;
    QString OFDUrl;
    QString OFDINN;
    QString OFDServer;
    int OFDPort = 0;
    QString CashierINN;
    QString ZeltFactoryCode;
    int DocType = 0;        // 1 after a registration, 2 after a re-registration
    bool PrinterInAutomat = false;
    QString FNSerial;
    QString KKTSerial;
    QDateTime DateTime;
    int DocNumber = 0;
    QString FiscalSign;
    QString VersionKKT;
    bool LotterySign = false;
    bool GameSign = false;
    bool ExciseSign = false;
    bool DeliveryTradeSign = false;
    bool PayTerminalSign = false;
    quint32 ReasonCodesEx = 0;  // bits 0..21 and 31
    QString ServerKM;
    int PortKM = 0;
};

// The tax service's web site: the preset of the pages that ask for it and the client firm's report line.
inline const QString TaxServiceSite = QStringLiteral("www.nalog.gov.ru");

// The bit of WorkMode that is the automatic mode.
constexpr int WorkModeAutomat = 2;

// The registration report of the controller's RegParams; `full` adds the title and document rows.
void WriteRegReport(TSlip &slip, bool full);
// The heading and one line per set reason bit (0..21 and 31).
void WriteReasonCodesEx(TSlip &slip, quint32 value);
