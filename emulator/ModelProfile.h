#pragma once

#include "OleTypes.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// What a register model is: its identity, the model parameters the driver reports for it, the
// structure of its device tables and the metrics of its printer fonts.

struct TFieldDef
{
    QString Name;
    bool IsString = false;  // the driver's FieldType: true for text, false for a number
    int Size = 1;           // bytes of a number, characters of a text
    qint64 Min = 0;
    qint64 Max = 0;
    OleVariant Default;     // the value of every row, unless a row's own is given
    QList<OleVariant> RowDefaults;  // row 1 first; rows past the list take `Default`
    bool Service = false;   // written only under the service password (ServiceAccess.h)
};

struct TTableDef
{
    int Number = 0;
    QString Name;
    int Rows = 1;
    QList<TFieldDef> Fields;  // field 1 first
};

struct TFontMetrics
{
    int PrintWidth = 0;  // dots
    int CharWidth = 0;
    int CharHeight = 0;
};

// The links a register exchanges with the computer over, by the code the driver's PortNumber gives them.
namespace Interface {
inline constexpr int Rs232 = 0;
inline constexpr int Bluetooth = 1;
inline constexpr int Usb = 2;
inline constexpr int WiFi = 3;
inline constexpr int TcpSocket = 128;
} // namespace Interface

// Where a model keeps its own network in its tables (RegisterNetwork.h): the Ethernet port, the links
// and the WiFi addresses. Zero: a model whose network is no setting of its tables.
struct TNetworkTables
{
    int Ethernet = 0;
    int Links = 0;
    int WiFi = 0;
};

struct TModelProfile
{
    QString Key;            // how tests and the property dialog name it
    QString Description;    // UDescription
    int Model = 0;          // UModel
    QHash<int, OleVariant> Params;  // model parameter number -> a boolean or an integer
    QList<TTableDef> Tables;
    QList<TFontMetrics> Fonts;      // font 1 first
    // The table whose row 1 holds what a registration takes beside its properties: the extended work
    // modes (field 21) and the reasons of a change (field 22). 0: a model without a fiscal storage.
    int ExtendedModesTable = 0;
    // Whether its storage firmware knows the request of its OSU support status.
    bool AnswersOSUStatus = true;
    // The links it has (Interface::), each with its own exchange settings (GetExchangeParam).
    QList<int> Interfaces;
    // The document attributes it prints (PrintAttribute): numbers 1 to this.
    int AttributeCount = 10;
    // Its operation registers: numbers 0 to this less one (GetOperationReg answers 51 past them).
    int OperationRegisterCount = 256;
    TNetworkTables Network;
    // Notifications of earlier marked sales a new register's storage holds (numbered from 1), so their
    // saving can be tried at once.
    int SeededNotifications = 0;
    // Its firmware's version as the long status reports it (ECRSoftVersion). The wizard takes one that
    // begins with "D", or "C.3", "C.4", "E.3", for firmware that knows format 1.2, and warns of any other.
    QString SoftVersion;
    // What ReadLoaderVersion answers; empty: a model whose loader tells no version.
    QString LoaderVersion;
    // What its fiscal storage's firmware calls itself (FNGetVersion); one made for format 1.2 says so
    // ("fn 1.2" or "fn_v_1_2").
    QString FNSoftVersion;
    // The newest format version its firmware makes documents of, as tag 1209 codes it (2 is 1.05, 4 is
    // 1.2): also what its settings choose at first.
    int FormatVersion = 4;
    // What the upgrade board answers of its firmware (raw FE EBh); empty: a model without the board.
    QString UpgradeBoardVersion;

    const TTableDef *Table(int number) const;
    // A model with a fiscal storage (model parameter 71); the older ones keep a fiscal memory.
    bool HasFiscalStorage() const;
    // A receipt presenter (model parameter 17).
    bool HasPresenter() const;
    const TFontMetrics *Font(int number) const;
    // Characters of a line in the font, at least one; 0 for a font it does not have.
    int LineWidth(int font) const;
    bool HasInterface(int code) const { return Interfaces.contains(code); }
    // Model parameter 31, what its receipts are: 0 a fiscal memory's, 1 a fiscal storage's, or
    // CorrectingReceipts, a storage's whose legacy stornos correct the receipt being made.
    int ReceiptKind() const;
    static constexpr int CorrectingReceipts = 3;
};

// The models the emulator offers, the default first. "fs-net" keeps its registration settings in
// tables 17, 18 and 24 (18, 19 and 24 at their own numbers) and its network in 16 (Ethernet), 20
// (exchange with the operator), 21 (links) and 22 (WiFi): every page of the bench and the wizard finds
// its tables there. "fs-new" keeps its registration settings in tables 10, 13 and 16 (model parameter
// 75 names 16, its automat's); "fs-old" in tables 17, 18 and 24, with its fiscal-storage tables at other
// numbers than 18 and 19 (model parameters 72, 73 and 75 tell which) and its exchange with the operator
// in 20; "fm" is an older model with a fiscal memory. Every model with a fiscal storage has the regional
// settings in table 17, the zone of the place of settlement among them. Each is made the first time it is
// asked for and kept for the whole run. The programs ask for one model by its key; the tests and
// benchmarks go through them all.
QList<std::reference_wrapper<const TModelProfile>> ModelProfiles();
// What a model parameter tells, as the driver describes it.
QString ModelParamDescription(int number);
// The model of that key; the default one for a key the emulator does not offer.
const TModelProfile &ModelProfile(const QString &key);
const TModelProfile &DefaultModelProfile();
// Whether the emulator offers a model of that key.
bool IsModelProfileKey(const QString &key);
// How the driver numbers the model as it connects (ModelIndex): its place among ModelProfiles() from
// 1, found by key; a model the emulator does not offer (a test's own) comes after them.
int ModelProfileIndex(const TModelProfile &profile);
