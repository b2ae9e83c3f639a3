#pragma once

#include <QObject>
#include <functional>
#include <memory>

// The QtTest classes of one test executable. Each registers itself; the executable runs the class
// named by its first argument (CTest runs each class as a test of its own), or all of them.
namespace TestRegistry {

using TFactory = std::function<std::unique_ptr<QObject>()>;

bool Add(const char *className, TFactory factory);
int Run(int argc, char *argv[]);

} // namespace TestRegistry

#define REGISTER_TEST(Class) \
    static const bool Class##Registered = TestRegistry::Add(#Class, [] { return std::make_unique<Class>(); });
