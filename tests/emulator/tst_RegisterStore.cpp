#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "EveryField.h"
#include "FakeMessageBoxes.h"
#include "FileSizeLimit.h"
#include "MorvexLib_TLB.h"
#include "ReceiptSale.h"
#include "RegisterSteps.h"
#include "ResultCodes.h"
#include "TableFields.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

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

// What the driver shows of the document a read found: its properties, or what it wrote.
using TDocumentShown = QString (*)(TTarvin &driver);

// Documents kept before the restart: a shift opened (1), then receipts of 10.00 up to 300, each with
// a sign and a minute of its own.
constexpr int KeptDocuments = 300;

void KeepShiftOfReceipts(TRegisterState &state)
{
    for (int number = 1; number <= KeptDocuments; ++number) {
        TArchivedDocument document;
        document.Number = number;
        document.Type = number == 1 ? 2 : 3;
        document.Session = number == 1 ? 1 : 0;
        document.CheckType = number == 1 ? 0 : 1;
        document.Summ = number == 1 ? Currency() : Currency::FromInt(10);
        document.Tlv = number == 1 ? QByteArray() : QByteArray::fromHex("FC030200E803");
        document.DateTime = QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(60 * number);
        document.FiscalSign = quint32(1000 + number);
        state.Archive.append(document);
    }
    state.SessionOpen = true;
    state.ReceiptNumber = KeptDocuments - 1;
    state.NonClearable[0] = Currency::FromInt(10 * (KeptDocuments - 1));
    // The operator confirmed them all.
    state.FirstUnsent = KeptDocuments;
}

// The numbers of the documents an archive file of the TLV form holds.
QString ArchivedNumbers(const QByteArray &file)
{
    QStringList numbers;
    for (qsizetype at = 0; at + 8 <= file.size();) {
        numbers << QString::number(qFromLittleEndian<quint32>(file.constData() + at));
        at += 8 + qFromLittleEndian<quint32>(file.constData() + at + 4);
    }
    return numbers.join(QLatin1Char(' '));
}

} // namespace

// A change to a register's lasting state.
using TStateEdit = void (*)(TRegisterState &state);

Q_DECLARE_METATYPE(TStoreEdit)
Q_DECLARE_METATYPE(TDocumentShown)
Q_DECLARE_METATYPE(TStateEdit)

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
    void valuesAreKeptAsTheirJsonText_data();
    void valuesAreKeptAsTheirJsonText();
    void damagedStoreIsSetAsideWhole_data();
    void damagedStoreIsSetAsideWhole();
    void damageMetReadingDocumentsIsSetAsideAtTheNextHold_data();
    void damageMetReadingDocumentsIsSetAsideAtTheNextHold();
    void readThatFailsAnswersAnError_data();
    void readThatFailsAnswersAnError();
    void logReachesTheDiskSoonAfterAChange_data();
    void logReachesTheDiskSoonAfterAChange();
    void storeRemovedBetweenHoldsStartsAfresh();
    void documentsAreReadFromTheStoreAfterARestart_data();
    void documentsAreReadFromTheStoreAfterARestart();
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

void TestRegisterStore::valuesAreKeptAsTheirJsonText_data()
{
    QTest::addColumn<TStateEdit>("edit");
    QTest::newRow("fresh") << TStateEdit([](TRegisterState &) {});
    QTest::newRow("every field set") << TStateEdit([](TRegisterState &s) {
        TEmulatedRegister device(Serial, {});
        SetEveryField(device);
        s = device.State();
    });
    QTest::newRow("sums and counts at their ends") << TStateEdit([](TRegisterState &s) {
        s.CashRegisters = {{INT_MIN, Currency{LLONG_MIN}}, {0, Currency{}}, {241, Currency{-1}}, {INT_MAX, Currency{LLONG_MAX}}};
        s.OperationRegisters = {{INT_MIN, INT_MIN}, {148, -3}, {INT_MAX, INT_MAX}};
        s.NonClearable[0] = Currency{LLONG_MIN};
        s.NonClearable[1] = Currency{-10};
        s.NonClearable[3] = Currency{LLONG_MAX};
    });
    QTest::newRow("no registers") << TStateEdit([](TRegisterState &s) {
        s.CashRegisters.clear();
        s.OperationRegisters.clear();
    });
}

