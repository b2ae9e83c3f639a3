#pragma once

#include <QString>
#include <functional>
#include <memory>

class IDispatchControl;

// Stand-in for the component object library's class registry: a control class is created by its
// class id through the factory registered for it. The emulated register registers itself here; a
// real control's adapter would register under the same id and no caller would change.
namespace ComClassRegistry {

// A factory raises EOleError when the object cannot be created.
using TFactory = std::function<std::shared_ptr<IDispatchControl>()>;

void RegisterClass(const QString &classId, TFactory factory);
void UnregisterClass(const QString &classId);

// Creates an object of the class; raises EOleError when no class of that id is registered.
std::shared_ptr<IDispatchControl> CreateOleObject(const QString &classId);

} // namespace ComClassRegistry
