/*
 * Renders one exchange as hex text. Of puts command, password and data into a request frame and,
 * if the register answered, command, result code and data into an answer frame. OfRaw frames the
 * given bytes unchanged.
 */
#include "ExchangeTrace.h"

#include "BinUtils.h"

namespace {

constexpr char Stx = 0x02;

QByteArray Frame(const QByteArray &body)
{
    QByteArray frame;
    frame.append(Stx);
    frame.append(char(body.size()));
    frame.append(body);
    // The check byte is the length XORed with every body byte: for a body of 01 02 it is 02^01^02
    // = 01.
    quint8 check = quint8(body.size());
    for (char byte : body)
        check ^= quint8(byte);
    frame.append(char(check));
    return frame;
}

} // namespace

TExchangeTrace TExchangeTrace::Of(const QByteArray &command, quint32 password, const QByteArray &request, int resultCode,
                                  const QByteArray &answer)
{
    QByteArray body = command;
    // The password goes low byte first.
    for (int shift = 0; shift < 32; shift += 8)
        body.append(char((password >> shift) & 0xFF));
    body.append(request);
    TExchangeTrace trace;
    trace.Input = BytesToHex(Frame(body));
    // A negative code is the link's own failure: the register never answered.
    if (resultCode >= 0)
        trace.Output = BytesToHex(Frame(command + char(resultCode & 0xFF) + answer));
    return trace;
}

TExchangeTrace TExchangeTrace::OfRaw(const QByteArray &request, const QByteArray &answer)
{
    return {BytesToHex(Frame(request)), BytesToHex(Frame(answer))};
}
