/*
 * Keeps the single notifier in a function-local static, built on the first call and shared by all
 * callers.
 */
#include "PageNotifier.h"

TPageNotifier &PageNotifier()
{
    static TPageNotifier notifier;
    return notifier;
}
