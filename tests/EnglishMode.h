#pragma once

#include "gnugettext.h"

#include <QCoreApplication>

// The programs' texts in English while the object lives, from the catalogues compiled beside the test
// program; Russian again after it, as every other test reads them.
class TEnglishMode
{
public:
    TEnglishMode() { InitTranslation(QStringLiteral("en"), CatalogueFolder()); }
    ~TEnglishMode() { InitTranslation(QStringLiteral("ru"), CatalogueFolder()); }
    TEnglishMode(const TEnglishMode &) = delete;
    TEnglishMode &operator=(const TEnglishMode &) = delete;

    static QString CatalogueFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/locale"); }
};
