#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class TEmulatedRegister;

// The emulated register's paper as it comes out of the printer, kept up to date while it prints.
class TfmEmulatorTape : public QWidget
{
    Q_OBJECT

public:
    explicit TfmEmulatorTape(std::shared_ptr<TEmulatedRegister> device, QWidget *parent = nullptr);

    // The most lines the window shows: the end of the tape, however long a run has made it.
    static constexpr int WindowLines = 1000;
    // The most pictures it shows: a run of barcode samples, not the whole tape.
    static constexpr int WindowPictures = 20;

private:
    void Refresh();

    std::shared_ptr<TEmulatedRegister> FRegister;
    QPlainTextEdit *memTape;
    // The last pictures printed (graphics, barcodes) one under another, each at its printed size: a
    // pixel a dot.
    QLabel *imgPicture;
    // Follows the newest picture, which it shows whole: as wide as the paper, as tall as the picture
    // up to MaxPictureView.
    QScrollArea *sbPictures;
    // A register printing thousands of lines a second is shown a few times a second, not per line.
    QTimer *FRefreshTimer;
};

// Shows the tape window of the register (one window, opened anew when already open) in front of `over`,
// the window that asks for it (the emulator's modal property dialog), and gives it the focus.
void ShowEmulatorTape(std::shared_ptr<TEmulatedRegister> device, QWidget *over);
