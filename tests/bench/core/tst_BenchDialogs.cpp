/*
 * Tests the bench's dialogs across their lifetime. CreateBenchDialogs only records the main
 * window; each dialog is built the first time its accessor is called. FreeBenchDialogs deletes the
 * dialogs in reverse order of making and writes their fields to the settings file, after which the
 * accessors throw Exception. Each test starts from a deleted settings.ini in one temporary folder
 * and a fresh message box recorder, and follows stored field texts through being parsed into
 * Currency sums and reason-code bits.
 */
#include "BenchDialogs.h"
#include "Exceptions.h"
#include "FakeMessageBoxes.h"
#include "TestRegistry.h"
#include "fmuExpayments.h"
#include "fmuExpayments2.h"
#include "fmuReasonCodes.h"
#include "untUtil.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TStored = QMap<QString, QString>;

// Writes each entry under its full key, such as "fmExPayments.edtSumm3" with "5", as a previous
// run would have left it.
void Store(const TStored &values)
{
    const auto settings = OpenBenchSettings();
    for (auto it = values.begin(); it != values.end(); ++it)
        settings->setValue(it.key(), it.value());
}

// The dialog must contain a QLineEdit of that name.
QString Text(const QWidget &dialog, const char *editName)
{
    return dialog.findChild<QLineEdit *>(QLatin1String(editName))->text();
}

} // namespace

// The bench's long-lived dialogs: owned by the main window, made when first asked for, their fields kept
// from one run to the next.
class TestBenchDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogsAreMadeAndFreedInOrder();
    void aDialogNeverAskedForKeepsItsStoredFields();
    void firstStartShowsTheDesignValues();
    void storedTextsComeBackAsSums_data();
    void storedTextsComeBackAsSums();
    void badStoredTextTakesNoSum_data();
    void badStoredTextTakesNoSum();
    void reasonCodesComeBack_data();
    void reasonCodesComeBack();

private:
    QTemporaryDir FDir;
    std::unique_ptr<TFakeMessageBoxes> FBoxes;
    std::unique_ptr<QWidget> FMainWindow;
};

void TestBenchDialogs::init()
{
    FBoxes = std::make_unique<TFakeMessageBoxes>();
    // The folder lives for the whole test class, so the file is removed here to give each test no
    // stored values.
    QFile::remove(FDir.filePath(QStringLiteral("settings.ini")));
    SetBenchSettingsFile(FDir.filePath(QStringLiteral("settings.ini")));
    FMainWindow = std::make_unique<QWidget>();
}

void TestBenchDialogs::cleanup()
{
    // A failed check may have left the dialogs made.
    FreeBenchDialogs();
    // The main window is reset only after the dialogs are freed, because the dialogs are its
    // children.
    FMainWindow.reset();
    SetBenchSettingsFile(QString());
    FBoxes.reset();
}

void TestBenchDialogs::dialogsAreMadeAndFreedInOrder()
{
    CreateBenchDialogs(FMainWindow.get());
    // Registering makes no dialog yet.
    QVERIFY(FMainWindow->findChildren<QDialog *>().isEmpty());
    QCOMPARE(fmReasonCodes().objectName(), QStringLiteral("fmReasonCodes"));
    QCOMPARE(fmExPayments2().objectName(), QStringLiteral("fmExPayments2"));
    QCOMPARE(fmExPayments().objectName(), QStringLiteral("fmExPayments"));
    QCOMPARE(&fmExPayments(), &fmExPayments());  // made once
    QStringList made;
    QStringList freed;
    // Direct children are listed in the order they were added, which is the order the accessors
    // above first asked for them.
    for (QDialog *dialog : FMainWindow->findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        made << dialog->objectName();
        // The lambda holds a reference to freed, which stays alive until FreeBenchDialogs below
        // returns.
        connect(dialog, &QObject::destroyed, this, [&freed, name = dialog->objectName()] { freed << name; });
    }
    QCOMPARE(made, QStringList({"fmReasonCodes", "fmExPayments2", "fmExPayments"}));

    FreeBenchDialogs();
    // Freeing runs in reverse order of making.
    QCOMPARE(freed, QStringList({"fmExPayments", "fmExPayments2", "fmReasonCodes"}));
    QVERIFY(FMainWindow->findChildren<QDialog *>().isEmpty());
    QVERIFY_THROWS_EXCEPTION(Exception, fmReasonCodes());
    QVERIFY_THROWS_EXCEPTION(Exception, fmExPayments());
    QVERIFY_THROWS_EXCEPTION(Exception, fmExPayments2());
    QVERIFY(FBoxes->Errors.isEmpty());
}

