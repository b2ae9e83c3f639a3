#pragma once

class QLineEdit;
class TControlColumn;
class TDriver;

// The fields both receipt-database pages name the database by: the fiscal storage's serial number and
// the database folder. Either may stay empty: the driver then reads the number from the connected
// register and takes the folder from its own setting.
class TDBSourceFields
{
public:
    explicit TDBSourceFields(TControlColumn &panel);

    // DBFilePath and SerialNumber from the fields, set before a handler's first driver call.
    void SetInputs(TDriver &driver) const;

private:
    QLineEdit *edtSerialNumber;
    QLineEdit *edtDBFilePath;
};
