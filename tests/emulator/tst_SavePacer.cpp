#include "Clock.h"
#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "MorvexLib_TLB.h"
#include "TableFields.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// The name of cashier 5 as the state file keeps it; empty while it is the model's own.
QString SavedCashier(const QString &file)
{
    QFile state(file);
    if (!state.open(QIODevice::ReadOnly))
        return QStringLiteral("no file");
    for (const QJsonValue &cell : QJsonDocument::fromJson(state.readAll()).object().value("tables").toArray()) {
        const QJsonObject json = cell.toObject();
        if (json.value("table").toInt() == 2 && json.value("row").toInt() == 5 && json.value("field").toInt() == 2)
            return json.value("value").toString();
    }
    return QString();
}

int WriteCashier(const QString &name)
{
    TTarvin driver;
    return WriteTableValue(driver, 2, 5, 2, OleVariant(name));
}

// A program holding the register, as the bench does while connected: a control whose link closes
// leaves the writing to the pacer.
struct THolder
{
    THolder() { QCOMPARE(Driver.GetECRStatus(), 0); }
    TTarvin Driver;
};

} // namespace

// How often the programs' register writes its state while commands change it.
class TestSavePacer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void changesWithinTheIntervalAreFoldedIntoOneWrite();
    void deferredWriteRunsOnTheMainThreadWithoutAnotherCommand();

private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString FFile;
    std::atomic<qint64> FTick{1000};
    TFakeMessageBoxes FBoxes;
};

void TestSavePacer::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    FFile = FDir->filePath(QStringLiteral("register.json"));
    FTick = 1000;
    SetTickFunction([this] { return FTick.load(); });
    Emulator().Reset();
    RegisterEmulatedTarvin();
    UseSavedRegister(FFile);
}

void TestSavePacer::cleanup()
{
    Emulator().Reset();
    SetTickFunction({});
    FDir.reset();
    QVERIFY(FBoxes.Errors.isEmpty());
}

void TestSavePacer::changesWithinTheIntervalAreFoldedIntoOneWrite()
{
    struct TStep
    {
        qint64 Tick;
        const char *Name;
        const char *Saved;  // what the file holds after the change
    };
    const TStep steps[] = {
        {1200, "Анна", "Анна"},   // the first change after a quiet spell: at once
        {1300, "Борис", "Анна"},  // within the interval: deferred
        {1350, "Вера", "Анна"},
        {1400, "Глеб", "Глеб"},   // the next change past it writes what was folded
        {1450, "Дарья", "Глеб"},
    };
    THolder holder;
    for (const TStep &step : steps) {
        FTick = step.Tick;
        QCOMPARE(WriteCashier(QString::fromUtf8(step.Name)), 0);
        QCOMPARE(SavedCashier(FFile), QString::fromUtf8(step.Saved));
    }
    QVERIFY(Emulator().DefaultRegister()->Flush());
    QCOMPARE(SavedCashier(FFile), QStringLiteral("Дарья"));
}

// A change made on a worker thread, nothing after it: the main thread writes it once it is due.
void TestSavePacer::deferredWriteRunsOnTheMainThreadWithoutAnotherCommand()
{
    THolder holder;
    QCOMPARE(WriteCashier(QStringLiteral("Борис")), 0);  // after a quiet spell: written at once
    QCOMPARE(SavedCashier(FFile), QStringLiteral("Борис"));
    FTick = 1100;
    int code = -1;
    std::thread worker([&code] { code = WriteCashier(QStringLiteral("Анна")); });
    worker.join();
    QCOMPARE(code, 0);
    QCOMPARE(SavedCashier(FFile), QStringLiteral("Борис"));
    FTick = 1200;
    QCoreApplication::processEvents();
    QCOMPARE(SavedCashier(FFile), QStringLiteral("Анна"));
}

REGISTER_TEST(TestSavePacer)

#include "tst_SavePacer.moc"
