/*
 * Reads the bench language from an INI file once and caches it for the process; SetLanguage writes
 * the file without touching the cache, and ResetLanguageCache empties it so the next GetLanguage
 * reads the file again.
 */
#include "LangUtils.h"

#include "DriverTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <optional>

namespace {

const QString LanguageKey = QStringLiteral("Locale/Lang");
const QString DefaultLanguage = QStringLiteral("RU");

// A function-local static: empty until the first GetLanguage, then shared by every later call.
std::optional<QString> &CachedLanguage()
{
    static std::optional<QString> language;
    return language;
}

QString ReadLanguage()
{
    const QString fileName = GetLanguageParamsFileName();
    if (!QFileInfo::exists(fileName))
        return DefaultLanguage;
    const QString language = QSettings(fileName, QSettings::IniFormat).value(LanguageKey, DefaultLanguage).toString();
    // Only an exact RU or EN passes; "en" or "DE" fall back to RU.
    return language == QLatin1String("RU") || language == QLatin1String("EN") ? language : DefaultLanguage;
}

} // namespace

QString GetLanguageParamsFileName()
{
    return GetUserKovrantPath() + QDir::separator() + QStringLiteral("locale.ini");
}

QString GetLanguage()
{
    std::optional<QString> &cached = CachedLanguage();
    if (!cached)
        cached = ReadLanguage();
    return *cached;
}

void SetLanguage(const QString &value)
{
    QSettings settings(GetLanguageParamsFileName(), QSettings::IniFormat);
    settings.setValue(LanguageKey, value);
}

void ResetLanguageCache()
{
    CachedLanguage().reset();
}
