#include "Clock.h"

#include <QThread>
#include <chrono>
#include <ctime>

namespace {

// Set by tests before anything reads them; read from any thread afterwards.
TSleepFunction &SleepFunction()
{
    static TSleepFunction function;
    return function;
}

TTickFunction &TickFunction()
{
    static TTickFunction function;
    return function;
}

TNowFunction &NowFunction()
{
    static TNowFunction function;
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

qint64 GetTickCount()
{
    if (TickFunction())
        return TickFunction()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetTickFunction(TTickFunction tick)
{
    TickFunction() = std::move(tick);
}

QDateTime Now()
{
    return NowFunction() ? NowFunction()() : QDateTime::currentDateTime();
}

void SetNowFunction(TNowFunction now)
{
    NowFunction() = std::move(now);
}

void KeepTimeZone()
{
    // The C library compares TZ's text with the last one at each conversion and reads a file it names
    // only when the text changed; unset, it checks the default file itself each time. Qt takes this
    // value for the computer's own zone.
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}
