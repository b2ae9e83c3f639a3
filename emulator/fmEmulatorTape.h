#pragma once

#include <QWidget>
#include <memory>

class QPlainTextEdit;
class TEmulatedRegister;

// The emulated register's paper as it comes out of the printer, kept up to date while it prints.
class TfmEmulatorTape : public QWidget
{
    Q_OBJECT

public:
    explicit TfmEmulatorTape(std::shared_ptr<TEmulatedRegister> device, QWidget *parent = nullptr);

private:
    void Refresh();

    std::shared_ptr<TEmulatedRegister> FRegister;
    QPlainTextEdit *memTape;
};

// Shows the tape window of the register (one window, brought to the front when already open).
void ShowEmulatorTape(std::shared_ptr<TEmulatedRegister> device);
