/*
 * Builds the registration number from three typed fields and shows it read-only; the factory
 * number can be fetched from the register first. GenerateRNM pads each field with Field, takes a
 * CRC-CCITT over them and appends it in decimal.
 */
#include "fmuRNM.h"

#include "BinUtils.h"
#include "CodePage.h"
#include "bench/core/untDriver.h"

#include <QLineEdit>

namespace {

// Padded with "0" on the left to `length` bytes; a longer field keeps its first `length`.
QByteArray Field(const QByteArray &text, int length)
{
    // For example, Field("123", 5) gives "00123" and Field("1234567", 5) gives "12345".
    return text.size() >= length ? text.left(length) : QByteArray(length - text.size(), '0') + text;
}

} // namespace

QString GenerateRNM(const QByteArray &number, const QByteArray &inn, const QByteArray &serial)
{
    const QByteArray ordinal = Field(number, 10);
    // The check value covers 42 bytes: 10 of the ordinal, 12 of the INN and 20 of the serial.
    const quint16 crc = CRCCITT16(ordinal + Field(inn, 12) + Field(serial, 20));
    // The 16-bit value is written in decimal, at most 5 digits, and padded to 6: 4660 becomes
    // "004660". The result is therefore always 16 characters.
    return QString::fromLatin1(ordinal + Field(QByteArray::number(crc), 6));
}

TfmRNM::TfmRNM(QWidget *parent) : TPage(parent), FLayout(this)
{
    TControlColumn &panel = FLayout.Panel();
    edtNumber = panel.Edit({"edtNumber", "Номер ККТ (макс. 10 симв.):", "", 10});
    edtINN = panel.Edit({"edtINN", "ИНН (макс. 12 симв.):", "", 12});
    edtSerial = panel.Edit({"edtSerial", "Зав. Номер ККТ (макс 20 симв.):", "", 20});
    for (QLineEdit *edit : {edtNumber, edtINN, edtSerial})
        AcceptNumberKeysOnly(edit);
    // Room for the longest number each field takes or shows: twenty digits, sixteen of a registration number.
    FitFieldTo(edtSerial, QString(20, QLatin1Char('0')));
    edtRNM = panel.Edit({"edtRNM", "РНМ:"});
    FitFieldTo(edtRNM, QString(16, QLatin1Char('0')));
    edtRNM->setReadOnly(true);
    // Being read-only, the field takes the window's background so it reads as output.
    QPalette palette = edtRNM->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edtRNM->setPalette(palette);
    using P = TfmRNM;
    panel.Buttons<P>(this, {
        {"btnOpenDrawer", "Сгенерировать РНМ", "", &P::btnOpenDrawerClick},
        {"btnGetSerial", "Запросить зав. номер", "ReadSerialNumber", &P::btnGetSerialClick},
    });
}

void TfmRNM::btnOpenDrawerClick()
{
    RunAction(this, [&] {
        edtRNM->setText(GenerateRNM(StringToAnsi(edtNumber->text()), StringToAnsi(edtINN->text()),
                                    StringToAnsi(edtSerial->text())));
        edtRNM->setCursorPosition(0);
    });
}

void TfmRNM::btnGetSerialClick()
{
    RunAction(this, [&] {
        auto &d = Driver();
        Check(d.ReadSerialNumber());
        edtSerial->setText(d.SerialNumber());
    });
}
