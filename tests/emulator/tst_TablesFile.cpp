/*
 * Exercises the driver's tables file from both ends. TablesFile::Write exports a TDeviceTables,
 * and TablesFile::Read parses a file into cells checked against a profile's tables. The Imported
 * helper applies the parsed cells with WriteText and exports again, so every result can be
 * compared as bytes with some export. The cases cover a round trip on every model profile, a
 * partial file in any order, the exact line-numbered message for each kind of bad file, and the
 * driver's ImportTables refusing a FIFO, a folder or an oversized file while leaving the
 * emulator's tables as they were.
 */
#include "Emulator.h"
#include "ModelProfile.h"
#include "MorvexLib_TLB.h"
#include "ResultCodes.h"
#include "TablesFile.h"
#include "TestRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The cells read applied as the driver applies them.
QByteArray Imported(const QByteArray &file, const TModelProfile &profile)
{
    // Fresh tables for the profile: the cells land on its defaults, so the result matches an
    // export of tables built the same way and then written to.
    TDeviceTables tables(profile);
    QList<TablesFile::TCell> cells;
    QString problem;
    // On a parse failure the problem text is returned in place of a file, so a failed QCOMPARE
    // prints the reason.
    if (!TablesFile::Read(file, tables, cells, problem))
        return problem.toUtf8();
    for (const TablesFile::TCell &cell : cells)
        if (tables.WriteText(cell.Table, cell.Row, cell.Field, cell.Text) != 0)
            return "refused";
    return TablesFile::Write(tables);
}

} // namespace

// The driver's file of device tables: what it writes, and what it takes back.
class TestTablesFile : public QObject
{
    Q_OBJECT

private slots:
    void anExportImportsToTheSameTablesOnEveryModel();
    void anySubsetInAnyOrder();
    void aBadFileIsRefusedByItsLine_data();
    void aBadFileIsRefusedByItsLine();
    void importRefusesWhatIsNoTablesFile_data();
    void importRefusesWhatIsNoTablesFile();
};

void TestTablesFile::anExportImportsToTheSameTablesOnEveryModel()
{
    for (const TModelProfile &profile : ModelProfiles()) {
        TDeviceTables tables(profile);
        // A double quote and a semicolon inside a text field exercise quoting of the separator and
        // of the quote character, in both Write and Read.
        QCOMPARE(tables.WriteText(4, 2, 1, QStringLiteral("Кавычка \" и ; внутри")), 0);
        QCOMPARE(tables.WriteText(2, 30, 1, QStringLiteral("99999999")), 0);
        const QByteArray exported = TablesFile::Write(tables);
        // The export, read back and re-exported, must come out byte for byte the same.
        QCOMPARE(Imported(exported, profile), exported);
        // Guards the round trip from passing trivially: the two writes above must show up in the
        // export.
        QVERIFY(exported != TablesFile::Write(TDeviceTables(profile)));
    }
}

void TestTablesFile::anySubsetInAnyOrder()
{
    // The file below gives two fields in the opposite order to table numbering, and gives 4;1;1
    // twice, first as "first" and then as "", which is why the expected tables hold an empty text
    // there.
    const TModelProfile &profile = DefaultModelProfile();
    TDeviceTables expected(profile);
    expected.WriteText(17, 1, 28, QStringLiteral("4294967295"));
    expected.WriteText(4, 1, 1, QString());
    // LF alone ends a line too, the last needs no end, and a field given twice takes its last value.
    QCOMPARE(Imported("table;row;field;value\n4;1;1;\"first\"\n17;1;28;4294967295\r\n4;1;1;\"\"", profile),
             TablesFile::Write(expected));
}

