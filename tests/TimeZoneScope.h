#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// The computer's time zone as the C library and Qt take it: TZ's text, or unset (null).
inline void SetTimeZone(const QByteArray &zone)
{
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

// A test's own zone for its scope, the one before given back after it: what depends on the zone is
// tested in zones on both sides of UTC, whatever the machine is set to.
class TTimeZoneScope
{
public:
    explicit TTimeZoneScope(const QByteArray &zone)
        : FWasSet(qEnvironmentVariableIsSet("TZ")), FZone(qgetenv("TZ"))
    {
        SetTimeZone(zone);
    }
    ~TTimeZoneScope() { SetTimeZone(FWasSet ? FZone : QByteArray()); }
    TTimeZoneScope(const TTimeZoneScope &) = delete;
    TTimeZoneScope &operator=(const TTimeZoneScope &) = delete;

private:
    bool FWasSet;
    QByteArray FZone;
};
