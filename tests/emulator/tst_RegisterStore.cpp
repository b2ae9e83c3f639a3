#include "Clock.h"
#include "ControlAnswers.h"
#include "DamageNote.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "EveryField.h"
#include "FakeMessageBoxes.h"
#include "FiscalStorage.h"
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
    state.SessionOpen = true;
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
        if (number == 1)
            OpenShiftRecord(state, document.DateTime);
        else
            CountReceipt(state, document.DateTime, document.CheckType, document.Summ, false);
    }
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

// Documents 1 to 400, receipts of 150 bytes of tags each: pages enough that one of them can be damaged
// while the store's ends read well.
void KeepManyDocuments(TRegisterState &state)
{
    for (int number = 1; number <= 400; ++number)
        state.Archive.append({number, 3, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), Currency::FromInt(1), 7, 1,
                              QByteArray(150, 'x'), 0, 0, {}});
}

// The rows of a test of damage set aside: by the program that met it, or after a restart.
void AddSetAsideRows()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("the next hold of the same program") << false;
    QTest::newRow("a restart before the next hold") << true;
}

// The page of the store at `database` that `where` finds in SQLite's table of pages, written over with
// random bytes, as a failing disk might leave it.
void DamagePage(const QString &database, const char *where)
{
    qint64 page = 0;
    {
        TSqlite db;
        QString problem;
        QVERIFY2(db.Open(database, false, problem), qPrintable(problem));
        TSqliteStatement &found = db.Statement(where);
        QVERIFY2(found.Step(), qPrintable(db.Error()));
        page = found.Int(0);
    }
    QByteArray garbage(4096, '\0');
    QRandomGenerator random(66);
    for (char &byte : garbage)
        byte = char(random.bounded(256));
    QFile damaged(database);
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    QVERIFY(damaged.seek((page - 1) * 4096));
    QCOMPARE(damaged.write(garbage), garbage.size());
}

// A leaf of the documents' table in the middle.
const char *const MiddleLeaf =
    "SELECT pageno FROM dbstat WHERE name = 'documents' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 5";

// The documents read of a store at `database` until one fails: its answer.
int ReadUntilAFailure(TTarvin &driver, int last)
{
    for (int number = 1; number <= last; ++number) {
        driver.DocumentNumber = number;
        if (const int code = driver.FNFindDocument())
            return code;
    }
    return 0;
}

// A program meets damage in the store beside `file` as it reads its documents, notes it, and quits.
void NoteDamageAndQuit(const QString &file)
{
    UseSavedRegister(file);
    DamagePage(TRegisterStore::DatabasePath(file), MiddleLeaf);
    TTarvin driver;
    QCOMPARE(ReadUntilAFailure(driver, 400), 3);
    QVERIFY(QFile::exists(TRegisterStore::DatabasePath(file) + QStringLiteral(".damage")));
    Emulator().Reset();
}

// The store moved away from under the program that holds it, as another program or a user might.
void MoveStoreAway(const QString &file)
{
    const QString database = TRegisterStore::DatabasePath(file);
    QDir moved(QFileInfo(file).dir().filePath(QStringLiteral("moved")));
    QVERIFY(moved.mkpath(QStringLiteral(".")));
    for (const char *suffix : {"", "-wal", "-shm"})
        if (QFile::exists(database + QLatin1String(suffix)))
            QVERIFY(QFile::rename(database + QLatin1String(suffix),
                                  moved.filePath(QStringLiteral("register.db") + QLatin1String(suffix))));
}

// The store moved away, and another made in its place.
void ReplaceStore(const QString &file)
{
    MoveStoreAway(file);
    ChangeStore(file, "CREATE TABLE store(id TEXT NOT NULL); INSERT INTO store VALUES('another');");
}

