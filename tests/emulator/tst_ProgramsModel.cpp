/*
 * Checks which model profile and state file the emulator takes from the environment variable named
 * by EmulatorModelVariable. Unset gives the default profile and register.json, "fm" gives fm and
 * register-fm.json, and an unknown value falls back to the default profile with one error shown.
 */
#include "EmulatedRegister.h"
#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "TestRegistry.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The programs emulate the model the environment names, each model with a state file of its own.
class TestProgramsModel : public QObject
{
    Q_OBJECT

private slots:
    void init() { Emulator().Reset(); }
    void cleanup()
    {
        // Unsetting the variable here keeps one row's value out of the next row, because the
        // "unset" row never writes it.
        qunsetenv(EmulatorModelVariable);
        Emulator().Reset();
    }

    void modelFromTheEnvironment_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("stateFile");
        QTest::addColumn<int>("errors");
        QTest::newRow("unset") << QString() << DefaultModelProfile().Key << "register.json" << 0;
        QTest::newRow("fm") << "fm" << "fm" << "register-fm.json" << 0;
        QTest::newRow("unknown") << "fs-x" << DefaultModelProfile().Key << "register.json" << 1;
    }

    void modelFromTheEnvironment()
    {
        QFETCH(QString, variable);
        QFETCH(QString, model);
        QFETCH(QString, stateFile);
        QFETCH(int, errors);
        if (!variable.isEmpty())
            qputenv(EmulatorModelVariable, variable.toUtf8());
        QCOMPARE(QFileInfo(DefaultRegisterStatePath()).fileName(), stateFile);
        // boxes stays alive while UseSavedRegister runs, so its Errors holds what loading the
        // register reported.
        TFakeMessageBoxes boxes;
        QTemporaryDir dir;
        UseSavedRegister(dir.filePath(QStringLiteral("register.json")));
        QCOMPARE(Emulator().DefaultRegister()->Profile().Key, model);
        QCOMPARE(boxes.Errors.size(), errors);
    }
};

REGISTER_TEST(TestProgramsModel)

#include "tst_ProgramsModel.moc"
