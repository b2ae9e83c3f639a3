#include "ControlParamsFixture.h"
#include "FuzzSupport.h"
#include "untUtil.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The store keeps the beginning of a longer text.
constexpr qsizetype StoredTextLength = 4096;

QVariantMap AsStored(QVariantMap values)
{
    for (QVariant &value : values)
        if (value.typeId() == QMetaType::QString)
            value = value.toString().left(StoredTextLength);
    return values;
}

QString Folder()
{
    static const QTemporaryDir dir;
    return dir.path();
}

// A file of its own for each input: the settings class caches files by name and time of change.
QString NextFile()
{
    static int number = 0;
    return Folder() + QStringLiteral("/Param%1.ini").arg(++number);
}

} // namespace

// A settings file as the user's disk may hold it. What cannot be read loads nothing; what loads shows
// in the controls as they take it, and is saved and loaded again the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    EnsureFuzzApplication();
    // Two windows made once and put back to their design for each input: making them is most of the cost.
    static const auto loaded = MakeFixture();
    static const auto reloaded = MakeFixture();
    static const QVariantMap design = Values(loaded.get());
    for (QWidget *form : {loaded.get(), reloaded.get()})
        for (auto it = design.cbegin(); it != design.cend(); ++it)
            Put(Control(form, it.key()), it.value());

    const QString path = NextFile();
    WriteInputFile(path, data, size);
    bool damaged = false;
    {
        QSettings settings(path, QSettings::IniFormat);
        damaged = settings.status() != QSettings::NoError;
        LoadControlParams(QStringLiteral("fmFixture"), loaded.get(), settings);
    }
    QFile::remove(path);
    if (damaged) {
        FUZZ_CHECK(Values(loaded.get()) == design);
        return 0;
    }

    const QString again = NextFile();
    {
        QSettings settings(again, QSettings::IniFormat);
        SaveControlParams(QStringLiteral("fmFixture"), loaded.get(), settings);
    }
    {
        QSettings settings(again, QSettings::IniFormat);
        LoadControlParams(QStringLiteral("fmFixture"), reloaded.get(), settings);
    }
    QFile::remove(again);
    FUZZ_CHECK(Values(reloaded.get()) == AsStored(Values(loaded.get())));
    return 0;
}