// Most runs never show a dialog: its fields stored by an earlier run stay as they were, and a run that
// made none writes nothing at its end.
void TestBenchDialogs::aDialogNeverAskedForKeepsItsStoredFields()
{
    Store({{"fmExPayments.edtSumm3", "5"}, {"fmExPayments2.edtSumm17", "1,5"}});
    // Reads the raw file, giving an empty array when it does not exist, so that any rewrite shows
    // up even if the values stay the same.
    const auto bytes = [path = FDir.filePath(QStringLiteral("settings.ini"))] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray stored = bytes();
    CreateBenchDialogs(FMainWindow.get());
    FreeBenchDialogs();
    QCOMPARE(bytes(), stored);

    CreateBenchDialogs(FMainWindow.get());
    // Only fmExPayments is made here, so fmExPayments2 keeps its earlier stored "1,5" and
    // fmReasonCodes gets no keys at all.
    fmExPayments().findChild<QLineEdit *>(QStringLiteral("edtSumm3"))->setText(QStringLiteral("7"));
    FreeBenchDialogs();
    const auto settings = OpenBenchSettings();
    QCOMPARE(settings->value(QStringLiteral("fmExPayments.edtSumm3")).toString(), QStringLiteral("7"));
    QCOMPARE(settings->value(QStringLiteral("fmExPayments2.edtSumm17")).toString(), QStringLiteral("1,5"));
    QVERIFY(settings->allKeys().filter(QStringLiteral("fmReasonCodes")).isEmpty());
    QVERIFY(FBoxes->Errors.isEmpty());
}

void TestBenchDialogs::firstStartShowsTheDesignValues()
{
    CreateBenchDialogs(FMainWindow.get());
    QCOMPARE(Text(fmExPayments(), "edtSumm3"), QStringLiteral("0"));
    QCOMPARE(Text(fmExPayments2(), "edtSumm17"), QStringLiteral("0"));
    // The sum numbers are offset in the second dialog: Summ(3) reads edtSumm3, but Summ(16) reads
    // edtSumm17.
    QCOMPARE(fmExPayments().Summ(3), Currency());
    QCOMPARE(fmExPayments2().Summ(16), Currency());
    QCOMPARE(fmReasonCodes().GetCode(), 0u);
    QVERIFY(FBoxes->Errors.isEmpty());
}

