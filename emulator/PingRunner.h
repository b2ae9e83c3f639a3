#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// What running a program came to: whether it ran to its end (else why not), its exit code and what
// it wrote, its standard output and error together.
struct TProcessOutcome
{
    bool Finished = false;
    QString Error;
    int ExitCode = 0;
    QByteArray Output;
};

// Runs `program` with `arguments` in the C locale, giving up after `timeoutMs`.
using TPingRunner = std::function<TProcessOutcome(const QString &program, const QStringList &arguments, int timeoutMs)>;

// The driver's Ping runs the system's ping through this seam.
TProcessOutcome RunPing(const QString &program, const QStringList &arguments, int timeoutMs);
// Installs a runner, so a test scripts ping's exit code and output; an empty one restores the system's.
void SetPingRunner(TPingRunner runner);
