/*
 * Tests AskSaveFileName, AskOpenFileName and WithDefaultExt without showing a window.
 * SetModalRunner installs a function that receives the QFileDialog in place of running it, selects
 * a filter and a file, and returns Accepted or Rejected. The save test checks that the dialog's
 * answer agrees with WithDefaultExt on the typed name and reports the chosen filter index. The
 * open tests check that an existing file keeps its name and that a rejected dialog gives an empty
 * string.
 */
#include "FileDialogs.h"
#include "ModalDialogs.h"
#include "TestRegistry.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

// The one place that runs a file dialog and gives a name typed without an extension the default one.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void defaultExtensionOnlyWhereNoneWasTyped_data();
    void defaultExtensionOnlyWhereNoneWasTyped();
    void openDialogKeepsAnExistingFile_data();
    void openDialogKeepsAnExistingFile();
    void cancelledDialogGivesNoName();
};

void TestFileDialogs::cleanup()
{
    // The runners capture test locals by reference, so clearing the runner after each test keeps
    // none of them alive past its test.
    SetModalRunner({});
}

void TestFileDialogs::defaultExtensionOnlyWhereNoneWasTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("filter");
    QTest::newRow("no extension") << "/tmp/report" << "txt" << "/tmp/report.txt" << 0;
    QTest::newRow("own extension kept") << "/tmp/report.log" << "txt" << "/tmp/report.log" << 0;
    // The dot in "v1.2" belongs to a folder, so the file name itself still counts as having no
    // extension.
    QTest::newRow("dot in a folder's name") << "/tmp/v1.2/report" << "crpt2" << "/tmp/v1.2/report.crpt2" << 0;
    // With an empty default extension the name stays as typed. Filter 1 checks that the index of
    // the selected filter is reported, not just 0.
    QTest::newRow("no default extension") << "/tmp/report" << "" << "/tmp/report" << 1;
}

void TestFileDialogs::defaultExtensionOnlyWhereNoneWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, ext);
    QFETCH(int, filter);
    const QStringList filters = {QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("Все файлы (*.*)")};
    SetModalRunner([&](QDialog *dialog) {
        // The Ask functions hand the runner the dialog they built, so the cast reaches the
        // selectFile and selectNameFilter calls.
        auto *files = static_cast<QFileDialog *>(dialog);
        files->selectNameFilter(filters.value(filter));
        files->selectFile(typed);
        return int(QDialog::Accepted);
    });
    int chosenFilter = -1;
    // QTEST compares against the current row's "chosen" column, and chosenFilter is filled through
    // the pointer.
    QTEST(AskSaveFileName(nullptr, {"dlgSave", filters, ext}, &chosenFilter), "chosen");
    QCOMPARE(chosenFilter, filter);
    // The same expected name from WithDefaultExt shows the dialog path applies exactly that rule.
    QTEST(WithDefaultExt(typed, ext), "chosen");
}

void TestFileDialogs::openDialogKeepsAnExistingFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("existing file without an extension") << "upd_app" << "upd_app";
    QTest::newRow("existing file with its extension") << "upd_app.bin" << "upd_app.bin";
    QTest::newRow("existing file with another extension") << "image.hex" << "image.hex";
}

// An open dialog names a file that is there: its name comes back as it is, whatever the default
// extension of the form.
void TestFileDialogs::openDialogKeepsAnExistingFile()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    // The files only need to exist, so each is opened empty and closed when its QFile goes out of
    // scope.
    for (const char *name : {"upd_app", "upd_app.bin", "image.hex"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    SetModalRunner([&](QDialog *dialog) {
        static_cast<QFileDialog *>(dialog)->selectFile(dir.filePath(typed));
        return int(QDialog::Accepted);
    });
    // Even the extensionless "upd_app" must not gain the default "bin", because that file is
    // there.
    const TFileDialog dialog{"dlgOpen", {QStringLiteral("*.bin"), QStringLiteral("*.*")}, QStringLiteral("bin")};
    QCOMPARE(AskOpenFileName(nullptr, dialog), dir.filePath(chosen));
}

void TestFileDialogs::cancelledDialogGivesNoName()
{
    SetModalRunner([](QDialog *dialog) {
        static_cast<QFileDialog *>(dialog)->selectFile(QStringLiteral("/tmp/report"));
        // A file is selected but the dialog is rejected, so the selection must be ignored and an
        // empty string returned.
        return int(QDialog::Rejected);
    });
    QCOMPARE(AskOpenFileName(nullptr, {"dlgOpen", {}, QStringLiteral("bin")}), QString());
}

REGISTER_TEST(TestFileDialogs)
#include "tst_FileDialogs.moc"
