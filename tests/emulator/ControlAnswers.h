#pragma once

#include "CallRecorder.h"
#include "Emulator.h"
#include "MorvexLib_TLB.h"

#include <QMap>
#include <QSet>
#include <QStringList>

// Every property of the control and its value, read without being recorded.
inline QMap<QString, QString> PropertyValues(TTarvin &driver)
{
    const bool recording = Emulator().Recorder().Enabled();
    Emulator().Recorder().SetEnabled(false);
    QMap<QString, QString> values;
    for (const TPropertyInfo &property : TarvinTable::Properties)
        values.insert(QString::fromLatin1(property.Name.data(), property.Name.size()),
                      driver.GetOleVariantProp(property.DispId).DebugText());
    Emulator().Recorder().SetEnabled(recording);
    return values;
}

// What the control answered since `before` was read: the properties that changed, but those every call
// sets (its result and the bytes it exchanged) and those the caller wrote since the recorder was cleared.
inline QStringList Answered(TTarvin &driver, const QMap<QString, QString> &before)
{
    QSet<QString> written{"ResultCode", "ResultCodeDescription", "ECRInput", "ECROutput"};
    for (const TCallRecorder::TRecord &record : Emulator().Recorder().Records())
        if (const TPropertyInfo *property = TarvinTable::FindProperty(record.Member);
            property && record.Kind == TCallRecorder::TKind::Write)
            written << QString::fromLatin1(property->Name.data(), property->Name.size());
    QStringList answered;
    const QMap<QString, QString> after = PropertyValues(driver);
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!written.contains(it.key()) && it.value() != before.value(it.key()))
            answered << QStringLiteral("%1 = %2").arg(it.key(), it.value());
    return answered;
}
