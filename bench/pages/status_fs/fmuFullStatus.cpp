/*
 * Shows the register's full status report in the memo. "Получить" runs LoopReport, which calls
 * AddFullStatus with the driver step by step, and "Сохранить" writes the memo to a text file.
 */
#include "fmuFullStatus.h"

#include "FullStatusReport.h"
#include "bench/core/untDriver.h"

#include <QPushButton>
#include <QStyle>

TfmFullStatus::TfmFullStatus(QWidget *parent) : TReportPage(FullStatusWidths, "Memo", parent)
{
    using P = TfmFullStatus;
    Panel().Buttons<P>(this, {
        {"btnFullEcrStatus", "Получить", "", &P::btnFullEcrStatusClick},
        {"btnInterrupt", "Прервать", "", nullptr},
        {"btnSaveToFile", "Сохранить", "",
         SaveMemo({{}, {}, {QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("Все файлы (*.*)")}})},
    });
    // The interrupt button has no handler of its own; its pointer is kept for LoopReport.
    btnInterrupt = findChild<QPushButton *>(QStringLiteral("btnInterrupt"));
    findChild<QPushButton *>(QStringLiteral("btnSaveToFile"))->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
}

void TfmFullStatus::btnFullEcrStatusClick()
{
    LoopReport(btnInterrupt, [](TMemoLines &lines, const TReportStep &step) { AddFullStatus(lines, Driver(), step); });
}
