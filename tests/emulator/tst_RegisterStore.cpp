#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "EveryField.h"
#include "FakeMessageBoxes.h"
#include "FileSizeLimit.h"
#include "MorvexLib_TLB.h"
#include "ReceiptSale.h"
#include "RegisterSteps.h"
#include "TableFields.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Serial = QStringLiteral("0000000000012345");

// Runs `sql` on the store beside `file` through a connection of its own, as another program would.
void ChangeStore(const QString &file, const char *sql)
{
    TSqlite db;
    QString problem;
    QVERIFY2(db.Open(TRegisterStore::DatabasePath(file), true, problem), qPrintable(problem));
    QVERIFY2(db.Exec(sql, problem), qPrintable(problem));
}

// The indexes of the documents' table of the store beside `file` and the store's layout number, read
// as another program reads them.
QStringList DocumentIndexes(const QString &file)
{
    TSqlite db;
    QString problem;
    if (!db.Open(TRegisterStore::DatabasePath(file), false, problem))
        return {problem};
    QStringList found;
    TSqliteStatement &indexes =
        db.Statement("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'documents' ORDER BY name");
    while (indexes.Step())
        found << indexes.Text(0);
    TSqliteStatement &layout = db.Statement("PRAGMA user_version");
    if (layout.Step())
        found << QStringLiteral("layout %1").arg(layout.Int(0));
    return found;
}

// A change to the store beside a register's `file`.
using TStoreEdit = void (*)(const QString &file);

} // namespace

Q_DECLARE_METATYPE(TStoreEdit)

// The register's store: what it keeps comes back whole, it is written only when the register changes,
// and a store that is not what the register wrote is set aside whole.
class TestRegisterStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyFieldSurvivesARestart_data();
    void everyFieldSurvivesARestart();
    void aStartWritesNothingWhereNothingChanged();
    void aStoredDocumentsMovedDateIsKept();
    void damagedStoreIsSetAsideWhole_data();
    void damagedStoreIsSetAsideWhole();
    void damageMetReadingDocumentsIsSetAsideAtTheNextHold();
    void storeRemovedBetweenHoldsStartsAfresh();
    void earlierIndexIsReplacedAtAHoldWithRoomForIt();
};

void TestRegisterStore::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestRegisterStore::cleanup()
{
    Emulator().Reset();
    QCoreApplication::processEvents();
}

void TestRegisterStore::everyFieldSurvivesARestart_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("overKept");
    for (const TModelProfile &profile : ModelProfiles()) {
        QTest::addRow("%s, one commit", qPrintable(profile.Key)) << profile.Key << false;
        QTest::addRow("%s, changes over a kept state", qPrintable(profile.Key)) << profile.Key << true;
    }
}

// A state with every field set comes back whole after a restart, from a store made with it at once
// and from one that kept the fresh register first and then only what changed. What a program killed
// leaves holds it; its documents are read from the store when asked for.
void TestRegisterStore::everyFieldSurvivesARestart()
{
    QFETCH(QString, model);
    QFETCH(bool, overKept);
    const TModelProfile &profile = ModelProfile(model);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    TEmulatedRegister device(Serial, {}, profile);
    device.SetStatePath(file);
    const QJsonObject fresh = Whole(device);
    QCOMPARE(device.LinkOpened(), 0);
    QString problem;
    {
        QMutexLocker lock(&device.Lock());
        if (overKept)
            QVERIFY2(device.Save(&problem), qPrintable(problem));
        const auto before = device.Before();
        SetEveryField(device);
        QVERIFY2(overKept ? device.Keep(before, problem) : device.Save(&problem), qPrintable(problem));
    }
    const QJsonObject saved = Whole(device);
    for (auto it = saved.begin(); it != saved.end(); ++it)
        if (it.key() != "format" && it.key() != "model")
            QVERIFY2(it.value() != fresh.value(it.key()), qPrintable(it.key() + QStringLiteral(" is not set")));
    QTemporaryDir killed;
    CopyFiles(dir.path(), killed.path());
    device.LinkClosed();

    for (const QString &folder : {killed.path(), dir.path()}) {
        TEmulatedRegister restarted(Serial, {}, profile);
        QVERIFY2(restarted.Load(QDir(folder).filePath(QStringLiteral("register.json")), problem), qPrintable(problem));
        QCOMPARE(restarted.State().Archive.Added().size(), 0);
        QCOMPARE(Whole(restarted), saved);
    }
    QVERIFY(boxes.Errors.isEmpty());
}

// A program started on a fresh home folder writes nothing until the register changes.
void TestRegisterStore::aStartWritesNothingWhereNothingChanged()
{
    QTemporaryDir dir;
    TFakeMessageBoxes boxes;
    UseSavedRegister(dir.filePath(QStringLiteral("register.json")));
    TTarvin driver;
    Ok(driver.GetECRStatus());
    Ok(driver.Disconnect());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"register.json.lock"}));
    Ok(WriteTableValue(driver, 2, 5, 2, OleVariant(QStringLiteral("Анна"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("register.db"))));
}

