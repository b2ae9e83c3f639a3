#pragma once

#include "Clock.h"
#include "ComportUtils.h"
#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "WizardPages.h"
#include "fmuTCPParams.h"
#include "wizard/fmuMain.h"
#include "wizard/untDriver.h"

#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The wizard's window with all its pages, driven as a user would, on the emulated computer: its
// registers, its serial ports, and announcements heard on a free loopback port.
class TWizardWindow
{
public:
    TWizardWindow()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
        Emulator().DefaultRegister()->State().SerialNumber = QStringLiteral("0000000000012345");
        SetSerialPortSource([] { return Emulator().World().SerialDevices(); });
        // An unanswered search attempt waits a tenth of the driver's timeout: not here.
        SetSleepFunction([](int) {});
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    ~TWizardWindow()
    {
        FMain.reset();
        FreeGlobalDriver();
        SetSleepFunction({});
        SetSerialPortSource({});
        QLocale::setDefault(QLocale::c());
    }

    // Made on first use, so a test can script the emulator first; shown at once, as the program does.
    TfmMain &Main()
    {
        if (!FMain) {
            QList<TParamPageFactory> pages = WizardPageClasses();
            std::replace(pages.begin(), pages.end(), ParamPageFactory<TfmTCPParams>(),
                         TParamPageFactory{PageClass<TfmTCPParams>(), LoopbackTCPParams});
            FMain = std::make_unique<TfmMain>(pages, FDir.path() + QLatin1Char('/'));
            FMain->show();
        }
        return *FMain;
    }

    template <class T> T *Page() { return static_cast<T *>(Main().FindPageByClass(PageClass<T>())); }
    // A control of the page by its name.
    template <class T, class P> T *Control(const char *name) { return Page<P>()->template findChild<T *>(QLatin1String(name)); }
    QPushButton *Button(const char *name) { return Main().findChild<QPushButton *>(QLatin1String(name)); }
    template <class T> bool Shows() { return Main().PageIndex() == Main().Pages().IndexOf(Page<T>()); }
    void ClickNext() { Button("btnNext")->click(); }

    TFakeMessageBoxes Boxes;

private:
    static TParamPage *LoopbackTCPParams() { return new TfmTCPParams(nullptr, QHostAddress(QHostAddress::LocalHost), 0); }

    QTemporaryDir FDir;
    std::unique_ptr<TfmMain> FMain;
};
