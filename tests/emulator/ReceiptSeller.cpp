// A program selling one-item receipts on the programs' register saved at the path it is given, until it
// is killed: the number of each document whose close the register confirmed, a line each, at once.
#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "ReceiptSale.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    TFakeMessageBoxes boxes;
    Emulator().UseFor(TEmulatorUse::Benchmarks);
    RegisterEmulatedTarvin();
    UseSavedRegister(QString::fromLocal8Bit(argv[1]));
    TTarvin driver;
    for (;;) {
        if (const int code = SellOneItem(driver)) {
            std::fprintf(stderr, "%d %s\n", code, qPrintable(driver.ResultCodeDescription()));
            return 1;
        }
        std::printf("%d\n", driver.DocumentNumber());
        std::fflush(stdout);
    }
}
