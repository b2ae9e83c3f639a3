#include "FuzzSupport.h"

#include <QApplication>
#include <QFile>

void WriteInputFile(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
}

void EnsureFuzzApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Still reachable at exit through the instance pointer, so the leak check leaves it alone.
    new QApplication(argc, argv);
}

// The font library's set-up keeps a little memory no pointer reaches; Qt lets it go only when the
// application closes, which a fuzzing run never does.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so.1\n";
}
