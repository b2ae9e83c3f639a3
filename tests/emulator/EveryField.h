/*
 * Gives the emulator's tests a register whose lasting state differs from a new one's in every
 * field, and one JSON object to compare such states by. SetEveryField fills State() field by
 * field, then writes one table field through the device and requires that write to return 0. Whole
 * joins State().ToJson(), the archive's documents in EarlierVersion's JSON form, and the tables'
 * JSON, so two registers match only if all three agree.
 */
#pragma once

#include "EarlierVersionFiles.h"
#include "EmulatedRegister.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// Every field of the register's lasting state set, none as a fresh register has it.
inline void SetEveryField(TEmulatedRegister &device)
{
    TRegisterState &s = device.State();
    s.SerialNumber = QStringLiteral("0000000077");
    s.ClockOffsetMs = 123456;
    s.OperatorNumber = 29;
    s.ComNumber = 7;
    // Every interface gets the same baud rate and timeout, so none is left at its default.
    for (TExchangeParams &params : s.Interfaces) {
        params.BaudRate = 3;
        params.Timeout = 250;
    }
    s.SessionOpen = true;
    s.SessionNumber = 4;
    s.ReceiptNumber = 2;
    // The shift record's last member starts empty; only Hours[9][1] is filled in after.
    s.ShiftRecord = {5, 2, QDateTime(QDate(2026, 6, 1), QTime(8, 0)), {}};
    s.ShiftRecord.Hours[9][1] = {2, Currency{3500}};
    s.CashRegisters[241] = Currency{1500};
    s.OperationRegisters[148] = 3;
    // NonClearable[0..3] become 1000, 2000, 3000 and 4000, each slot a different value.
    for (int i = 0; i < 4; ++i)
        s.NonClearable[i] = Currency{1000 * (i + 1)};
    TPaperLine line;
    line.Text = QStringLiteral("СУТОЧНЫЙ ОТЧЕТ");
    line.Font = 2;
    s.ZReportBuffer = {{line}};
    s.DocumentCounter = 17;
    s.FNLifeState = TRegisterState::LifeFiscal;
    s.FNSerial = QStringLiteral("9999078900054321");
    s.FNExpiry = QDate(2029, 3, 1);
    s.Registrations = 2;
    s.INN = QStringLiteral("7700000000");
    s.RegistrationNumber = QStringLiteral("0000000001045587");
    s.TaxType = 3;
    s.WorkMode = 2;
    s.RegistrationReasonCode = 4;
    s.RegistrationDocument = 1;
    TRegistration registration;
    registration.INN = s.INN;
    registration.DocumentNumber = 1;
    registration.DateTime = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
    registration.FiscalSign = 4000000000u;
    s.RegistrationHistory = {registration};
    // Documents 1 to 3 are of types 1, 21 and 3. Only document 2 has a Count of 1 and a Since
    // time, and only document 3 has a CheckType of 2. Each time carries 250 ms, so a sub-second
    // part must survive too.
    for (int number = 1; number <= 3; ++number) {
        TArchivedDocument document;
        document.Number = number;
        document.Type = number == 1 ? 1 : number == 2 ? 21 : 3;
        document.DateTime = QDateTime(QDate(2026, 12, 1), QTime(9, number, 0, 250));
        document.Summ = Currency{10000 * number};
        document.FiscalSign = 4000000000u + number;
        document.CheckType = number == 3 ? 2 : 0;
        document.Tlv = QByteArray::fromHex("180402006162");
        document.Session = number;
        document.Count = number == 2 ? 1 : 0;
        document.Since = number == 2 ? QDateTime(QDate(2026, 11, 30), QTime(23, 59)) : QDateTime();
        s.Archive.append(document);
    }
    s.FirstUnsent = 1;
    s.Notifications = {TMarkingNotification{5, QDateTime(QDate(2026, 12, 1), QTime(9, 5)), QByteArray("\x01\x02\x03\x04\x05", 5)}};
    s.LastNotificationNumber = 6;
    s.OperatorLinkCut = true;
    TWare ware;
    ware.Price = Currency{25000};
    ware.Text = QStringLiteral("Хлеб");
    s.Wares.insert(12, ware);
    s.UserFont = QByteArray(300, '\x5a');
    s.PointPosition = false;
    s.SCPassword = 4321;
    // A text with what JSON escapes: a quote, a backslash, a tab and another control character.
    s.AuthKey = QStringLiteral("0011\"2233\\4455\t6677\u000188");
    s.FiscalMemory.TaxPassword = 555;
    device.ShowFactoryNumber();
    // Table 2, row 1, field 2 is set to a text through the device's tables.
    QCOMPARE(device.Tables().Write(2, 1, 2, OleVariant(QStringLiteral("Старший кассир"))), 0);
}

// The state with its archive and tables, whole: what a restart must give back.
inline QJsonObject Whole(TEmulatedRegister &device)
{
    const TRegisterState &state = device.State();
    QJsonObject json = state.ToJson();
    QJsonArray archive;
    for (const TArchivedDocument &document : state.Archive) {
        // Each document is in EarlierVersion's form, plus a "ticket" key that TicketReceived gives
        // for its number.
        QJsonObject kept = EarlierVersion::DocumentJson(document);
        kept.insert("ticket", state.TicketReceived(document.Number));
        archive.append(kept);
    }
    json.insert("archive", archive);
    json.insert("tables", device.Tables().ToJson());
    return json;
}
