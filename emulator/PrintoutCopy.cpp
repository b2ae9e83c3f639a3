#include "PrintoutCopy.h"

#include "CodePage.h"
#include "EmulatedRegister.h"

TPrintoutCopy::TPrintoutCopy(std::shared_ptr<TEmulatedRegister> device, const TPrintoutCopySettings &settings,
                             QObject *parent)
    : QObject(parent), FDevice(std::move(device)), FSettings(settings), FMark(FDevice->Tape().PrintedCount())
{
    // Queued: printing threads append to the tape, and a receipt printed in one go goes out together.
    connect(&FDevice->Tape(), &TPaperTape::Changed, this, &TPrintoutCopy::Send, Qt::QueuedConnection);
}

void TPrintoutCopy::Send()
{
    const QList<TPaperLine> lines = FDevice->Tape().FollowTape(FMark);
    QList<QByteArray> texts;
    for (const TPaperLine &line : lines)
        if (line.Kind == TPaperLine::Printed)
            texts << Str1251To866(StringToAnsi(line.Text)) + QByteArrayLiteral("\r\n");
    if (texts.isEmpty())
        return;
    if (!FSettings.Tcp) {
        for (const QByteArray &text : texts)
            FUdp.writeDatagram(text, QHostAddress(QHostAddress::LocalHost), FSettings.Port);
        return;
    }
    if (FTcp.state() == QAbstractSocket::UnconnectedState) {
        // What a refused attempt still held is dropped with it.
        FTcp.abort();
        FTcp.connectToHost(QHostAddress(QHostAddress::LocalHost), FSettings.Port);
    }
    FTcp.write(texts.join());
}
