#pragma once

#include <QByteArray>
#include <QString>

class QLineEdit;
class QWidget;

// The data of a 2D barcode read from a file, a byte a character, and the status edit that tells of it.
class TBarcodeDataFile
{
public:
    // The longest data a symbol's length (BarcodeDataLength) can name.
    static constexpr qint64 MaxSize = 65535;

    explicit TBarcodeDataFile(QLineEdit *status);

    // Asks for a file in the program's folder; nothing happens when the user cancels.
    void Open(QWidget *page);
    // A file longer than MaxSize is refused before it is read: its length could not be sent whole, and the
    // register would print less than it was given. A refused or unreadable file raises an error naming it
    // and leaves the data and the status as they were.
    void Load(const QString &fileName);

    const QByteArray &Data() const { return FData; }

private:
    QLineEdit *FStatus;
    QByteArray FData;
};
