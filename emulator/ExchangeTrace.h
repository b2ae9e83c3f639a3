#pragma once

#include <QByteArray>
#include <QString>

// The bytes of one exchange with the emulated register as the driver's ECRInput and ECROutput
// show them: a request frame (start byte, length, command, password, data, check byte) and its
// answer (start byte, length, command, error code, data, check byte), as hex text. The command is
// one byte or two (CommandCodes.h).
struct TExchangeTrace
{
    QString Input;
    QString Output;

    static TExchangeTrace Of(const QByteArray &command, quint32 password, const QByteArray &request, int resultCode,
                             const QByteArray &answer = {});
    // A raw exchange: the bytes framed as they are, no password added.
    static TExchangeTrace OfRaw(const QByteArray &request, const QByteArray &answer);
};
