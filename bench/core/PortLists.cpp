/*
 * Fixed lists for the serial settings: the baud-rate texts in the driver's index order, and the
 * COM port names filled into a combo box.
 */
#include "PortLists.h"

#include <QComboBox>

namespace {

constexpr int PortCount = 256;
constexpr const char *BaudRates[] = {"2400", "4800", "9600", "19200", "38400", "57600", "115200", "230400", "460800",
                                     "921600"};

} // namespace

std::span<const char *const> BaudRateTexts()
{
    return BaudRates;
}

void FillComNumbers(QComboBox *combo)
{
    combo->clear();
    for (int port = 1; port <= PortCount; ++port)
        combo->addItem(QStringLiteral("COM%1").arg(port), port);
}
