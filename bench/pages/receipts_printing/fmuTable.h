#pragma once

#include "ReportPage.h"

class QLineEdit;
class QSpinBox;

// "Таблицы" of the group "Параметры устройства": the structure of a device table or field, one field
// read and written, and all tables initialised, edited in the driver's dialog, saved and loaded. No
// handler checks its result: a failure leaves the memo empty and shows in the info panel only.
class TfmTable : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmTable(QWidget *parent = nullptr);

    void btnGetTableStructClick();
    void btnGetFieldStructClick();
    void btnReadTableClick();
    void btnWriteTableClick();
    void btnInitTableClick();
    void btnShowTablesDlgClick();
    void btnExportTablesClick();
    void btnImportTablesClick();

private:
    void btnOpenFileClick();
    // TableNumber, FieldNumber and RowNumber from the spin edits.
    void SetFieldAddress();
    // Shows the field's value read or written as the field's type gives it.
    void ShowFieldValue();

    QSpinBox *seTableNumber;
    QSpinBox *seRowNumber;
    QSpinBox *seFieldNumber;
    QLineEdit *edtValue;
    QLineEdit *edtFileName;
};
