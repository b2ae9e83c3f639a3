#include "Emulator.h"
#include "TestRegistry.h"
#include "fmEmulatorTape.h"

#include <QPlainTextEdit>
#include <QTest>

// The paper window of the emulated register.
class TestEmulatorTape : public QObject
{
    Q_OBJECT

private slots:
    // A long run's tape is shown by its end, and the window follows what is printed next.
    void windowShowsTheEndOfALongTape()
    {
        Emulator().Reset();
        auto device = Emulator().DefaultRegister();
        TPaperTape &tape = device->Tape();
        tape.Clear();
        for (int n = 1; n <= 3000; ++n)
            tape.Append({TPaperLine::Printed, QStringLiteral("строка %1").arg(n)});
        TfmEmulatorTape window(device);
        auto *memo = window.findChild<QPlainTextEdit *>(QStringLiteral("memTape"));
        QCOMPARE(memo->blockCount(), TfmEmulatorTape::WindowLines);
        QCOMPARE(memo->document()->firstBlock().text(), QStringLiteral("строка 2001"));
        tape.Append({TPaperLine::Printed, QStringLiteral("последняя")});
        QTRY_COMPARE(memo->document()->lastBlock().text(), QStringLiteral("последняя"));
        QCOMPARE(memo->blockCount(), TfmEmulatorTape::WindowLines);
        Emulator().Reset();
    }
};

REGISTER_TEST(TestEmulatorTape)

#include "tst_fmEmulatorTape.moc"