// The page that holds the shift's opening (document 1) damaged: the receipts after it still read.
void DamageShiftOpening(const QString &file)
{
    DamagePage(TRegisterStore::DatabasePath(file),
               "SELECT pageno FROM dbstat WHERE name = 'documents' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1");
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
    void damageMetByACommitIsSetAsideAsFound_data();
    void damageMetByACommitIsSetAsideAsFound();
    void everyDamageMetInARunIsSaid();
    void readThatFailsAnswersAnError_data();
    void readThatFailsAnswersAnError();
    void shiftReadShortIsNotWalked();
    void logReachesTheDiskSoonAfterAChange_data();
    void logReachesTheDiskSoonAfterAChange();
    void logHeldBackByAReaderIsSaid();
    void noteAboutOtherFilesIsSaidAndRemoved_data();
    void noteAboutOtherFilesIsSaidAndRemoved();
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
    const QByteArray tags = TFiscalTag::OfUInt32(1040, 1).ToTLV();
    // Ending in a tag cut short, as a file of an earlier version may hold: kept as it was.
    const QByteArray cut = QByteArray::fromHex("FD031000D0");
    device.State().Archive.append({1, 1, QDateTime(QDate(2027, 1, 1), QTime(9, 0)), {}, 7, 0,
                                   tags + TFiscalTag::OfTime(1012, QDateTime(QDate(2027, 1, 1), QTime(9, 0))).ToTLV() + cut, 0, 0, {}});
    QVERIFY(device.Save());
    QString problem;
    QVERIFY2(device.Load(file, problem), qPrintable(problem));
    QCOMPARE(device.State().Archive.Added().size(), 0);
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 30, 15)); });
    QCOMPARE(device.LinkOpened(), 0);
    {
        QMutexLocker lock(&device.Lock());
        const auto before = device.Before();
        MoveLastDocumentDate(device.State(), device.Now());
        QVERIFY2(device.Keep(before, problem), qPrintable(problem));
    }
    device.LinkClosed();
    SetNowFunction({});
    TEmulatedRegister restarted(Serial, {}, ModelProfile(QStringLiteral("fs-new")));
    QVERIFY2(restarted.Load(file, problem), qPrintable(problem));
    QCOMPARE(restarted.State().Archive.last().DateTime, QDateTime(QDate(2026, 6, 1), QTime(12, 30, 15)));
    QCOMPARE(restarted.State().Archive.last().FiscalSign, 7u);
    QCOMPARE(restarted.State().Archive.last().Tlv,
             tags + TFiscalTag::OfTime(1012, QDateTime(QDate(2026, 6, 1), QTime(12, 30, 15))).ToTLV() + cut);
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
    AddSetAsideRows();
}

void TestRegisterStore::damageMetReadingDocumentsIsSetAsideAtTheNextHold()
{
    QFETCH(bool, restart);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    const QString database = TRegisterStore::DatabasePath(file);
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file, KeepManyDocuments);
    Emulator().Reset();
    DamagePage(database, MiddleLeaf);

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

void TestRegisterStore::damageMetByACommitIsSetAsideAsFound_data()
{
    AddSetAsideRows();
}

// Damage a sale meets in the documents' index, while the connection that reads the documents is open
// too: the sale answers that the state was not kept, and whichever connection closes last, the store
// is set aside as the sale found it, its database and its log byte for byte, nothing folded in.
void TestRegisterStore::damageMetByACommitIsSetAsideAsFound()
{
    QFETCH(bool, restart);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    const QString database = TRegisterStore::DatabasePath(file);
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file, KeepShiftOfReceipts);
    Emulator().Reset();
    DamagePage(database, "SELECT pageno FROM dbstat WHERE name = 'documentsByType' AND path = '/'");

    UseSavedRegister(file);
    QByteArray found;
    QByteArray log;
    {
        TTarvin driver;
        driver.DocumentNumber = KeptDocuments;
        Ok(driver.FNFindDocument());
        for (const QString &name : {QStringLiteral("Анна"), QStringLiteral("Мария"), QStringLiteral("Ольга")})
            Ok(WriteTableValue(driver, 2, 5, 2, OleVariant(name)));
        QCOMPARE(SellOneItem(driver), ResultCode::StateNotKept);
        QVERIFY2(driver.ResultCodeDescription().startsWith(QStringLiteral("Состояние ККТ не сохранено в %1: ").arg(database)),
                 qPrintable(driver.ResultCodeDescription()));
        found = ReadAll(database);
        log = ReadAll(database + QStringLiteral("-wal"));
        QVERIFY(!log.isEmpty());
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
    QCoreApplication::processEvents();
    QCOMPARE(ReadAll(database + QStringLiteral(".damaged")), found);
    QCOMPARE(ReadAll(database + QStringLiteral("-wal.damaged")), log);
    // The refused sale said, then the store set aside.
    QCOMPARE(boxes.Errors.size(), 2);
    QVERIFY2(boxes.Errors.last().contains(database + QStringLiteral(".damaged")), qPrintable(boxes.Errors.last()));
}