// Each value the store keeps is JSON text of the state's part of it, however it is made: a receipt's
// commit writes the registers' texts directly, their numbers in order.
void TestRegisterStore::valuesAreKeptAsTheirJsonText()
{
    QFETCH(TStateEdit, edit);
    TEmulatedRegister device(Serial, {});
    TRegisterState &state = device.State();
    edit(state);
    const QJsonObject json = state.ToJson();
    for (qsizetype i = 0; i < TRegisterState::ValueCount(); ++i) {
        const QString key = TRegisterState::ValueKey(i);
        const QByteArray text = state.ValueText(i);
        QJsonParseError error;
        const QJsonDocument read = QJsonDocument::fromJson('[' + text + ']', &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(key + QStringLiteral(": ") + error.errorString()));
        QVERIFY2(read.array() == QJsonArray{json.value(key)}, qPrintable(key + QStringLiteral(": ") + QString::fromUtf8(text)));
    }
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

// Damage deep among the documents shows only when one of them is read: the command answers the
// storage's failure with the store's reason (never "no such document"), a box says so at once, the
// store takes no change from then on, and it is set aside at the next hold, by this program or after a
// restart, as it was found: the database and its log, nothing more written to either, nothing of the
// log folded in.
void TestRegisterStore::damageMetReadingDocumentsIsSetAsideAtTheNextHold_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("the next hold of the same program") << false;
    QTest::newRow("a restart before the next hold") << true;
}

void TestRegisterStore::damageMetReadingDocumentsIsSetAsideAtTheNextHold()
{
    QFETCH(bool, restart);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    const QString database = TRegisterStore::DatabasePath(file);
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
        QVERIFY(db.Open(database, false, problem));
        TSqliteStatement &leaf = db.Statement(
            "SELECT pageno FROM dbstat WHERE name = 'documents' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 5");
        QVERIFY(leaf.Step());
        page = leaf.Int(0);
    }
    QFile damaged(database);
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    QVERIFY(damaged.seek((page - 1) * 4096));
    damaged.write(QByteArray(4096, '\x7f'));
    damaged.close();

    UseSavedRegister(file);
    QByteArray found;
    QByteArray log;
    {
        TTarvin driver;
        Ok(driver.FNGetStatus());
        QCOMPARE(driver.DocumentNumber(), 400);
        // Sold on top: kept in the log.
        Ok(SellOneItem(driver));
        QSet<int> answers;
        for (int number = 1; number <= 401; ++number) {
            driver.DocumentNumber = number;
            const int code = driver.FNFindDocument();
            answers << code;
            if (code != 0)
                QVERIFY2(driver.ResultCodeDescription().startsWith(
                             QStringLiteral("ФН: Отказ ФН: архив ФН эмулятора ККТ не читается (%1): ").arg(database)),
                         qPrintable(driver.ResultCodeDescription()));
            // The store as it was found damaged.
            if (code != 0 && found.isNull()) {
                found = ReadAll(database);
                log = ReadAll(database + QStringLiteral("-wal"));
            }
        }
        QCOMPARE(answers, (QSet<int>{0, 3}));
        QVERIFY(!log.isEmpty());
        // Nothing more goes into it, neither a change nor the log folded in.
        QCOMPARE(SellOneItem(driver), ResultCode::StateNotKept);
        QVERIFY2(driver.ResultCodeDescription().contains(QStringLiteral("база данных повреждена")),
                 qPrintable(driver.ResultCodeDescription()));
        QCoreApplication::processEvents();
        QCOMPARE(boxes.Errors.size(), 2);
        QVERIFY2(boxes.Errors.first().contains(database), qPrintable(boxes.Errors.first()));
        if (!restart) {
            Ok(driver.Disconnect());
            Ok(driver.FNGetStatus());
            QCOMPARE(driver.DocumentNumber(), 0);
        }
    }
    if (restart) {
        Emulator().Reset();
        UseSavedRegister(file);
        TTarvin driver;
        Ok(driver.FNGetStatus());
        QCOMPARE(driver.DocumentNumber(), 0);
    }
    QCOMPARE(ReadAll(database + QStringLiteral(".damaged")), found);
    QCOMPARE(ReadAll(database + QStringLiteral("-wal.damaged")), log);
    QVERIFY(!QFile::exists(database + QStringLiteral(".damage")));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.Errors.size(), 3);
    QVERIFY2(boxes.Errors.last().contains(database + QStringLiteral(".damaged")), qPrintable(boxes.Errors.last()));
    // Said once: the next start finds a store of its own, and keeps its changes.
    Emulator().Reset();
    UseSavedRegister(file);
    TTarvin driver;
    Ok(driver.FNGetStatus());
    Ok(WriteTableValue(driver, 2, 5, 2, OleVariant(QStringLiteral("Анна"))));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.Errors.size(), 3);
}

