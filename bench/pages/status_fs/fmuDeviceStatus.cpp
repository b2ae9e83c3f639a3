/*
 * Page that queries the cash register through the driver and writes the answers into a memo. Each
 * query handler runs inside Report: it calls one or more driver methods, passes each return code
 * to Check, and hands what the driver then holds to a formatting helper. The constructor builds
 * the button panel from entries of object name, caption, a driver method name (empty for some) and
 * handler. The reset button needs no handler of its own because it goes straight to ResetECR
 * through CallOnly.
 */
#include "fmuDeviceStatus.h"

#include "DeviceStatusReport.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"
#include "untUtil.h"

TfmDeviceStatus::TfmDeviceStatus(QWidget *parent) : TReportPage({26, 33}, "Memo", parent)
{
    using P = TfmDeviceStatus;
    Panel().Buttons<P>(this, {
        {"btnEcrStatus", "Длинный запрос", "GetECRStatus", &P::btnEcrStatusClick},
        {"btnShortEcrStatus", "Краткий запрос", "GetShortECRStatus", &P::btnShortEcrStatusClick},
        {"btnDeviceMetrics", "Параметры устройства", "GetDeviceMetrics", &P::btnDeviceMetricsClick},
        {"btnGetModelParams", "Параметры модели", "", &P::btnGetModelParamsClick},
        {"btnErrorList", "Описания ошибок", "", &P::btnErrorListClick},
        {"btnDriverVersion", "Версия драйвера", "", &P::btnDriverVersionClick},
        {"btnResetPrinter", "Сбросить состояние", "ResetECR", CallOnly(&TTarvin::ResetECR)},
        {"btnTables", "Таблицы...", "ShowTablesDlg", &P::btnTablesClick},
        {"btnSerial", "Заводской номер", "ReadSerialNumber", &P::btnSerialClick},
    });
}

void TfmDeviceStatus::btnEcrStatusClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        Check(d.GetECRStatus());
        // The long status is formatted together with what ReadLongStatusCaps reads from the same
        // driver; the short status below does the same with ReadShortStatusCaps.
        AddECRStatus(lines, d, ReadLongStatusCaps(d));
    });
}

void TfmDeviceStatus::btnShortEcrStatusClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        Check(d.GetShortECRStatus());
        AddShortECRStatus(lines, d, ReadShortStatusCaps(d));
    });
}

void TfmDeviceStatus::btnDeviceMetricsClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        Check(d.GetDeviceMetrics());
        AddDeviceMetrics(lines, d);
    });
}

void TfmDeviceStatus::btnGetModelParamsClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        // GetDeviceMetrics runs before ModelParamCount is read, and a failing call ends the
        // handler here through Check.
        Check(d.GetDeviceMetrics());
        AddModelParamsHeader(lines);
        const int count = d.ModelParamCount;
        for (int index = 0; index < count; ++index) {
            // Each parameter is selected by setting ModelParamIndex before ReadModelParam. Indices
            // run from 0 to count - 1, so a count of 0 leaves only the header.
            d.ModelParamIndex = index;
            Check(d.ReadModelParam());
            const int number = d.ModelParamNumber;
            const QString description = d.ModelParamDescription;
            AddModelParam(lines, number, description, d.ModelParamValue);
        }
    });
}

void TfmDeviceStatus::btnErrorListClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        Check(d.GetDeviceMetrics());
        AddErrorListHeader(lines);
        // Codes are asked from 0 to 255 in order. The first non-zero return from
        // ReadErrorDescription ends the list without an error: if code 5 fails, only codes 0 to 4
        // are listed.
        for (int code = 0; code <= 255; ++code) {
            d.ErrorCode = code;
            if (d.ReadErrorDescription() != 0)
                break;
            AddErrorDescription(lines, code, d.ErrorDescription);
        }
    });
}

void TfmDeviceStatus::btnDriverVersionClick()
{
    Report([&](TMemoLines &lines) { AddDriverVersion(lines, Driver()); });
}

void TfmDeviceStatus::btnTablesClick()
{
    RunAction(this, [&] {
        auto &d = Driver();
        // The tables dialog gets the page window's native handle, cast to 32 bits, as its parent.
        d.ParentWnd = qint32(window()->winId());
        d.ShowTablesDlg();
    });
}

void TfmDeviceStatus::btnSerialClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        // A failed read still shows what the driver holds.
        d.ReadSerialNumber();
        lines.AddLine(GetRes("Заводской номер"), GetSerialNumber(d.SerialNumber));
    });
}
