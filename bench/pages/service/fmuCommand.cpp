#include "fmuCommand.h"

#include "PageLoop.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int HexText = 1;
// The register's answer to "not supported".
constexpr int NotSupported = 55;
// Never sent while scanning: the code is the protocol's own.
constexpr int SkippedCode = 0x16;

// "%.2x": at least two upper-case hex digits; a negative value as its 32-bit two's complement.
QString Hex2(int value)
{
    return QStringLiteral("%1").arg(quint32(value), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TfmCommand::TfmCommand(QWidget *parent) : TReportPage({24, 24}, "memOut", parent)
{
    TControlColumn &panel = Panel();
    // An answer runs to tens of bytes in hex: the fields take two thirds of the page. The memo lists
    // command codes, a few characters a line, and reads in the third left.
    Memo()->setMinimumWidth(0);
    WidenPanel(2);
    // The short status request with the system administrator's password.
    edtTxData = panel.Edit({"edtTxData", "Команда, HEX:", "10 1E 00 00 00"});
    edtRxData = panel.TextField("edtRxData", "Ответ, HEX:");
    using P = TfmCommand;
    panel.Buttons<P>(this, {
        {"btnSend", "Передать", "ExchangeBytes", &P::btnSendClick},
        {"btnSupportedCommands", "Список неподдерживаемых команд", "ExchangeBytes", &P::btnSupportedCommandsClick},
    });
    edtURL = panel.Edit({"edtURL", "URL:"});
    panel.Buttons<P>(this, {{"TntBitBtn1", "Пинг", "Ping", &P::btnPingClick}});
    edtPingResult = panel.Edit({"edtPingResult", "Результат пинга:"});
    edtPingTime = panel.Edit({"edtPingTime", "Время пинга, мс:"});
    for (QLineEdit *result : {edtPingResult, edtPingTime})
        result->setReadOnly(true);
}

// The answer as the driver holds it, also after a failure.
void TfmCommand::btnSendClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.BinaryConversion = HexText;
        d.TransferBytes = edtTxData->text();
        d.ExchangeBytes();
        edtRxData->setText(d.TransferBytes());
    });
}

// Every command code alone, 16h excepted; a link error ends the scan.
void TfmCommand::btnSupportedCommandsClick()
{
    RunLoop(this, nullptr, [&](TPageLoop &loop) {
        QPlainTextEdit *memo = Memo();
        memo->setPlainText(GetRes("Неподдерживаемые команды"));
        TDriver &d = Driver();
        for (int code = 0; code <= 255; ++code) {
            if (code == SkippedCode)
                continue;
            d.BinaryConversion = HexText;
            d.TransferBytes = Hex2(code);
            const int result = d.ExchangeBytes();
            if (result == NotSupported)
                memo->appendPlainText(Hex2(code));
            if (result < 0) {
                memo->appendPlainText(QStringLiteral("Error: ") + Hex2(result));
                return;
            }
            if (!loop.Step())
                return;
        }
    });
}

// A failed ping leaves the two fields as they were.
void TfmCommand::btnPingClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.URL = edtURL->text();
        Check(d.Ping());
        edtPingResult->setText(QString::number(d.PingResult()));
        edtPingTime->setText(QString::number(d.PingTime()));
    });
}