void TestTablesFile::aBadFileIsRefusedByItsLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");
    const QByteArray header = "table;row;field;value\r\n";
    const QString badValue = QStringLiteral("значение не подходит полю");
    QTest::newRow("empty") << QByteArray() << "Строка 1 файла таблиц: нет заголовка \"table;row;field;value\"";
    QTest::newRow("no header") << QByteArray("1;1;1;1\r\n") << "Строка 1 файла таблиц: нет заголовка \"table;row;field;value\"";
    QTest::newRow("a blank line") << header + "1;1;1;1\r\n\r\n1;1;2;0\r\n"
                                  << "Строка 3 файла таблиц: нужны номера таблицы, ряда и поля и значение через \";\"";
    // A minus sign fails the number format, before any field lookup, so it gets the format message
    // and not "no such field".
    QTest::newRow("a signed number") << header + "1;1;-1;1" << "Строка 2 файла таблиц: нужны номера таблицы, ряда и поля и значение через \";\"";
    QTest::newRow("no such table") << header + "300;1;1;1" << "Строка 2 файла таблиц: нет такого поля";
    QTest::newRow("no such row") << header + "1;2;1;1" << "Строка 2 файла таблиц: нет такого поля";
    // Table 1 field 1 is numeric: a quoted value is refused as not fitting the field, just as a
    // bare number is for table 4's text field.
    QTest::newRow("a text for a number") << header + "1;1;1;\"1\"" << "Строка 2 файла таблиц: " + badValue;
    QTest::newRow("a number for a text") << header + "4;1;1;1" << "Строка 2 файла таблиц: " + badValue;
    // 100 is refused for table 1 row 1 field 1 by the field's range, with the same message as a
    // wrong kind.
    QTest::newRow("out of bounds") << header + "1;1;1;100" << "Строка 2 файла таблиц: " + badValue;
    QTest::newRow("a lone inner quote") << header + "4;1;1;\"a\"b\"" << "Строка 2 файла таблиц: " + badValue;
    QTest::newRow("no closing quote") << header + "4;1;1;\"ab" << "Строка 2 файла таблиц: " + badValue;
    QTest::newRow("a text too long") << header + "4;1;1;\"" + QByteArray(49, 'x') + "\"" << "Строка 2 файла таблиц: " + badValue;
    // An encoding failure is reported for the whole file, with no line number.
    QTest::newRow("not UTF-8") << header + "4;1;1;\"\xFF\"" << "Файл таблиц не в кодировке UTF-8";
}

void TestTablesFile::aBadFileIsRefusedByItsLine()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    TDeviceTables tables(DefaultModelProfile());
    // The list starts with one cell, so the final size check proves a failed Read leaves the
    // caller's cells untouched.
    QList<TablesFile::TCell> cells{{1, 1, 1, QStringLiteral("kept")}};
    QString reason;
    QVERIFY(!TablesFile::Read(file, tables, cells, reason));
    QCOMPARE(reason, problem);
    QCOMPARE(cells.size(), 1);
}

void TestTablesFile::importRefusesWhatIsNoTablesFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a file of 16 MB and a byte") << "large";
}

// Refused by what it is, before a byte of it is read: a FIFO never waited on, a file of many
// megabytes never read whole, and no table written.
void TestTablesFile::importRefusesWhatIsNoTablesFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tables.txt"));
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 16 * 1024 * 1024 + 1 = 16777217 bytes, one past 16 MiB.
        QVERIFY(file.resize(16 * 1024 * 1024 + 1));  // sparse: costs the disk nothing
    }
    // The emulator is reset and the register registered before the snapshot, so `before` is the
    // default register's tables.
    Emulator().Reset();
    RegisterEmulatedTarvin();
    const QByteArray before = TablesFile::Write(Emulator().DefaultRegister()->Tables());
    TTarvin driver;
    driver.FileName = path;
    // All three kinds fail with FileReadFailed, and the description begins with the quoted path.
    QCOMPARE(driver.ImportTables(), ResultCode::FileReadFailed);
    QVERIFY2(driver.ResultCodeDescription().startsWith(QStringLiteral("Ошибка чтения файла \"") + path + QStringLiteral("\": ")),
             qPrintable(driver.ResultCodeDescription()));
    // The failed import wrote no table: the export is unchanged.
    QCOMPARE(TablesFile::Write(Emulator().DefaultRegister()->Tables()), before);
    Emulator().Reset();
}

REGISTER_TEST(TestTablesFile)

#include "tst_TablesFile.moc"
