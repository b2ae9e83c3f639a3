#pragma once

#include "OleTypes.h"

#include <QStringList>

class TDriver;

// One document of the storage's list, as FNFindDocument answers it.
struct TDocumentRec
{
    quint32 DocNumber = 0;
    TDateTime DocDate;
    int DocType = 0;
    int CheckType = 0;          // a receipt's kind of settlement
    Currency DocSum;            // receipts and forms (strict ones and corrections) only
    int SessionNumber = 0;
    QString DocFS;
    bool HasOFDTicket = false;  // kept, not shown
};

// Finds the document by its number and reads what the list keeps of it; the storage's refusal is
// a silent abort (Check).
TDocumentRec ReadDocument(TDriver &driver, quint32 number);

// The list's "Тип": the document's kind, a receipt's kind of settlement, a shift report's shift.
QString FNDocumentTypeToStr(const TDocumentRec &doc);
// The texts of the list's columns: "№", "Дата", "Тип", "Сумма", "ФП".
QStringList DocumentColumns(const TDocumentRec &doc);
