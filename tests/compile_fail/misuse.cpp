// Misuses of the binding that must not compile. Each case builds as written (so the rest of the
// file is sound) and again with MISUSE defined, which must fail.
#include "MorvexLib_TLB.h"

void Use(TTarvin &driver)
{
#if defined(CASE_ReadOnlyWrite)
    const int code = driver.ResultCode;
    (void)code;
#ifdef MISUSE
    driver.ResultCode = 5;
#endif
#elif defined(CASE_UnusedProperty)
    driver.Password = 1;
#ifdef MISUSE
    driver.TimeStr = QStringLiteral("12:00");  // listed as unused: it has no accessor
#endif
#elif defined(CASE_MethodIsNoSetter)
    driver.Date = TDateTime{};
    driver.SetDate();
#ifdef MISUSE
    driver.SetDate(TDateTime{});
#endif
#elif defined(CASE_WrongKind)
    driver.StringForPrinting = QStringLiteral("text");
#ifdef MISUSE
    driver.Summ1 = QStringLiteral("text");
#endif
#else
#error "no case"
#endif
}