// A read of the stored documents that fails without damage (the database gone from under the holder,
// another store made in its place) answers the storage's failure, and what the command would have made
// of fewer documents is not kept: counters synced to no receipts stay as they were.
void TestRegisterStore::readThatFailsAnswersAnError_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::newRow("the database moved away") << false;
    QTest::newRow("another store in its place") << true;
}

void TestRegisterStore::readThatFailsAnswersAnError()
{
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    const QString database = TRegisterStore::DatabasePath(file);
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file);
    TTarvin driver;
    Ok(SellOneItem(driver));
    Ok(SellOneItem(driver));
    Emulator().Reset();
    UseSavedRegister(file);
    // Held, no document read yet.
    Ok(driver.Connect());
    // Under the holder's feet, as another program or a user might.
    QDir moved(dir.filePath(QStringLiteral("moved")));
    QVERIFY(moved.mkpath(QStringLiteral(".")));
    for (const char *suffix : {"", "-wal", "-shm"})
        if (QFile::exists(database + QLatin1String(suffix)))
            QVERIFY(QFile::rename(database + QLatin1String(suffix),
                                  moved.filePath(QStringLiteral("register.db") + QLatin1String(suffix))));
    if (replaced)
        ChangeStore(file, "CREATE TABLE store(id TEXT NOT NULL); INSERT INTO store VALUES('another');");
    const QMap<int, int> counters = Emulator().DefaultRegister()->State().OperationRegisters;

    driver.DocumentNumber = 3;
    QCOMPARE(driver.FNFindDocument(), 3);
    QVERIFY2(driver.ResultCodeDescription().startsWith(QStringLiteral("ФН: Отказ ФН: архив ФН эмулятора ККТ не читается (%1): ")
                                                           .arg(database)),
             qPrintable(driver.ResultCodeDescription()));
    QCOMPARE(driver.FNCountersSync(), 3);
    QCOMPARE(Emulator().DefaultRegister()->State().OperationRegisters, counters);
    QCoreApplication::processEvents();
    QVERIFY(boxes.Errors.isEmpty());
}

// What a power cut leaves of the store is its database as the disk holds it, less the log not yet
// synced: the documents kept there (a copy of the database alone, as SQLite reads a store whose log a
// power cut took).
int DocumentsWithoutTheLog(const QString &file)
{
    QTemporaryDir copy;
    const QString database = copy.filePath(QStringLiteral("register.db"));
    if (!QFile::copy(TRegisterStore::DatabasePath(file), database))
        return -1;
    TSqlite db;
    QString problem;
    if (!db.Open(database, false, problem))
        return -1;
    TSqliteStatement &count = db.Statement("SELECT count(*) FROM documents");
    return count.Step() ? int(count.Int(0)) : -1;
}

// The log of each change reaches the database on the disk soon after it, whether the program goes on
// holding the register or lets it go while another program's connection is open (its close then is
// not the last, which would fold the log in): a power cut takes at most the last moment's changes.
void TestRegisterStore::logReachesTheDiskSoonAfterAChange_data()
{
    QTest::addColumn<bool>("letGo");
    QTest::newRow("the register held on") << false;
    QTest::newRow("the register let go") << true;
}