// The date of a document already in the store, moved to the register's clock (the service command of
// the "fs-new" firmware), is what the next start reads.
void TestRegisterStore::aStoredDocumentsMovedDateIsKept()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TEmulatedRegister device(Serial, {}, ModelProfile(QStringLiteral("fs-new")));
    device.SetStatePath(file);
    device.State().Archive.append({1, 1, QDateTime(QDate(2027, 1, 1), QTime(9, 0)), {}, 7, 0, {}, 0, 0, {}});
    QVERIFY(device.Save());
    QString problem;
    QVERIFY2(device.Load(file, problem), qPrintable(problem));
    QCOMPARE(device.State().Archive.Added().size(), 0);
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 30, 15)); });
    QCOMPARE(device.LinkOpened(), 0);
    {
        QMutexLocker lock(&device.Lock());
        const auto before = device.Before();
        device.State().Archive.MoveDate(1, device.Now());
        QVERIFY2(device.Keep(before, problem), qPrintable(problem));
    }
    device.LinkClosed();
    SetNowFunction({});
    TEmulatedRegister restarted(Serial, {}, ModelProfile(QStringLiteral("fs-new")));
    QVERIFY2(restarted.Load(file, problem), qPrintable(problem));
    QCOMPARE(restarted.State().Archive.last().DateTime, QDateTime(QDate(2026, 6, 1), QTime(12, 30, 15)));
    QCOMPARE(restarted.State().Archive.last().FiscalSign, 7u);
}

void TestRegisterStore::damagedStoreIsSetAsideWhole_data()
{
    QTest::addColumn<TStoreEdit>("edit");
    QTest::addColumn<QStringList>("aside");
    QTest::newRow("not a database") << TStoreEdit([](const QString &file) {
        QByteArray garbage;
        QRandomGenerator random(56);
        for (int i = 0; i < 5000; ++i)
            garbage += char(random.bounded(256));
        WriteAll(TRegisterStore::DatabasePath(file), garbage);
    }) << QStringList{"register.db"};
    QTest::newRow("a value that is no JSON") << TStoreEdit([](const QString &file) {
        ChangeStore(file, "UPDATE state SET value = '[3' WHERE key = 'session'");
    }) << QStringList{"register.db"};
    QTest::newRow("more documents sent than archived") << TStoreEdit([](const QString &file) {
        ChangeStore(file, "UPDATE state SET value = '[99]' WHERE key = 'firstUnsent'");
    }) << QStringList{"register.db"};
    QTest::newRow("a document numbered past what the storage counts") << TStoreEdit([](const QString &file) {
        ChangeStore(file, "UPDATE documents SET number = 3000000000 WHERE number = 2");
    }) << QStringList{"register.db"};
    QTest::newRow("another model's state") << TStoreEdit([](const QString &file) {
        ChangeStore(file, "UPDATE state SET value = '[\"fm\"]' WHERE key = 'model'");
    }) << QStringList{"register.db"};
    QTest::newRow("another program's database") << TStoreEdit([](const QString &file) {
        QVERIFY(QFile::remove(TRegisterStore::DatabasePath(file)));
        ChangeStore(file, "CREATE TABLE notes(text TEXT)");
    }) << QStringList{"register.db"};
    QTest::newRow("a log without its database") << TStoreEdit([](const QString &file) {
        const QString database = TRegisterStore::DatabasePath(file);
        QVERIFY(QFile::rename(database, database + QStringLiteral("-wal")));
    }) << QStringList{"register.db-wal"};
}

// A store the register did not write so is set aside whole, with a box naming it and its copy, and the
// register starts afresh and keeps its new state in a new store.
void TestRegisterStore::damagedStoreIsSetAsideWhole()
{
    QFETCH(TStoreEdit, edit);
    QFETCH(QStringList, aside);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file);
    {
        TTarvin driver;
        Ok(SellOneItem(driver));
    }
    Emulator().Reset();
    edit(file);
    QMap<QString, QByteArray> damaged;
    for (const QString &name : aside)
        damaged.insert(name, ReadAll(dir.filePath(name)));

    UseSavedRegister(file);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.Errors.size(), 1);
    // The box names the file read, not the state's name the store was given.
    QVERIFY2(boxes.Errors.first().startsWith(QStringLiteral("Состояние эмулятора ККТ не прочитано (%1): ")
                                                 .arg(TRegisterStore::DatabasePath(file))),
             qPrintable(boxes.Errors.first()));
    for (const QString &name : aside) {
        const QString copy = dir.filePath(name + QStringLiteral(".damaged"));
        QCOMPARE(ReadAll(copy), damaged.value(name));
        QVERIFY2(boxes.Errors.first().contains(copy), qPrintable(boxes.Errors.first()));
    }
    TTarvin driver;
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.FNLifeState(), 1);
    QCOMPARE(driver.DocumentNumber(), 0);
    Ok(WriteTableValue(driver, 2, 5, 2, OleVariant(QStringLiteral("Анна"))));
    Emulator().Reset();
    UseSavedRegister(file);
    driver.TableNumber = 2;
    driver.RowNumber = 5;
    driver.FieldNumber = 2;
    Ok(driver.ReadTable());
    QCOMPARE(driver.ValueOfFieldString(), QStringLiteral("Анна"));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.Errors.size(), 1);
}

