#pragma once

#include "ModelProfile.h"

#include <QHash>
#include <QJsonArray>

// The register's device tables: their structure from its model, and the values written since.
class TDeviceTables
{
public:
    explicit TDeviceTables(const TModelProfile &profile) : FProfile(&profile) {}

    // Result codes as the register answers them: 0, NoSuchTable, or BadParameters for a row, a
    // field or a value out of range.
    static constexpr int NoSuchTable = 93;
    static constexpr int BadParameters = 51;

    const TTableDef *Table(int table) const { return FProfile->Table(table); }
    // The fiscal storage's table, which the model reports in its parameter 72 (0: it has none); its
    // first field shows the register's factory number.
    int StorageTable() const;
    int Field(int table, int field, const TFieldDef *&def) const;
    int Read(int table, int row, int field, OleVariant &value) const;
    int Write(int table, int row, int field, const OleVariant &value);
    // A value given as text: a text field's as it stands, a number's in decimal; BadParameters for a
    // number that is none or out of its field's bounds, or a text too long.
    int WriteText(int table, int row, int field, const QString &text);
    // The value a text stands for in the field, as WriteText takes it; 0 or BadParameters. A text's
    // length is Write's to check.
    static int ValueOfText(const TFieldDef &def, const QString &text, OleVariant &value);
    // A value as WriteText takes it: a number in unsigned decimal.
    static QString Text(const TFieldDef &def, const OleVariant &value);

    // Every field of every row of every table, in ascending order.
    struct TCell
    {
        int Table;
        int Row;
        int Field;
        const TFieldDef *Def;
        OleVariant Value;
    };
    QList<TCell> Cells() const;
    // Every field of every table back to the model's value.
    void Reset() { FValues.clear(); }
    // The same values written (the model's own are the same model's).
    bool operator==(const TDeviceTables &other) const { return FValues == other.FValues; }

    // The values that differ from the model's, a cell each, in the order of their tables, rows and fields.
    QJsonArray ToJson() const;
    // Takes the saved values as a write would; false with the reason for a cell the model has not,
    // or a value of the wrong kind or out of its field's range; the tables are then left as they were.
    bool FromJson(const QJsonValue &json, QString &problem);

private:
    static quint64 Key(int table, int row, int field);

    const TModelProfile *FProfile;
    QHash<quint64, OleVariant> FValues;  // only values that differ from the model's
};