void TestRegisterStore::logReachesTheDiskSoonAfterAChange()
{
    QFETCH(bool, letGo);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    SaveFiscalRegister(file);
    TSqlite reader;
    QString problem;
    QVERIFY2(reader.Open(TRegisterStore::DatabasePath(file), false, problem), qPrintable(problem));
    TSqliteStatement &read = reader.Statement("SELECT count(*) FROM documents");
    QVERIFY(read.Step());
    read.Reset();
    TTarvin driver;
    Ok(SellOneItem(driver));
    Ok(SellOneItem(driver));
    if (letGo) {
        Ok(driver.Disconnect());
        QCOMPARE(DocumentsWithoutTheLog(file), 3);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(DocumentsWithoutTheLog(file), 3, 30000);
    }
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

void TestRegisterStore::documentsAreReadFromTheStoreAfterARestart_data()
{
    QTest::addColumn<TCall>("read");
    QTest::addColumn<TDocumentShown>("shown");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const TCall find = [](TTarvin &d) { return d.FNFindDocument(); };
    const TDocumentShown found = [](TTarvin &d) {
        return QStringLiteral("%1|%2|%3").arg(d.DocumentNumber()).arg(d.DocumentType()).arg(d.FiscalSignAsString());
    };
    const TCall text = [](TTarvin &d) {
        d.RequestDocumentType = 0;
        return d.FNGetDocumentAsString();
    };
    const TDocumentShown lines = [](TTarvin &d) {
        return d.StringForPrinting().replace(QLatin1Char('\n'), QLatin1Char('|'));
    };
    const TCall ticket = [](TTarvin &d) { return d.FNGetOFDTicketByDocNumber(); };
    const TDocumentShown ticketShown = [](TTarvin &d) {
        return QStringLiteral("%1|%2").arg(d.DocumentNumber()).arg(d.Time().ToDateTime().toString(QStringLiteral("hh:mm")));
    };
    const TCall database = [](TTarvin &d) { return d.DBFindDocument(); };
    const TDocumentShown databaseShown = [](TTarvin &d) {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(d.DocumentNumber())
            .arg(d.DBDocType())
            .arg(d.SessionNumber())
            .arg(d.FiscalSignAsString());
    };
    const TCall archive = [](TTarvin &d) {
        const int begun = d.FNBeginReadArchive();
        return begun ? begun : d.FNReadArchiveItem();
    };
    // The reading written out: the documents it holds.
    const TDocumentShown archived = [](TTarvin &d) {
        d.FNArchiveType = 0;
        const int code = d.FNSaveArchive();
        return code ? QStringLiteral("not saved: %1").arg(code) : ArchivedNumbers(ReadAll(d.FileName()));
    };
    const QString serial = QStringLiteral("НОМЕР ФН: 9999078900012345|");
    QTest::newRow("find, the first") << find << found << 1 << 0 << "1|2|1001";
    QTest::newRow("find, the last") << find << found << 300 << 0 << "300|3|1300";
    QTest::newRow("find, past the last") << find << found << 301 << 8 << "301|0|";
    QTest::newRow("find, zero") << find << found << 0 << 8 << "0|0|";
    QTest::newRow("text, the first") << text << lines << 1 << 0
                                     << "ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ|НОМЕР СМЕНЫ: 1|" + serial
                                            + "НОМЕР ФД: 1|ДАТА, ВРЕМЯ: 01.12.2026 09:01|ФПД: 1001";
    QTest::newRow("text, the last") << text << lines << 300 << 0
                                    << "КАССОВЫЙ ЧЕК|СУММА РАСЧЕТА, УКАЗАННОГО В ЧЕКЕ: 10.00|" + serial
                                           + "НОМЕР ФД: 300|ДАТА, ВРЕМЯ: 01.12.2026 14:00|ФПД: 1300";
    QTest::newRow("text, past the last") << text << lines << 301 << 8 << "";
    QTest::newRow("text, zero") << text << lines << 0 << 8 << "";
    QTest::newRow("ticket, the first") << ticket << ticketShown << 1 << 0 << "1|09:01";
    QTest::newRow("ticket, the last") << ticket << ticketShown << 300 << 0 << "300|14:00";
    QTest::newRow("ticket, past the last") << ticket << ticketShown << 301 << 8 << "301|00:00";
    QTest::newRow("ticket, zero") << ticket << ticketShown << 0 << 8 << "0|00:00";
    QTest::newRow("receipt database, the first") << database << databaseShown << 1 << 0 << "1|6|1|1001";
    QTest::newRow("receipt database, the last") << database << databaseShown << 300 << 0 << "300|1|1|1300";
    QTest::newRow("receipt database, past the last") << database << databaseShown << 301 << -41 << "301|0|0|";
    QTest::newRow("receipt database, zero") << database << databaseShown << 0 << -41 << "0|0|0|";
    QTest::newRow("archive reading, the first") << archive << archived << 1 << 0 << "1";
    QTest::newRow("archive reading, the last") << archive << archived << 300 << 0 << "300";
    QTest::newRow("archive reading, past the last") << archive << archived << 301 << 8 << "";
    QTest::newRow("archive reading, zero") << archive << archived << 0 << 8 << "";
}

// After a restart every read of a document by its number takes it from the store: the first and the
// last are found with their own data, and a number past the last or 0 finds nothing, the driver
// showing no document for it.
void TestRegisterStore::documentsAreReadFromTheStoreAfterARestart()
{
    QFETCH(TCall, read);
    QFETCH(TDocumentShown, shown);
    QFETCH(int, number);
    QFETCH(int, code);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file, KeepShiftOfReceipts);
    Emulator().Reset();
    UseSavedRegister(file);
    QCOMPARE(Emulator().DefaultRegister()->State().Archive.Stored(), qsizetype(KeptDocuments));

    TTarvin driver;
    driver.FileName = dir.filePath(QStringLiteral("archive.crpt"));
    driver.DocumentNumber = number;
    QCOMPARE(read(driver), code);
    QCOMPARE(shown(driver), text);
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
