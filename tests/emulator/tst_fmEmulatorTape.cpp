#include "BarcodeReader.h"
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"
#include "fmEmulatorProperties.h"
#include "fmEmulatorTape.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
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

    // Each barcode shows as printed, a pixel a dot, the newest under the ones before it.
    void barcodesShowAtTheirPrintedSize()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
        auto device = Emulator().DefaultRegister();
        TfmEmulatorTape window(device);
        auto *picture = window.findChild<QLabel *>(QStringLiteral("imgPicture"));
        TTarvin d;
        d.BarcodeType = 3;
        d.BarCode = QStringLiteral("https://check.egais.ru?id=1");
        d.BarcodeParameter3 = 6;
        QCOMPARE(d.LoadAndPrint2DBarcode(), 0);
        d.BarcodeParameter3 = 3;
        QCOMPARE(d.LoadAndPrint2DBarcode(), 0);
        const QList<QImage> printed = device->Tape().LastPictures(2);
        QCOMPARE(printed.size(), 2);
        QTRY_COMPARE(picture->pixmap().size(), QSize(576, printed[0].height() + 8 + printed[1].height()));
        const QImage shown = picture->pixmap().toImage();
        QCOMPARE(shown.copy(0, 0, 576, printed[0].height()), printed[0].convertToFormat(QImage::Format_RGB32));
        QCOMPARE(ReadBarcode(shown.copy(0, printed[0].height() + 8, 576, printed[1].height())),
                 (TReadBarcode{"QRCode", "https://check.egais.ru?id=1"}));
        Emulator().Reset();
    }

    // The newest picture comes into view however many were printed before it; a QR of version 14 (73
    // modules) at six dots a module fits whole, as does the paper's width, and the text stays at its end.
    void newestPictureIsShownWhole()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
        auto device = Emulator().DefaultRegister();
        TfmEmulatorTape window(device);
        window.show();
        auto *picture = window.findChild<QLabel *>(QStringLiteral("imgPicture"));
        auto *area = window.findChild<QScrollArea *>(QStringLiteral("sbPictures"));
        QVERIFY(area);
        for (int n = 1; n <= 50; ++n)
            device->Tape().Append({TPaperLine::Printed, QStringLiteral("строка %1").arg(n)});
        TTarvin d;
        d.BarcodeType = 3;
        d.BarCode = QStringLiteral("https://check.egais.ru?id=1");
        d.BarcodeParameter1 = 14;
        d.BarcodeParameter3 = 6;
        for (int n = 0; n < 3; ++n)
            QCOMPARE(d.LoadAndPrint2DBarcode(), 0);
        const QImage newest = device->Tape().LastPicture();
        QCOMPARE(Ink(newest).size(), QSize(73 * 6, 73 * 6));
        QTRY_COMPARE(picture->pixmap().height(), 3 * newest.height() + 2 * 8);
        QScrollBar *bar = area->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        QVERIFY(area->viewport()->width() >= newest.width());
        QVERIFY(area->viewport()->height() >= newest.height());
        // The text, with less room beside the pictures, still shows its last line.
        QScrollBar *text = window.findChild<QPlainTextEdit *>(QStringLiteral("memTape"))->verticalScrollBar();
        QTRY_COMPARE(text->value(), text->maximum());
        Emulator().Reset();
    }

    // Opened from the emulator's modal property dialog, the paper window comes up over it and answers
    // the user (the dialog holds every other window of the program off): it takes the focus, and its
    // button tears the tape off. It stays open once the dialog is closed, to follow what is printed next.
    void windowOpenedFromThePropertyDialogAnswersTheUser()
    {
        Emulator().Reset();
        const auto device = Emulator().DefaultRegister();
        device->Tape().Append({TPaperLine::Printed, QStringLiteral("строка")});
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto dialog = std::make_unique<TfmEmulatorProperties>(&main);
        // The driver's settings, where the register is.
        dialog->SetSettings({});
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        dialog->findChild<QPushButton *>(QStringLiteral("btnTape"))->click();
        QPointer<QWidget> tape;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("fmEmulatorTape") && widget->isVisible())
                tape = widget;
        QVERIFY(tape);
        QTRY_COMPARE(QApplication::activeWindow(), tape.data());
        // Clicked through the window, as the user clicks: a window the dialog holds off gets nothing.
        auto *tear = tape->findChild<QPushButton *>(QStringLiteral("btnClear"));
        QTest::mouseClick(tape->windowHandle(), Qt::LeftButton, {}, tear->mapTo(tape, tear->rect().center()));
        QCOMPARE(device->Tape().Text(), QStringList());
        dialog.reset();
        QVERIFY(tape);
        QVERIFY(tape->isVisible());
        delete tape;
        Emulator().Reset();
    }
};

REGISTER_TEST(TestEmulatorTape)

#include "tst_fmEmulatorTape.moc"