// Damage deep among the documents shows only when one of them is read: the register says so at once
// (the command finds no document), and sets the store aside at its next hold.
void TestRegisterStore::damageMetReadingDocumentsIsSetAsideAtTheNextHold()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file, [](TRegisterState &state) {
        for (int number = 1; number <= 400; ++number)
            state.Archive.append({number, 3, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), Currency::FromInt(1), 7, 1,
                                  QByteArray(150, 'x'), 0, 0, {}});
    });
    Emulator().Reset();
    // A leaf of the documents' table in the middle, written over.
    qint64 page = 0;
    {
        TSqlite db;
        QString problem;
        QVERIFY(db.Open(TRegisterStore::DatabasePath(file), false, problem));
        TSqliteStatement &leaf = db.Statement(
            "SELECT pageno FROM dbstat WHERE name = 'documents' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 5");
        QVERIFY(leaf.Step());
        page = leaf.Int(0);
    }
    QFile database(TRegisterStore::DatabasePath(file));
    QVERIFY(database.open(QIODevice::ReadWrite));
    QVERIFY(database.seek((page - 1) * 4096));
    database.write(QByteArray(4096, '\x7f'));
    database.close();

    UseSavedRegister(file);
    TTarvin driver;
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.DocumentNumber(), 400);
    int unreadable = 0;
    for (int number = 1; number <= 400; ++number) {
        driver.DocumentNumber = number;
        unreadable += driver.FNFindDocument() == 8;
    }
    QVERIFY(unreadable > 0);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.Errors.size(), 1);
    QVERIFY2(boxes.Errors.first().contains(TRegisterStore::DatabasePath(file)), qPrintable(boxes.Errors.first()));

    Ok(driver.Disconnect());
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.DocumentNumber(), 0);
    QVERIFY(QFile::exists(TRegisterStore::DatabasePath(file) + QStringLiteral(".damaged")));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.Errors.size(), 2);
}

// The store removed while the program runs, between two holds: the register starts afresh, as the next
// start would, and keeps its changes in a new store.
void TestRegisterStore::storeRemovedBetweenHoldsStartsAfresh()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file);
    TTarvin driver;
    Ok(SellOneItem(driver));
    Ok(driver.Disconnect());
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(TRegisterStore::DatabasePath(file) + QLatin1String(suffix));
    Ok(WriteTableValue(driver, 2, 5, 2, OleVariant(QStringLiteral("Анна"))));
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.FNLifeState(), 1);
    QCOMPARE(driver.DocumentNumber(), 0);
    QCOMPARE(StoredValue(file, QStringLiteral("fnLife")).toInt(), 1);
    QVERIFY(boxes.Errors.isEmpty());
}

// A store made before kept its documents by kind in an index that leads with the receipt type: the
// first hold with room on the disk replaces it, the layout number kept (the earlier version still
// reads and writes the store). Without room the store is read and written with the earlier index.
void TestRegisterStore::earlierIndexIsReplacedAtAHoldWithRoomForIt()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    // Enough documents that their index is well past the room left.
    constexpr int Documents = 20000;
    SaveFiscalRegister(file, [](TRegisterState &state) {
        for (int number = 1; number <= Documents; ++number)
            state.Archive.append({number, 3, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), Currency::FromInt(1), 7, 1,
                                  {}, 0, 0, {}});
    });
    Emulator().Reset();
    ChangeStore(file, "DROP INDEX IF EXISTS documentsByType;"
                      "CREATE INDEX IF NOT EXISTS documentsByKind ON documents(type, checkType, number);");
    QCOMPARE(DocumentIndexes(file), QStringList({"documentsByKind", "layout 1"}));

    TTarvin driver;
    {
        TFileSizeLimit full(64 * 1024);
        UseSavedRegister(file);
        Ok(driver.FNGetStatus());
        QCOMPARE(driver.DocumentNumber(), Documents);
        driver.DocumentNumber = Documents;
        Ok(driver.FNFindDocument());
        QCOMPARE(DocumentIndexes(file), QStringList({"documentsByKind", "layout 1"}));
    }
    Ok(SellOneItem(driver));
    Ok(driver.FNGetStatus());
    const int last = driver.DocumentNumber();
    QVERIFY(last > Documents);
    Ok(driver.Disconnect());
    QCOMPARE(DocumentIndexes(file), QStringList({"documentsByKind", "layout 1"}));

    Ok(driver.FNGetStatus());
    QCOMPARE(DocumentIndexes(file), QStringList({"documentsByType", "layout 1"}));
    Ok(driver.Disconnect());
    Emulator().Reset();
    UseSavedRegister(file);
    TTarvin restarted;
    Ok(restarted.FNGetStatus());
    QCOMPARE(restarted.DocumentNumber(), last);
    QCoreApplication::processEvents();
    QVERIFY(boxes.Errors.isEmpty());
}

REGISTER_TEST(TestRegisterStore)

#include "tst_RegisterStore.moc"
