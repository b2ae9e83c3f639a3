#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

struct TRegParams;

// The client firm's files: its registration-parameter file the wizard reads, and the three reports it
// leaves the client. One attribute a line: the name, ":", a blank and the value.

// What the register-parameter file tells of the register and its storage.
struct TZeltKKTParamsRec
{
    QString FactoryCode;
    QString KKTSerial;
    QString KKTModel;
    QString FNSerial;
    QString FNModel;
    QString KKTModelNumber;
    QString AutomatNumber;
};

// What the archive-closing report tells.
struct TZeltCloseFNRec
{
    QString UserName;
    QString Address;
    QString PayPlace;
    QString INN;
    QString RNM;
    QString KKTSerial;
    int FFD = 0;
    int SessionNumber = 0;
    QString Cashier;
    QString CashierINN;
    QString FNSerial;
    QDateTime DateTime;
    int DocNumber = 0;
    QString FiscalSign;
};

// The client firm's sender of receipts: the page's preset and the report's fixed line.
inline const QString ZeltSenderEmail = QStringLiteral("receipts@zelt.example");
// The largest parameter file read: a real one is a few hundred bytes.
inline constexpr qint64 MaxZeltFileSize = 1024 * 1024;

// The attributes of a file's lines, looked up by name: a line holds the attribute when, both upper-cased,
// it begins with the name and ":". Indexed once, so a large file is not searched for every name.
class TZeltAttrs
{
public:
    explicit TZeltAttrs(const QStringList &lines);

    // The first such line's text after its ":", one leading blank removed. Raises
    // "Не найден атрибут файла: <name>" when no line holds it.
    QString Text(const QString &name) const;
    // True only for a trimmed "1".
    bool Bool(const QString &name) const;
    // The trimmed value as a strict decimal integer, a sign allowed before its digits; raises
    // "Некорректное значение атрибута файла"<name>": <value>" otherwise.
    int Int(const QString &name) const;
    // Int, a value outside min..max raising the same error.
    int Int(const QString &name, int min, int max) const;
    // The error of an attribute's value the wizard cannot take.
    [[noreturn]] static void RaiseBadValue(const QString &name, const QString &value);

private:
    QHash<QString, QString> FValues;
};

// One lookup in the lines, as TZeltAttrs does them.
QString GetZeltAttr(const QStringList &lines, const QString &name);
bool GetZeltAttrBool(const QStringList &lines, const QString &name);
int GetZeltAttrInt(const QStringList &lines, const QString &name);

// The tax-system byte with only bit `number` (0..5) set.
quint8 ZeltTaxSystemBit(int number);
QString ZeltBoolStr(bool value);
// The lowest tax system set among bits 0..5 as one digit; empty when none is.
QString ZeltTaxSystemText(quint8 taxSystem);

// Reads the registration-parameter file's attributes, in the file format's order, into `params`;
// fields read before a failing attribute keep their new values.
void LoadFromZeltLines(TRegParams &params, const QStringList &lines);
// The same from a file of at most MaxZeltFileSize bytes.
void LoadFromZeltFile(TRegParams &params, const QString &fileName);

void SaveKKTParamsFile(const TZeltKKTParamsRec &rec, const QString &fileName);
void SaveCloseReport(const TZeltCloseFNRec &rec, const QString &fileName);
void SaveZeltRegReport(const TRegParams &params, const QString &fileName);

// The lines the three reports hold.
QStringList KKTParamsLines(const TZeltKKTParamsRec &rec);
QStringList CloseReportLines(const TZeltCloseFNRec &rec);
QStringList ZeltRegReportLines(const TRegParams &params);

// "yyyyMMdd_KK_<factory code>_<serial>.txt": kind 4 the register parameters, 3 the archive closing, the
// recorded document type the registration report.
QString ZeltFileName(int kind, const QString &serial, const QDate &date, const QString &factoryCode);
