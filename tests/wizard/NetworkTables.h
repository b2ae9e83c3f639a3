#pragma once

#include "Emulator.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QStringList>
#include <QTest>

// The register's network tables set straight in its memory, as a test needs them before a page reads
// them. "16.3=192.168.1.10": table 16 keeps an address as four one-byte fields from the one named; any
// other "table.field=value" is that field's own value.
inline void PresetTables(const QStringList &fields)
{
    const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
    QMutexLocker lock(&device->Lock());
    for (const QString &entry : fields) {
        const QString address = entry.section(u'=', 0, 0);
        const QString value = entry.section(u'=', 1);
        const int table = address.section(u'.', 0, 0).toInt();
        const int field = address.section(u'.', 1, 1).toInt();
        const QStringList octets = value.split(u'.');
        if (table == 16 && octets.size() == 4) {
            for (int i = 0; i < 4; ++i)
                QCOMPARE(device->Tables().Write(table, 1, field + i, OleVariant(octets[i].toInt())), 0);
        } else if (device->Tables().Table(table)->Fields.value(field - 1).IsString) {
            QCOMPARE(device->Tables().Write(table, 1, field, OleVariant(value)), 0);
        } else {
            QCOMPARE(device->Tables().Write(table, 1, field, OleVariant(value.toInt())), 0);
        }
    }
}

// A fresh emulated register behind the wizard's control, and the controller's network fields as the
// wizard starts with them. FreeGlobalDriver ends it.
inline void StartNetworkPages()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    CreateGlobalDriver();
    TController &c = Controller();
    c.NextPageClass = nullptr;
    c.IsRNDIS = false;
    c.IP.clear();
    c.TCPPort = 0;
}
