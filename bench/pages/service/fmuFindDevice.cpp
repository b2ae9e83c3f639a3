/*
 * A report page whose one button asks the driver to find a register and writes in the memo either
 * that none was found or the port and speed it was found on.
 */
#include "fmuFindDevice.h"

#include "ComPort.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

TfmFindDevice::TfmFindDevice(QWidget *parent) : TReportPage({24, 24}, "Memo", parent)
{
    using P = TfmFindDevice;
    Panel().Buttons<P>(this, {{"btnRead", "Поиск", "FindDevice", &P::btnReadClick}});
}

void TfmFindDevice::btnReadClick()
{
    Report([](TMemoLines &lines) {
        TDriver &d = Driver();
        if (d.FindDevice() != 0) {
            lines.Add(GetRes("Устройство не найдено."));
            return;
        }
        lines.Add(GetRes("Устройство найдено."));
        // The translated pattern keeps its two "%d", filled in order.
        QString text = GetRes("Порт: COM%d, Скорость: %d");
        // Each value fills the first "%d" still left, port number first; a translation with fewer
        // "%d" drops the rest.
        for (const int value : {d.ComNumber(), IntToBaudRate(d.BaudRate())})
            if (const qsizetype at = text.indexOf(QLatin1String("%d")); at >= 0)
                text.replace(at, 2, QString::number(value));
        lines.Add(text);
    });
}
