#include "gnugettext.h"

#include "untVInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <clocale>
#include <cstdlib>
#include <libintl.h>
#include <locale.h>

// glibc's translation cache counter: a new LANGUAGE alone does not invalidate cached translations
// (textdomain() happens to bump it as well; not relied on).
extern int _nl_msg_cat_cntr;

namespace {

constexpr const char *TextDomain = "default";

// glibc ignores LANGUAGE while the messages locale is "C", and the user's locale may not be
// installed; C.UTF-8 always is. It is made current only around a lookup, for the calling thread,
// so the process locale stays as the user (and QApplication) set it.
locale_t MessagesLocale = nullptr;

// "en_US.UTF-8@euro" -> "en_US", "EN" -> "en": the form of the catalogue folders.
QByteArray CatalogueLanguage(const QString &language)
{
    QString name = language.section(u'.', 0, 0).section(u'@', 0, 0).trimmed();
    const qsizetype separator = name.indexOf(u'_');
    if (separator < 0)
        return name.toLower().toUtf8();
    return (name.left(separator).toLower() + u'_' + name.mid(separator + 1).toUpper()).toUtf8();
}

} // namespace

QString UserLanguage()
{
    const QString language = qEnvironmentVariable("LANG");
    return language.isEmpty() ? QLocale::system().name() : language;
}

void InitTranslation()
{
    InitTranslation(UserLanguage(), QFileInfo(GetModuleFileName()).absolutePath() + QStringLiteral("/locale"));
}

void InitTranslation(const QString &language, const QString &localeDir)
{
    if (!MessagesLocale)
        MessagesLocale = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (!MessagesLocale)
        MessagesLocale = LC_GLOBAL_LOCALE;  // a glibc without C.UTF-8: translates unless the locale is "C"
    setenv("LANGUAGE", CatalogueLanguage(language).constData(), 1);
    textdomain(TextDomain);
    bindtextdomain(TextDomain, QFile::encodeName(QDir::toNativeSeparators(localeDir)).constData());
    bind_textdomain_codeset(TextDomain, "UTF-8");
    ++_nl_msg_cat_cntr;
}

QString GetRes(TResText resText)
{
    const char *msgid = resText.Msgid();
    // An empty msgid would fetch the catalogue's header.
    if (!msgid || !*msgid)
        return QString();
    if (!MessagesLocale)
        return QString::fromUtf8(msgid);
    const locale_t previous = uselocale(MessagesLocale);
    const char *text = dgettext(TextDomain, msgid);
    uselocale(previous);
    return QString::fromUtf8(text);
}