// Two stores damaged one after the other in one run: each damage a read meets is said in a box of its
// own, and each store is set aside with a box.
void TestRegisterStore::everyDamageMetInARunIsSaid()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    const QString database = TRegisterStore::DatabasePath(file);
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file, KeepManyDocuments);
    TTarvin driver;
    for (const QString &aside : {database + QStringLiteral(".damaged"), database + QStringLiteral(".damaged.2")}) {
        Ok(driver.Disconnect());
        DamagePage(database, MiddleLeaf);
        QCOMPARE(ReadUntilAFailure(driver, 400), 3);
        QCoreApplication::processEvents();
        QVERIFY2(!boxes.Errors.isEmpty() && boxes.Errors.last().startsWith(
                     QStringLiteral("Архив ФН эмулятора ККТ не читается (%1): ").arg(database)),
                 qPrintable(boxes.Errors.join(u'\n')));
        Ok(driver.Disconnect());
        Ok(driver.FNGetStatus());
        QCOMPARE(driver.DocumentNumber(), 0);
        QVERIFY(QFile::exists(aside));
        QCoreApplication::processEvents();
        QVERIFY2(boxes.Errors.last().contains(aside), qPrintable(boxes.Errors.last()));
        // The register afresh keeps a storage of documents again.
        const auto device = Emulator().DefaultRegister();
        QMutexLocker lock(&device->Lock());
        MakeRegisterFiscal(*device);
        KeepManyDocuments(device->State());
        QVERIFY(device->Save());
    }
    QCOMPARE(boxes.Errors.size(), 4);
}

// A read of the stored documents that fails (the database gone from under the holder, another store
// made in its place, the page of a document the read needs damaged) answers the storage's failure and
// nothing it read meanwhile: every property stays as the control showed it, nothing comes out on the
// paper, and what the command would have made of fewer documents is not kept (counters synced to no
// receipts stay as they were). The driver's own receipt database answers so as the register does.
void TestRegisterStore::readThatFailsAnswersAnError_data()
{
    QTest::addColumn<TStoreEdit>("fault");
    QTest::addColumn<TCall>("read");
    QTest::addColumn<bool>("said");  // the damage told in a box
    const TCall find = [](TTarvin &d) { return d.FNFindDocument(); };
    const TCall sync = [](TTarvin &d) { return d.FNCountersSync(); };
    const TCall databaseFind = [](TTarvin &d) { return d.DBFindDocument(); };
    const TCall databasePrint = [](TTarvin &d) { return d.DBPrintDocument(); };
    const TCall databaseShift = [](TTarvin &d) { return d.DBQueryDocumentsInSession(); };
    QTest::newRow("find, the database moved away") << TStoreEdit(MoveStoreAway) << find << false;
    QTest::newRow("find, another store in its place") << TStoreEdit(ReplaceStore) << find << false;
    QTest::newRow("counters, the database moved away") << TStoreEdit(MoveStoreAway) << sync << false;
    QTest::newRow("counters, another store in its place") << TStoreEdit(ReplaceStore) << sync << false;
    QTest::newRow("receipt database find, the shift's opening damaged")
        << TStoreEdit(DamageShiftOpening) << databaseFind << true;
    QTest::newRow("receipt database print, the shift's opening damaged")
        << TStoreEdit(DamageShiftOpening) << databasePrint << true;
    QTest::newRow("receipt database shift, the shift's opening damaged")
        << TStoreEdit(DamageShiftOpening) << databaseShift << true;
}

