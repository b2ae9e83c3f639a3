/*
 * Tests that the driver's logical devices, set through the LD properties and AddLD, DeleteLD and
 * SetActiveLD, are written to driver.json beside the register's state file. They are read back
 * when the emulator is reset and pointed at that file again. A damaged file is renamed with
 * .damaged, reported once and replaced by an empty list. A failed write returns -19 while the
 * change stays in memory for the run. init and cleanup both reset the emulator so no saved-state
 * path carries over between tests.
 */
#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fills every LD property before AddLD so each device is stored whole. Only the name and the port
// vary, and AddLD's code is returned for the caller to check.
int AddDevice(TTarvin &d, const QString &name, int comNumber)
{
    d.LDName = name;
    d.LDComNumber = comNumber;
    d.LDBaudrate = 4;
    d.LDTimeout = 250;
    d.LDComputerName = QStringLiteral("localhost");
    return d.AddLD();
}

// The program starting again: a fresh emulator reading the saved state.
void Restart(const QString &file)
{
    Emulator().Reset();
    UseSavedRegister(file);
}

} // namespace

// The driver's logical devices are its settings: they outlive the program, kept beside the register.
class TestLogicalDevices : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
    }
    // Resetting afterwards keeps the next test from inheriting this one's saved-state path.
    void cleanup() { Emulator().Reset(); }

    void devicesAndTheActiveOneOutliveTheProgram();
    void damagedFileIsSetAsideAndTheListStartsEmpty();
    void changeThatCannotBeWrittenIsReported();
};

void TestLogicalDevices::devicesAndTheActiveOneOutliveTheProgram()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("register.json"));
    UseSavedRegister(file);
    {
        TTarvin d;
        // Devices get numbers 1, 2 and 3 in the order added. Deleting 2 and activating 3 leaves a
        // gap and an active device that is not the first.
        QCOMPARE(AddDevice(d, QStringLiteral("Первое"), 1), 0);
        QCOMPARE(AddDevice(d, QStringLiteral("Второе"), 3), 0);
        QCOMPARE(AddDevice(d, QStringLiteral("Третье"), 5), 0);
        d.LDNumber = 2;
        QCOMPARE(d.DeleteLD(), 0);
        d.LDNumber = 3;
        QCOMPARE(d.SetActiveLD(), 0);
    }
    // The first driver has already gone out of scope, so only what was written to the folder
    // carries over.
    Restart(file);
    TTarvin d;
    QCOMPARE(d.GetActiveLD(), 0);
    QCOMPARE(d.LDNumber(), 3);
    QCOMPARE(d.LDName(), QStringLiteral("Третье"));
    QCOMPARE(d.LDComNumber(), 5);
    QCOMPARE(d.LDBaudrate(), 4);
    QCOMPARE(d.LDTimeout(), 250);
    QCOMPARE(d.LDComputerName(), QStringLiteral("localhost"));
    // Two devices remain after the deletion.
    QCOMPARE(d.LDCount(), 2);
    // The number the deleted one left is the next one given.
    QCOMPARE(AddDevice(d, QStringLiteral("Новое"), 2), 0);
    QCOMPARE(d.LDNumber(), 2);
}

void TestLogicalDevices::damagedFileIsSetAsideAndTheListStartsEmpty()
{
    TFakeMessageBoxes boxes;
    QTemporaryDir folder;
    const QString devices = folder.filePath(QStringLiteral("driver.json"));
    QFile damaged(devices);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // The file is well-formed JSON whose one device has number 0, and loading must still treat it
    // as damaged.
    damaged.write(R"({"active": 0, "devices": [{"number": 0}]})");
    damaged.close();
    // Loading the register's state also reads driver.json in the same folder, and that read raises
    // the error.
    UseSavedRegister(folder.filePath(QStringLiteral("register.json")));
    QCOMPARE(boxes.Errors.size(), 1);
    QVERIFY2(boxes.Errors[0].startsWith(QStringLiteral("Логические устройства эмулятора не прочитаны (%1): ").arg(devices)),
             qPrintable(boxes.Errors[0]));
    // The damaged file is kept under a new name, not deleted.
    QVERIFY(QFile::exists(devices + QStringLiteral(".damaged")));
    TTarvin d;
    QCOMPARE(d.GetCountLD(), 0);
    QCOMPARE(d.LDCount(), 0);
    QCOMPARE(AddDevice(d, QStringLiteral("Первое"), 1), 0);
    // Adding a device writes a fresh driver.json in its place.
    QVERIFY(QFile::exists(devices));
}

// The change stands for this run; the caller learns it will not outlive it.
void TestLogicalDevices::changeThatCannotBeWrittenIsReported()
{
    QTemporaryDir folder;
    QString problem;
    // Load succeeds for a file in a missing folder, so the list starts empty and the failure shows
    // only on the first write.
    QVERIFY(Emulator().World().LogicalDevices.Load(folder.filePath(QStringLiteral("gone/driver.json")), problem));
    TTarvin d;
    QCOMPARE(AddDevice(d, QStringLiteral("Первое"), 1), -19);
    QVERIFY2(d.ResultCodeDescription().startsWith(QStringLiteral("Ошибка записи файла: ")), qPrintable(d.ResultCodeDescription()));
    // GetCountLD itself succeeds, and LDCount shows the device kept in memory although the write
    // failed.
    QCOMPARE(d.GetCountLD(), 0);
    QCOMPARE(d.LDCount(), 1);
}

REGISTER_TEST(TestLogicalDevices)

#include "tst_LogicalDevices.moc"
