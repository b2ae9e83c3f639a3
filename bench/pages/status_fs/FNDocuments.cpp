/*
 * Reads one document of the fiscal storage through the driver and turns the record into the list's
 * texts. ReadDocument sets the number, asks FNFindDocument, then reads the found document's
 * properties. The text functions look codes up in the two tables, falling back to a given text.
 */
#include "FNDocuments.h"

#include "MemoText.h"
#include "bench/core/untDriver.h"

#include <QDateTime>
#include <span>

namespace {

struct TTypeText
{
    int Type;
    const char *Text;
};

constexpr TTypeText DocumentTypeTexts[] = {
    {1, "регистрация ФН"}, {2, "откр. смены"}, {3, "чек"}, {4, "БСО"}, {5, "закр. смены"}, {6, "закр. фн"},
    {7, "подтв. оператора"}, {11, "изм. парам. регистрации"}, {21, "отч. о тек. сост. расч."},
    {31, "чек корр."}, {41, "БСО корр."},
};

// A receipt's kind of settlement, appended to its type.
constexpr TTypeText CheckTypes[] = {
    {1, " прихода"}, {2, " возвр. прихода"}, {3, " расхода"}, {4, " возвр. расхода"},
};

// The first matching row wins; a code absent from the table gives `other`.
QString TextOf(std::span<const TTypeText> table, int code, const char *other)
{
    for (const TTypeText &row : table)
        if (row.Type == code)
            return QString::fromUtf8(row.Text);
    return QString::fromUtf8(other);
}

// Receipts and forms carry a sum and a kind of settlement.
bool IsReceipt(int type)
{
    return type == 3 || type == 4 || type == 31 || type == 41;
}

bool IsShiftReport(int type)
{
    return type == 2 || type == 5;
}

} // namespace

TDocumentRec ReadDocument(TDriver &driver, quint32 number)
{
    // FNFindDocument looks up the number set here, so it has to be set first.
    driver.DocumentNumber = qint32(number);
    TDriver::Check(driver.FNFindDocument());
    TDocumentRec doc;
    doc.DocNumber = number;
    doc.DocDate = TDateTime{driver.Date().Value + driver.Time().Value};
    doc.DocType = driver.DocumentType();
    doc.CheckType = driver.OperationType();
    doc.SessionNumber = driver.SessionNumber();
    // Other documents keep the default zero sum; the list shows "-" for them.
    if (IsReceipt(doc.DocType))
        doc.DocSum = driver.Summ1();
    doc.DocFS = driver.FiscalSignAsString();
    doc.HasOFDTicket = driver.OFDTicketReceived();
    return doc;
}

QString FNDocumentTypeToStr(const TDocumentRec &doc)
{
    // Example: type 3 with check type 2 gives "чек возвр. прихода", type 5 in shift 12 gives
    // "закр. смены №12", and type 9 gives "неизв.".
    QString text = TextOf(DocumentTypeTexts, doc.DocType, "неизв.");
    if (IsReceipt(doc.DocType))
        text += TextOf(CheckTypes, doc.CheckType, "");
    if (IsShiftReport(doc.DocType))
        text += QStringLiteral(" №") + QString::number(doc.SessionNumber);
    return text;
}

QStringList DocumentColumns(const TDocumentRec &doc)
{
    return {
        QString::number(doc.DocNumber),
        doc.DocDate.Date().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ')
            + doc.DocDate.Time().toString(QStringLiteral("hh:mm:ss")),
        FNDocumentTypeToStr(doc),
        IsReceipt(doc.DocType) ? FixedStr2(doc.DocSum.ToDouble()) : QStringLiteral("-"),
        doc.DocFS,
    };
}
