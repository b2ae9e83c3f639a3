#pragma once

#include "Emulator.h"
#include "MorvexLib_TLB.h"

// A register already registered with the tax service, for tests of what happens after that.
inline void MakeRegisterFiscal(TEmulatedRegister &device)
{
    TRegisterState &state = device.State();
    state.FNLifeState = TRegisterState::LifeFiscal;
    state.INN = QStringLiteral("7700000000");
    state.RegistrationNumber = QStringLiteral("0000000001045587");
    state.TaxType = 1;
    state.Registrations = 1;
}

// A document in the storage's archive, numbered after the last one: for documents the emulated register
// does not make itself (a kind it does not know, a shift of an earlier day).
inline void ArchiveDocument(TEmulatedRegister &device, TArchivedDocument document)
{
    QMutexLocker lock(&device.Lock());
    TRegisterState &state = device.State();
    document.Number = state.LastDocumentNumber() + 1;
    state.Archive.append(document);
}

// A receipt opened by its first item, a service of 100 at the first tax rate: FNOperation's result.
inline int OpenReceiptWithItem()
{
    TTarvin driver;
    driver.CheckType = 1;
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Tax1 = 1;
    driver.StringForPrinting = QStringLiteral("Услуга");
    return driver.FNOperation();
}

// The first item (1059) of the document the register closed last, from its quantity on: name and price
// left out.
inline QString FirstItemMembers()
{
    for (const TFiscalTag &tag : Emulator().DefaultRegister()->LastDocument().Tags()) {
        if (tag.Number != 1059)
            continue;
        QStringList members;
        for (const TFiscalTag &member : tag.Members.mid(2))
            members << member.Text();
        return members.join(u',');
    }
    return {};
}
