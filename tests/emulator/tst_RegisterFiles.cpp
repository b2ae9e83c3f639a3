#include "ArchiveFile.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FakeMessageBoxes.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The bytes the register's saves write while a one-item receipt is made, each change flushed: the
// state file rewritten at each, and what the archive file grew by.
qint64 ReceiptBytes(TTarvin &driver, const QString &file)
{
    const QString archive = TArchiveFile::PathBeside(file);
    const qint64 archiveBefore = QFileInfo(archive).size();
    qint64 written = 0;
    auto call = [&](int code) {
        QCOMPARE(code, 0);
        QVERIFY(Emulator().DefaultRegister()->Flush());
        written += QFileInfo(file).size();
    };
    driver.CheckType = 0;
    call(driver.OpenCheck());
    driver.CheckType = 1;
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Tax1 = 1;
    driver.PaymentTypeSign = 4;
    driver.PaymentItemSign = 1;
    driver.StringForPrinting = QStringLiteral("Товар");
    call(driver.FNOperation());
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 1;
    call(driver.FNCloseCheckEx());
    return written + QFileInfo(archive).size() - archiveBefore;
}

} // namespace

// The register's files under a long run of receipts.
class TestRegisterFiles : public QObject
{
    Q_OBJECT

private slots:
    void receiptSaveCostStaysWithTheArchiveGrowing();
};

// A receipt's save writes as much after hundreds of receipts as after a few, and the state saved
// then reads back whole.
void TestRegisterFiles::receiptSaveCostStaysWithTheArchiveGrowing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    Emulator().Reset();
    RegisterEmulatedTarvin();
    UseSavedRegister(file);
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TTarvin driver;
    qint64 early = 0;
    qint64 late = 0;
    for (int receipt = 1; receipt <= 400; ++receipt) {
        const qint64 written = ReceiptBytes(driver, file);
        if (receipt == 10)
            early = written;
        late = written;
    }
    // A few digits more in the counters and sums, nothing of the earlier receipts (each of which
    // alone adds hundreds of bytes to the archive).
    QVERIFY2(late - early < early / 20, qPrintable(QStringLiteral("%1 then %2 bytes").arg(early).arg(late)));

    const QJsonObject saved = Emulator().DefaultRegister()->State().ToJson();
    const int documents = Emulator().DefaultRegister()->State().LastDocumentNumber();
    Emulator().Reset();
    UseSavedRegister(file);
    const TRegisterState &read = Emulator().DefaultRegister()->State();
    QCOMPARE(read.ToJson(), saved);
    QCOMPARE(read.Archive.size(), qsizetype(documents));
    QCOMPARE(read.Archive.last().Number, documents);
    QVERIFY(boxes.Errors.isEmpty());
    Emulator().Reset();
}

REGISTER_TEST(TestRegisterFiles)

#include "tst_RegisterFiles.moc"