void TestRegisterStore::readThatFailsAnswersAnError()
{
    QFETCH(TStoreEdit, fault);
    QFETCH(TCall, read);
    QFETCH(bool, said);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    const QString database = TRegisterStore::DatabasePath(file);
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file, KeepShiftOfReceipts);
    Emulator().Reset();
    UseSavedRegister(file);
    TTarvin driver;
    // Held and its operator named, no document read yet.
    Ok(driver.Beep());
    fault(file);
    const auto device = Emulator().DefaultRegister();
    const QMap<int, int> counters = device->State().OperationRegisters;
    driver.DocumentNumber = KeptDocuments;
    driver.SessionNumber = 1;
    const QMap<QString, QString> properties = PropertyValues(driver);
    const QStringList paper = Tape();
    Emulator().Recorder().Clear();

    const int code = read(driver);
    // A damage box is said while the fake boxes answer it.
    QCoreApplication::processEvents();
    QCOMPARE(boxes.Errors.size(), said ? 1 : 0);
    QCOMPARE(code, 3);
    QVERIFY2(driver.ResultCodeDescription().startsWith(QStringLiteral("ФН: Отказ ФН: архив ФН эмулятора ККТ не читается (%1): ")
                                                           .arg(database)),
             qPrintable(driver.ResultCodeDescription()));
    QCOMPARE(Answered(driver, properties), QStringList());
    QCOMPARE(Tape(), paper);
    QCOMPARE(device->State().OperationRegisters, counters);
}

// A shift of the receipt database whose documents cannot all be read (a page of them damaged) is no
// shift to walk: the query answers the storage's failure, and the next document is one of no query,
// not a document the read missed.
void TestRegisterStore::shiftReadShortIsNotWalked()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file, KeepShiftOfReceipts);
    Emulator().Reset();
    DamagePage(TRegisterStore::DatabasePath(file),
               "SELECT pageno FROM dbstat WHERE name = 'documents' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 2");
    UseSavedRegister(file);
    TTarvin driver;
    driver.SessionNumber = 1;
    QCOMPARE(driver.DBQueryDocumentsInSession(), 3);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.Errors.size(), 1);
    QCOMPARE(driver.DBGetNextDocument(), 51);
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Документы смены не запрошены"));
}

// What a power cut leaves of the store is its database as the disk holds it, less the log not yet
// synced: what `sql` reads of a copy of the database alone, as SQLite reads a store whose log a power
// cut took.
QString WithoutTheLog(const QString &file, const char *sql)
{
    QTemporaryDir copy;
    const QString database = copy.filePath(QStringLiteral("register.db"));
    if (!QFile::copy(TRegisterStore::DatabasePath(file), database))
        return QStringLiteral("no database");
    TSqlite db;
    QString problem;
    if (!db.Open(database, false, problem))
        return problem;
    TSqliteStatement &read = db.Statement(sql);
    return read.Step() ? read.Text(0) : db.Error();
}