void TestBenchDialogs::storedTextsComeBackAsSums_data()
{
    QTest::addColumn<bool>("secondDialog");
    QTest::addColumn<QString>("editName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("summ");
    QTest::addColumn<qint64>("value");
    // Value is in ten-thousandths. "12,345" rounds to 12.35, giving 123500; cutting it to kopecks
    // would give 123400 instead.
    QTest::newRow("sum 3, rounded to kopecks") << false << "edtSumm3" << "12,345" << 3 << qint64(123500);
    QTest::newRow("sum 13") << false << "edtSumm13" << "7" << 13 << qint64(70000);
    // The text "1,5" in edtSumm17 comes back as Summ(16) = 1.5, which is 15000.
    QTest::newRow("sum 16 of the second dialog") << true << "edtSumm17" << "1,5" << 16 << qint64(15000);
}

void TestBenchDialogs::storedTextsComeBackAsSums()
{
    QFETCH(bool, secondDialog);
    QFETCH(QString, editName);
    QFETCH(QString, text);
    QFETCH(int, summ);
    QFETCH(qint64, value);
    // Kept as a lambda so the dialog is looked up again after being freed and remade; a reference
    // held from the first run would point at a deleted dialog.
    auto dialog = [&]() -> TfmPaymentSums & {
        // The cast gives both branches the common base type TfmPaymentSums&, which the conditional
        // expression needs.
        return secondDialog ? static_cast<TfmPaymentSums &>(fmExPayments2()) : fmExPayments();
    };
    CreateBenchDialogs(FMainWindow.get());
    dialog().findChild<QLineEdit *>(editName)->setText(text);
    FreeBenchDialogs();

    CreateBenchDialogs(FMainWindow.get());
    QCOMPARE(dialog().findChild<QLineEdit *>(editName)->text(), text);
    QCOMPARE(dialog().Summ(summ).Value, value);
    QVERIFY(FBoxes->Errors.isEmpty());
}

void TestBenchDialogs::badStoredTextTakesNoSum_data()
{
    QTest::addColumn<TStored>("stored");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("sums 3..13") << TStored({{"fmExPayments.edtSumm3", "5"}, {"fmExPayments.edtSumm7", "x"}})
                                << QStringList({"Некорректное значение в поле\r\n\"Summ7\""});
    // The empty text in edtSumm17 counts as bad and is reported by sum number, Summ16, not by edit
    // name.
    QTest::newRow("both dialogs")
        << TStored({{"fmExPayments.edtSumm3", "5"}, {"fmExPayments.edtSumm7", "x"}, {"fmExPayments2.edtSumm5", "5"},
                    {"fmExPayments2.edtSumm17", ""}})
        << QStringList({"Некорректное значение в поле\r\n\"Summ16\"", "Некорректное значение в поле\r\n\"Summ7\""});
}

void TestBenchDialogs::badStoredTextTakesNoSum()
{
    QFETCH(TStored, stored);
    QFETCH(QStringList, errors);
    Store(stored);
    CreateBenchDialogs(FMainWindow.get());
    QVERIFY(FBoxes->Errors.isEmpty());  // nothing read till a dialog is asked for
    // The second dialog is asked for first, so its error comes first in the expected list.
    fmExPayments2();
    fmExPayments();
    QCOMPARE(FBoxes->Errors, errors);
    // The good stored text beside the bad one is not taken either.
    QCOMPARE(Text(fmExPayments(), "edtSumm3"), QStringLiteral("5"));
    QCOMPARE(Text(fmExPayments(), "edtSumm7"), QStringLiteral("x"));
    // Every sum from 3 to 13 stays zero, including Summ(3), whose stored "5" is valid.
    for (int n = 3; n <= 13; ++n)
        QCOMPARE(fmExPayments().Summ(n), Currency());
    // Every dialog was made all the same.
    QCOMPARE(fmReasonCodes().objectName(), QStringLiteral("fmReasonCodes"));
    QCOMPARE(fmExPayments2().objectName(), QStringLiteral("fmExPayments2"));
}

void TestBenchDialogs::reasonCodesComeBack_data()
{
    QTest::addColumn<quint32>("code");
    QTest::newRow("some reasons and other reasons") << 0x80000005u;
    QTest::newRow("none, after all") << 0u;
    // 0x803FFFFF has 23 bits set (bits 0 to 21 and bit 31), the same as the 23 stored boxes.
    QTest::newRow("all") << 0x803FFFFFu;
}

void TestBenchDialogs::reasonCodesComeBack()
{
    QFETCH(quint32, code);
    // Two runs: the boxes of the first are overwritten, cleared ones too.
    for (quint32 value : {~code & 0x803FFFFFu, code}) {
        CreateBenchDialogs(FMainWindow.get());
        fmReasonCodes().SetCode(value);
        FreeBenchDialogs();
    }
    // The boxes sit in the scroll box's unnamed content, which adds nothing to their names.
    const QStringList keys = OpenBenchSettings()->allKeys().filter(QStringLiteral("fmReasonCodes"));
    QCOMPARE(keys.size(), 23);
    // Every key has the form fmReasonCodes.scrlbx.chkN, with no extra level for the unnamed
    // content widget.
    QCOMPARE(keys.filter(QRegularExpression(QStringLiteral("^fmReasonCodes\\.scrlbx\\.chk\\d+$"))), keys);
    QVERIFY(keys.contains(QStringLiteral("fmReasonCodes.scrlbx.chk0")));
    QVERIFY(keys.contains(QStringLiteral("fmReasonCodes.scrlbx.chk22")));

    CreateBenchDialogs(FMainWindow.get());
    // Reading the boxes back after a fresh start gives exactly the code written in the second run.
    QCOMPARE(fmReasonCodes().GetCode(), code);
}

REGISTER_TEST(TestBenchDialogs)
#include "tst_BenchDialogs.moc"
