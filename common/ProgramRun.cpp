/*
 * Runs the event loop; with UntilShown a queued quit makes exec return once pending events are
 * handled.
 */
#include "ProgramRun.h"

#include <QCoreApplication>
#include <QTimer>

int RunMessageLoop(TProgramRun run)
{
    if (run == TProgramRun::UntilShown)
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return QCoreApplication::exec();
}
