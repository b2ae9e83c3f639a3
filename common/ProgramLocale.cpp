#include "ProgramLocale.h"

#include "gnugettext.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// The languages locale/ has a catalogue for; "C.UTF-8", "de_DE" and the rest see the originals.
constexpr QLocale::Language TranslatedLanguages[] = {QLocale::English};

QPointer<QTranslator> QtCatalogue;

QLocale ProgramLocale(const QString &language)
{
    const QLocale asked(language);
    for (QLocale::Language translated : TranslatedLanguages) {
        if (asked.language() == translated)
            return asked;
    }
    return QLocale(QLocale::Russian, QLocale::Russia);
}

} // namespace

void InitProgramLocale()
{
    const QLocale locale = ProgramLocale(UserLanguage());
    QLocale::setDefault(locale);
    delete QtCatalogue.data();
    auto *catalogue = new QTranslator(QCoreApplication::instance());
    // Without Qt's catalogue its dialogs stay English: nothing to tell the user about.
    if (catalogue->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(catalogue);
        QtCatalogue = catalogue;
    } else {
        delete catalogue;
    }
}
