#include "ArchiveFile.h"
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FakeMessageBoxes.h"
#include "FileSizeLimit.h"
#include "ReceiptSale.h"
#include "RegisterSteps.h"
#include "ResultCodes.h"
#include "StateJournal.h"
#include "TestRegistry.h"
#include "fmEmulatorProperties.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

namespace R = ResultCode;

// Every file of the folder and its bytes.
QMap<QString, QByteArray> Files(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, ReadAll(QDir(folder).filePath(name)));
    return files;
}

} // namespace

// Writes of the register's files that fail: what the register confirmed is kept whole, what it refused
// is never kept, and nothing it holds is written over.
class TestRegisterWriteFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fullDiskKeepsEveryConfirmedReceiptOnce();
    void setAsideThatFailsWritesNothing();
    void tableWriteThatCannotBeKeptAnswersItsError();
    void replacedStorageIsWholeWhicheverWriteFails();

private:
    // A registered register saved at `file`; a large state file with `largeState`.
    void SaveRegister(const QString &file, bool largeState = false);

    std::unique_ptr<QTemporaryDir> FDir;
    QString FFile;
    std::unique_ptr<TFakeMessageBoxes> FBoxes;
};

void TestRegisterWriteFaults::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    FFile = FDir->filePath(QStringLiteral("register.json"));
    FBoxes = std::make_unique<TFakeMessageBoxes>();
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestRegisterWriteFaults::cleanup()
{
    Emulator().Reset();
    SetTickFunction({});
    QCoreApplication::processEvents();
    FBoxes.reset();
    FDir.reset();
}

void TestRegisterWriteFaults::SaveRegister(const QString &file, bool largeState)
{
    SaveFiscalRegister(file, [largeState](TRegisterState &state) {
        if (largeState)
            state.UserFont = QByteArray(TRegisterState::LargestUserFont, '\x5a');
    });
}

// The disk fills up while receipts are sold, each change meant for the state file at once: every
// receipt answered 0 is in the files once, the state file is never left short, a refused one is not
// there, not even when it is sold again once there is room, and the refusal gives the system's reason.
void TestRegisterWriteFaults::fullDiskKeepsEveryConfirmedReceiptOnce()
{
    qint64 tick = 0;
    SetTickFunction([&tick] { return tick += 1000; });
    SaveRegister(FFile);
    QList<int> confirmed;
    {
        TFileSizeLimit limit(QFileInfo(FFile).size() + 10);
        TTarvin driver;
        int code = 0;
        while (code == 0 && confirmed.size() < 100) {
            code = SellOneItem(driver);
            if (code == 0)
                confirmed << driver.DocumentNumber();
        }
        QCOMPARE(code, R::StateNotKept);
        QVERIFY2(driver.ResultCodeDescription().endsWith(QStringLiteral(": ") + qt_error_string(EFBIG)),
                 qPrintable(driver.ResultCodeDescription()));
        QCOMPARE(SellOneItem(driver), R::StateNotKept);
    }
    TTarvin driver;
    Ok(SellOneItem(driver));
    confirmed << driver.DocumentNumber();
    Emulator().Reset();
    UseSavedRegister(FFile);
    const TRegisterState &state = Emulator().DefaultRegister()->State();
    QList<int> receipts;
    for (const TArchivedDocument &document : state.Archive)
        if (document.Type == 3)
            receipts << document.Number;
    QCOMPARE(receipts, confirmed);
    StateAgreesWithArchive(state);
    QCoreApplication::processEvents();
    for (const QString &error : FBoxes->Errors)
        QVERIFY2(!error.contains(QStringLiteral("не прочитано")), qPrintable(error));
}

// Damaged files that cannot be set aside are left as they are, nothing written over them: a box
// names the file and why, and the register is unavailable.
void TestRegisterWriteFaults::setAsideThatFailsWritesNothing()
{
    // Room in the name for what QSaveFile adds while writing it (".XXXXXX"), none for ".damaged".
    const QString file = FDir->filePath(QString(243, u'r') + QStringLiteral(".json"));
    SaveRegister(file);
    {
        TTarvin driver;
        Ok(SellOneItem(driver));
    }
    Emulator().Reset();
    WriteAll(file, "not a state");
    const QMap<QString, QByteArray> files = Files(FDir->path());
    QVERIFY(!files.value(QFileInfo(TArchiveFile::PathBeside(file)).fileName()).isEmpty());

    UseSavedRegister(file);
    TTarvin driver;
    QCOMPARE(driver.GetECRStatus(), R::PortUnavailable);
    QCOMPARE(Files(FDir->path()), files);
    QCoreApplication::processEvents();
    QCOMPARE(FBoxes->Errors.size(), 1);
    QVERIFY2(FBoxes->Errors.first().contains(file) && FBoxes->Errors.first().contains(qt_error_string(ENAMETOOLONG)),
             qPrintable(FBoxes->Errors.first()));
}

// A table written from the driver's file takes the way of every change: one the files cannot keep
// answers the error that says so.
void TestRegisterWriteFaults::tableWriteThatCannotBeKeptAnswersItsError()
{
    SaveRegister(FFile);
    const QString tables = FDir->filePath(QStringLiteral("tables.csv"));
    WriteAll(tables, "table;row;field;value\r\n2;5;2;\"Анна\"\r\n");
    TTarvin driver;
    Ok(driver.GetECRStatus());
    const QString journal = TStateJournal::PathBeside(FFile);
    QFile::remove(journal);
    QVERIFY(QDir().mkdir(journal));
    QVERIFY(QFile::remove(FFile));
    QVERIFY(QDir().mkdir(FFile));
    driver.FileName = tables;
    QCOMPARE(driver.ImportTables(), R::StateNotKept);
    QVERIFY2(driver.ResultCodeDescription().startsWith(QStringLiteral("Состояние ККТ не сохранено в ") + journal),
             qPrintable(driver.ResultCodeDescription()));
}

// The storage swapped while the state file cannot be written: what a program killed then leaves is
// one whole state, the old storage with its archive or the new one, empty.
void TestRegisterWriteFaults::replacedStorageIsWholeWhicheverWriteFails()
{
    SaveRegister(FFile, true);
    TTarvin driver;
    Ok(SellOneItem(driver));
    const QString oldStorage = Emulator().DefaultRegister()->State().FNSerial;
    QTemporaryDir killed;
    {
        TFileSizeLimit limit(QFileInfo(FFile).size() / 2);
        TfmEmulatorProperties dialog;
        dialog.SetSettings(TEmulatorConnectionSettings());
        FBoxes->ConfirmAnswer = true;
        dialog.findChild<QPushButton *>(QStringLiteral("btnReplaceFN"))->click();
    }
    CopyFiles(FDir->path(), killed.path());
    TEmulatedRegister restarted(QStringLiteral("0000000000012345"), {});
    QString problem;
    QVERIFY2(restarted.Load(killed.filePath(QStringLiteral("register.json")), problem), qPrintable(problem));
    const TRegisterState &state = restarted.State();
    if (state.FNSerial == oldStorage)
        QCOMPARE(state.LastDocumentNumber(), 2);
    else
        QCOMPARE(state.Archive.size(), 0);
}

REGISTER_TEST(TestRegisterWriteFaults)

#include "tst_RegisterWriteFaults.moc"