// The documents kept in the database alone.
int DocumentsWithoutTheLog(const QString &file)
{
    bool number = false;
    const int count = WithoutTheLog(file, "SELECT count(*) FROM documents").toInt(&number);
    return number ? count : -1;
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

// A reader that goes on reading an earlier state holds the log back from the database: a power cut
// could take every change since, so a box says so, and once the reader is done the log is folded in.
void TestRegisterStore::logHeldBackByAReaderIsSaid()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    const QString log = TRegisterStore::DatabasePath(file) + QStringLiteral("-wal");
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file);
    TTarvin driver;
    Ok(driver.FNGetStatus());
    TSqlite reader;
    QString problem;
    QVERIFY2(reader.Open(TRegisterStore::DatabasePath(file), false, problem), qPrintable(problem));
    QVERIFY2(reader.Exec("BEGIN; SELECT count(*) FROM documents;", problem), qPrintable(problem));
    Ok(SellOneItem(driver));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Errors.size(), 1, 10000);
    QVERIFY2(boxes.Errors.first().startsWith(QStringLiteral("Журнал %1 не переносится в базу данных: в базу данных "
                                                            "перенесено ").arg(log)) &&
                 boxes.Errors.first().endsWith(QStringLiteral(" страниц журнала, остальные еще читает другое соединение\n"
                                                              "Пока это так, при отключении питания могут пропасть все "
                                                              "изменения после последнего переноса.")),
             qPrintable(boxes.Errors.first()));
    QCOMPARE(DocumentsWithoutTheLog(file), 0);
    QVERIFY2(reader.Exec("COMMIT", problem), qPrintable(problem));
    QTRY_COMPARE_WITH_TIMEOUT(DocumentsWithoutTheLog(file), 2, 10000);
    QCOMPARE(boxes.Errors.size(), 1);
}

void TestRegisterStore::noteAboutOtherFilesIsSaidAndRemoved_data()
{
    QTest::addColumn<TStoreEdit>("edit");
    QTest::addColumn<int>("documents");  // the register's after the hold
    QTest::newRow("another store's note") << TStoreEdit([](const QString &file) {
        TSqlite db;
        QString problem;
        QVERIFY2(db.Open(TRegisterStore::DatabasePath(file), false, problem), qPrintable(problem));
        DamageNote::Write(db, TRegisterStore::DatabasePath(file), "another store", QStringLiteral("database disk image is malformed"));
    }) << 400;
    QTest::newRow("the damaged files deleted by hand") << TStoreEdit([](const QString &file) {
        NoteDamageAndQuit(file);
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(TRegisterStore::DatabasePath(file) + QLatin1String(suffix));
    }) << 0;
    QTest::newRow("a copy of the same store put back") << TStoreEdit([](const QString &file) {
        const QString database = TRegisterStore::DatabasePath(file);
        const QByteArray copy = ReadAll(database);
        NoteDamageAndQuit(file);
        QFile::remove(database + QStringLiteral("-wal"));
        WriteAll(database, copy);
    }) << 400;
}

// A damage note about files that are no longer there (another store's, or the damaged files deleted or
// replaced by a good copy since) is said and removed as the register is taken: the store there now is
// read as it is, not set aside, and its log reaches the database as any store's does.
void TestRegisterStore::noteAboutOtherFilesIsSaidAndRemoved()
{
    QFETCH(TStoreEdit, edit);
    QFETCH(int, documents);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    const QString database = TRegisterStore::DatabasePath(file);
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file, KeepManyDocuments);
    Emulator().Reset();
    edit(file);
    QCoreApplication::processEvents();
    const qsizetype said = boxes.Errors.size();

    UseSavedRegister(file);
    TTarvin driver;
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.DocumentNumber(), documents);
    QVERIFY(!QFile::exists(database + QStringLiteral(".damage")));
    QVERIFY(!QFile::exists(database + QStringLiteral(".damaged")));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.Errors.mid(said),
             QStringList{QStringLiteral("Отметка о повреждении %1.damage сделана о других файлах, которых на месте уже нет, "
                                        "и удалена; ККТ работает с %1.")
                             .arg(database)});
    Ok(WriteTableValue(driver, 2, 5, 2, OleVariant(QStringLiteral("Анна"))));
    QTRY_VERIFY_WITH_TIMEOUT(WithoutTheLog(file, "SELECT value FROM state WHERE key = 'tables'").contains(QStringLiteral("Анна")),
                             10000);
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
