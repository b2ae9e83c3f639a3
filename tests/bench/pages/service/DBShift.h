#pragma once

#include "EmulatorFixtures.h"

// Shift 1 in the storage of the register a page harness made: its opening report (document 1), a
// receipt of income of 1234.5 (2) and one of expense of 20 a minute later (3).
inline void ArchiveDBShift()
{
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    const QDateTime at(QDate(2026, 5, 31), QTime(10, 15, 30));
    const auto archive = [&](int type, int checkType, Currency summ, int minute, quint32 sign) {
        TArchivedDocument document;
        document.Type = type;
        document.CheckType = checkType;
        document.Summ = summ;
        document.DateTime = at.addSecs(60 * minute);
        document.FiscalSign = sign;
        document.Session = type == 2 ? 1 : 0;
        ArchiveDocument(device, document);
    };
    archive(2, 0, {}, 0, 111);
    archive(3, 1, Currency::FromRaw(12345000), 0, 3000000001u);
    archive(3, 3, Currency::FromInt(20), 1, 222);
}
