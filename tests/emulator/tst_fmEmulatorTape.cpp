#include "Emulator.h"
#include "TestRegistry.h"
#include "fmEmulatorTape.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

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

    // The narrow roll switched on in table 10: the paper shown narrows with the next print.
    void narrowTapeNarrowsThePaper()
    {
        Emulator().Reset();
        auto device = Emulator().DefaultRegister();
        TfmEmulatorTape window(device);
        auto *memo = window.findChild<QPlainTextEdit *>(QStringLiteral("memTape"));
        const int wide = memo->maximumWidth();
        QCOMPARE(device->Tables().Write(10, 1, 7, OleVariant(1)), 0);
        device->Tape().Append({TPaperLine::Printed, QStringLiteral("узкая")});
        QTRY_VERIFY(memo->maximumWidth() < wide);
        QVERIFY(memo->maximumWidth() > wide / 2);
        Emulator().Reset();
    }

    // Graphics show as the picture they printed, the last one below the text.
    void graphicsShowAsTheirPicture()
    {
        Emulator().Reset();
        auto device = Emulator().DefaultRegister();
        TfmEmulatorTape window(device);
        auto *picture = window.findChild<QLabel *>(QStringLiteral("imgPicture"));
        QVERIFY(picture->pixmap().isNull());
        TPaperLine graphics{TPaperLine::Graphics, QStringLiteral("графика, линии 1-2")};
        graphics.Picture = QImage(16, 2, QImage::Format_Mono);
        device->Tape().Append(graphics);
        device->Tape().Append({TPaperLine::Printed, QStringLiteral("после")});
        QTRY_COMPARE(picture->pixmap().size(), QSize(16, 2));
        Emulator().Reset();
    }
};

REGISTER_TEST(TestEmulatorTape)

#include "tst_fmEmulatorTape.moc"
