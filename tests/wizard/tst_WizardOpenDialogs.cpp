/*
 * Checks that the wizard's open dialogs read the file the user picked, even when its name has no
 * extension. Each test first writes such a file into a temporary folder. It then builds
 * TOpenFixture, whose modal runner answers whatever dialog opens by selecting that file and
 * accepting. Finally it drives a wizard page and compares the fields that were loaded. The fixture
 * resets the emulator and the global driver and clears the controller's parameters, and its
 * destructor undoes the runner, the driver and the templates folder.
 */
#include "Emulator.h"
#include "ErrorText.h"
#include "FakeMessageBoxes.h"
#include "FakeWizardWindow.h"
#include "ModalDialogs.h"
#include "OFDTemplates.h"
#include "TestRegistry.h"
#include "WizardTestFiles.h"
#include "fmuOFDParams.h"
#include "fmuOpenRegParamsZelt.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The wizard's pages on the emulated register; the next open dialog answers with `fileName`.
struct TOpenFixture
{
    explicit TOpenFixture(const QString &fileName)
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
        CreateGlobalDriver();
        SetTemplatesDataFolder(Data.path());
        Controller().RegParams = TRegParams();
        Controller().NextPageClass = nullptr;
        // Each modal dialog shown while the fixture lives is cast to QFileDialog and answered with
        // fileName.
        SetModalRunner([fileName](QDialog *dialog) {
            static_cast<QFileDialog *>(dialog)->selectFile(fileName);
            return int(QDialog::Accepted);
        });
    }
    ~TOpenFixture()
    {
        SetModalRunner({});
        FreeGlobalDriver();
        SetTemplatesDataFolder(QString());
    }

    // Declared as members, these are built before the constructor body runs, so Data's path is
    // ready when it is given to SetTemplatesDataFolder.
    QTemporaryDir Data;
    TFakeWizardWindow Window;
    TFakeMessageBoxes Boxes;
};

} // namespace

// The wizard's open dialogs read the file the user chose under its own name: a file without an
// extension is not taken for one with the dialog's ".txt" or ".xml".
class TestWizardOpenDialogs : public QObject
{
    Q_OBJECT

private slots:
    void clientFirmFileWithoutExtension();
    void operatorTemplateWithoutExtension();
};

void TestWizardOpenDialogs::clientFirmFileWithoutExtension()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("zelt-params"));
    // A copy of the windows-1251 parameter fixture, under a name without an extension.
    QVERIFY(QFile::copy(::Data("zelt-params-1251.txt"), fileName));
    TOpenFixture f(fileName);
    TfmOpenRegParamsZelt page;
    // ErrorOf gives an empty string when Next throws nothing.
    QCOMPARE(ErrorOf([&] { page.Next(); }), QString());
    QCOMPARE(Controller().RegParams.User, "ООО \"Ромашка\"");
}

void TestWizardOpenDialogs::operatorTemplateWithoutExtension()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("operator"));
    SaveOFDTemplate(fileName, {"other.example", "8888", "Другой", "other.ru", "7728168971", "www.nalog.gov.ru", "", "", "a@b"});
    TOpenFixture f(fileName);
    TfmOFDParams page;
    // The click opens the file dialog, which the fixture's runner answers. The operator's name and
    // port are then read back from the chosen template into the page's fields.
    page.findChild<QPushButton *>(QStringLiteral("btnOpenFile"))->click();
    QVERIFY2(f.Boxes.Errors.isEmpty(), qPrintable(f.Boxes.Errors.join(u'\n')));
    QCOMPARE(Find<QLineEdit>(&page, "edtOFDName")->text(), "Другой");
    QCOMPARE(Find<QLineEdit>(&page, "edtOFDPort")->text(), "8888");
}

REGISTER_TEST(TestWizardOpenDialogs)
#include "tst_WizardOpenDialogs.moc"
