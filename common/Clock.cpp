#include "Clock.h"

#include <QThread>

namespace {

TSleepFunction &SleepFunction()
{
    static TSleepFunction function;
    return function;
}

} // namespace

void Sleep(int milliseconds)
{
    if (SleepFunction())
        SleepFunction()(milliseconds);
    else
        QThread::msleep(milliseconds);
}

void SetSleepFunction(TSleepFunction sleep)
{
    SleepFunction() = std::move(sleep);
}
