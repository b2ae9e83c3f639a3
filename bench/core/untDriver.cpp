#include "untDriver.h"

#include <memory>

namespace {

// Used on the main thread only: workers start after their page has touched the driver.
std::unique_ptr<TDriver> GDriver;

} // namespace

void TDriver::Check(int resultCode)
{
    if (resultCode != 0)
        throw EAbort();
}

TDriver &Driver()
{
    if (!GDriver) {
        try {
            GDriver = std::make_unique<TDriver>();
        } catch (Exception &e) {
            e.Message = QStringLiteral("Ошибка создания объекта драйвера: ") + e.Message;
            throw;
        }
    }
    return *GDriver;
}

bool DriverExists()
{
    return GDriver != nullptr;
}

void FreeDriver()
{
    GDriver.reset();
}
