/*
 * Collects the test classes that REGISTER_TEST adds during static initialisation and runs them
 * under one QApplication. Run fixes the time zone and picks the offscreen platform unless one is
 * set. It takes a leading class name off the arguments and runs either that class or every
 * registered class.
 */
#include "TestRegistry.h"

#include "Clock.h"

#include <QApplication>
#include <QTest>
#include <cstring>
#include <vector>

namespace {

struct TEntry
{
    const char *Name;
    TestRegistry::TFactory Factory;
};

std::vector<TEntry> &Entries()
{
    // A function-local static is built on first use, so registrations from other files' static
    // initialisers find it ready whatever their order.
    static std::vector<TEntry> entries;
    return entries;
}

} // namespace

bool TestRegistry::Add(const char *className, TFactory factory)
{
    Entries().push_back({className, std::move(factory)});
    return true;
}

int TestRegistry::Run(int argc, char *argv[])
{
    // Local times converted as the programs convert them.
    KeepTimeZone();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // A first argument not starting with '-' names the class. Example: "prog TFooTest -v2" runs
    // only TFooTest, with arguments "prog -v2".
    const char *only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    std::vector<char *> args{argv[0]};
    for (int i = only ? 2 : 1; i < argc; ++i)
        args.push_back(argv[i]);
    int failures = 0;
    bool found = false;
    for (const TEntry &entry : Entries()) {
        if (only && std::strcmp(only, entry.Name) != 0)
            continue;
        found = true;
        const std::unique_ptr<QObject> test = entry.Factory();
        // Each class gets its own object, destroyed after its run, and failures are summed across
        // classes.
        failures += QTest::qExec(test.get(), int(args.size()), args.data());
    }
    // An unknown class name fails the run instead of passing with nothing run.
    if (only && !found) {
        qCritical("No test class %s", only);
        return 1;
    }
    return failures;
}
