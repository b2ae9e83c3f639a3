/*
 * Provides small TPage subclasses that stand in for real pages in the bench's core tests.
 * TFixturePage's Run button goes through RunAction: it copies the edit's text into the driver,
 * calls PrintString, checks the code and then writes "done" into the edit. It also appends each
 * Initialize, UpdatePage and UpdateObject call to Log, which several pages may share.
 * TLoopFixturePage's button goes through RunLoop with its own stop button and makes up to 100
 * driver calls, each guarded by loop.Step().
 */
#pragma once

#include "bench/core/untDriver.h"
#include "PageLoop.h"
#include "untPages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A small page as the real ones are built: named controls, a button whose handler sets a driver
// property, calls one method and checks its result.
class TFixturePage : public TPage
{
    Q_OBJECT

public:
    explicit TFixturePage(QWidget *parent = nullptr) : TPage(parent)
    {
        setObjectName(QStringLiteral("fmFixture"));
        setWindowTitle(QStringLiteral("Проба"));
        edtText = new QLineEdit(QStringLiteral("design"), this);
        edtText->setObjectName(QStringLiteral("edtText"));
        cbKind = new QComboBox(this);
        cbKind->setObjectName(QStringLiteral("cbKind"));
        cbKind->addItems({QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три")});
        btnRun = new QPushButton(QStringLiteral("Выполнить"), this);
        btnRun->setObjectName(QStringLiteral("btnRun"));
        btnOther = new QPushButton(QStringLiteral("Другое"), this);
        btnOther->setObjectName(QStringLiteral("btnOther"));
        auto *layout = new QVBoxLayout(this);
        for (QWidget *control : std::initializer_list<QWidget *>{edtText, cbKind, btnRun, btnOther})
            layout->addWidget(control);
        // Only btnRun is wired; btnOther exists so tests can check that captions are found among
        // several buttons.
        connect(btnRun, &QPushButton::clicked, this, [this] { btnRunClick(); });
    }

    void btnRunClick()
    {
        RunAction(this, [&] {
            // Depth counts runs of this body in progress at once. MaxDepth keeps the highest
            // count, so a value above 1 shows that a second press started during the driver call.
            ++Depth;
            MaxDepth = qMax(MaxDepth, Depth);
            auto &driver = Driver();
            driver.StringForPrinting = edtText->text();
            const int code = driver.PrintString();
            // Depth is lowered right after the driver call, so only the call itself counts as
            // nested, not Check or the edit's reset.
            --Depth;
            Check(code);
            // This is reached only after Check returns, so the edit reading "done" tells a test
            // the handler went past the check.
            edtText->setText(QStringLiteral("done"));
        });
    }

    // The window title is part of each entry so that a shared Log shows which page each call came
    // from.
    void Initialize() override { *Log << QStringLiteral("Initialize ") + windowTitle(); }
    void UpdatePage() override { *Log << QStringLiteral("UpdatePage ") + windowTitle(); }
    void UpdateObject() override { *Log << QStringLiteral("UpdateObject ") + windowTitle(); }

    QLineEdit *edtText;
    QComboBox *cbKind;
    QPushButton *btnRun;
    QPushButton *btnOther;
    QStringList Calls;
    QStringList *Log = &Calls;  // pages may share one log to show the order across them
    int Depth = 0;
    int MaxDepth = 0;
};

// A page of a class derived from the fixture's, captioned apart.
class TDerivedFixturePage : public TFixturePage
{
    Q_OBJECT

public:
    explicit TDerivedFixturePage(QWidget *parent = nullptr) : TFixturePage(parent)
    {
        setObjectName(QStringLiteral("fmDerivedFixture"));
        setWindowTitle(QStringLiteral("Проба 2"));
    }
};

// A page whose button runs a loop of driver calls on the main thread, with its stop button.
class TLoopFixturePage : public TPage
{
    Q_OBJECT

public:
    explicit TLoopFixturePage(QWidget *parent = nullptr) : TPage(parent)
    {
        btnLoop = new QPushButton(QStringLiteral("Цикл"), this);
        btnLoop->setObjectName(QStringLiteral("btnLoop"));
        btnStop = new QPushButton(QStringLiteral("Прервать"), this);
        btnStop->setObjectName(QStringLiteral("btnStop"));
        // The stop button starts disabled. The harness's ButtonsEnabled expects a loop's stop
        // button to be the one button that is off when idle.
        btnStop->setEnabled(false);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(btnLoop);
        layout->addWidget(btnStop);
        connect(btnLoop, &QPushButton::clicked, this, [this] { btnLoopClick(); });
    }

    void btnLoopClick()
    {
        RunLoop(this, btnStop, [&](TPageLoop &loop) {
            // Step() is asked before every driver call, so a loop that Step ends makes no further
            // call. Otherwise the loop stops after 100 calls.
            for (int step = 0; step < 100 && loop.Step(); ++step) {
                Driver().PrintString();
                if (OnStep)
                    OnStep(step);
            }
            // This is written whichever way the for loop ended, so a test can see that the body
            // returned normally.
            Log << QStringLiteral("loop returned");
        });
    }

    QPushButton *btnLoop;
    QPushButton *btnStop;
    // When set, it is called after each driver call with the step index, from 0 to 99; when empty,
    // it is skipped.
    std::function<void(int)> OnStep;
    QStringList Log;
};
