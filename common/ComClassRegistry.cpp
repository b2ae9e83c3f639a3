/*
 * Keeps one map for the whole process from upper-cased class id to factory, guarded by one mutex,
 * so ids match without regard to case and registering an id again replaces its factory.
 */
#include "ComClassRegistry.h"

#include "Exceptions.h"
#include "OleTypes.h"
#include "gnugettext.h"

#include <QHash>
#include <QMutex>

namespace {

struct TRegistry
{
    QMutex Lock;
    QHash<QString, ComClassRegistry::TFactory> Factories;
};

TRegistry &Registry()
{
    static TRegistry registry;
    return registry;
}

} // namespace

void ComClassRegistry::RegisterClass(const QString &classId, TFactory factory)
{
    QMutexLocker lock(&Registry().Lock);
    Registry().Factories.insert(classId.toUpper(), std::move(factory));
}

void ComClassRegistry::UnregisterClass(const QString &classId)
{
    QMutexLocker lock(&Registry().Lock);
    Registry().Factories.remove(classId.toUpper());
}

std::shared_ptr<IDispatchControl> ComClassRegistry::CreateOleObject(const QString &classId)
{
    TFactory factory;
    {
        QMutexLocker lock(&Registry().Lock);
        factory = Registry().Factories.value(classId.toUpper());
    }
    if (!factory)
        throw EOleError(GetRes("Класс не зарегистрирован"), OleStatus::REGDB_E_CLASSNOTREG);
    // The factory is copied out and called after the lock is released, so it may itself register
    // or create classes.
    return factory();
}
