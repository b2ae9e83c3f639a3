/*
 * Reads a unit's memory image through the driver's dump commands, in two ways. By hand,
 * DampRequest sets the device code and shows the block count, and each GetData shows one block as
 * hex lines in the memo. In bulk, btnStartClick makes the same request, and ReadData resets the
 * shared state and starts FWorker. Its ThreadProc appends each block to FDump and counts
 * FBlockNumber, while the worker's timer calls UpdateProgress. OnCompleted is the end step: it
 * restores the buttons and warns of a failure. View and Save take FDump as it stands.
 */
#include "fmuReadDump.h"

#include "CodePage.h"
#include "FieldReaders.h"
#include "bench/core/untDriver.h"
#include "bench/core/untUtil.h"
#include "fmuDump.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

namespace {

constexpr int ProgressTimerInterval = 500;
// Bytes per memo line: a 40-byte block gives lines of 16, 16 and 8 bytes.
constexpr int BytesPerLine = 16;

} // namespace

TfmReadDump::TfmReadDump(QWidget *parent)
    : TPage(parent), FLayout(this), FWorker(this, ProgressTimerInterval, [this] { UpdateProgress(); })
{
    Memo = FLayout.AddMemo("Memo");
    TControlColumn &panel = FLayout.Panel();
    // Each item pairs its code with its label, and the codes jump from 10 straight to 134.
    cbDeviceCode = panel.Combo({"cbDeviceCode", "Устройство:"}, {
        {0, "00h Стационарная проверка ФП"},
        {1, "01h Накопитель ФП1"},
        {2, "02h Накопитель ФП2"},
        {3, "03h Часы"},
        {4, "04h Энергонезависимая память"},
        {5, "05h Процессор ФП / Память программ ФП"},
        {6, "06h Память программ"},
        {7, "07h Оперативная память"},
        {8, "08h Образ файловой системы"},
        {9, "09h Образ uLinux"},
        {10, "0Ah Исполняемый файл ПО"},
        {134, "86h Память программ КЯ"},
    });
    using P = TfmReadDump;

    TControlColumn blocks = panel.Group("gbBlocks", "Поблочный доступ");
    blocks.Buttons<P>(this, {{"btnDampRequest", "Запрос дампа", "DampRequest", &P::btnDampRequestClick}});
    // Read-only: only the driver's answer to DampRequest fills it.
    edtBlockCount = blocks.Edit({"edtBlockCount", "Количество блоков данных:"});
    edtBlockCount->setReadOnly(true);
    blocks.Buttons<P>(this, {{"btnGetData", "Получить данные", "GetData", &P::btnGetDataClick}});
    edtBlockNumber = blocks.Edit({"edtBlockNumber", "Номер блока данных:"});
    // Read-only: only a successful GetData fills it.
    edtBlockNumber->setReadOnly(true);
    blocks.Buttons<P>(this, {
        {"btnInterruptDataStream", "Прервать выдачу данных", "InterruptDataStream", &P::btnInterruptDataStreamClick},
    });

    TControlColumn all = panel.Group("gbAllBlocks", "Загрузка всех блоков");
    // btnStop gets no handler here; the constructor connects its click below instead.
    all.Buttons<P>(this, {
        {"btnStart", "Закачать данные", "DampRequest", &P::btnStartClick},
        {"btnStop", "Прервать", "", nullptr},
        {"btnViewData", "Посмотреть...", "", &P::btnViewDataClick},
        {"btnSaveDump", "Сохранить", "", &P::btnSaveDumpClick},
    }, 2);
    ProgressBar = new QProgressBar(all.Container());
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    all.Wide(ProgressBar);
    lblCount = all.Label("Получено блоков:", "lblCount");
    // The bar and the counter stay hidden until ReadData shows them.
    ProgressBar->hide();
    lblCount->hide();

    btnStart = findChild<QPushButton *>(QStringLiteral("btnStart"));
    // A loop's stop button, which the page's switching leaves alone: it is on only while the worker
    // reads, and its click is the worker's.
    btnStop = findChild<QPushButton *>(QStringLiteral("btnStop"));
    connect(btnStop, &QPushButton::clicked, this, [this] { btnStopClick(); });
}

void TfmReadDump::btnDampRequestClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.DeviceCode = ReadCode(cbDeviceCode);
        // A refused request clears the count, so no count from an earlier request stays on screen.
        if (d.DampRequest() == 0)
            edtBlockCount->setText(QString::number(d.DataBlockNumber()));
        else
            edtBlockCount->clear();
    });
}

void TfmReadDump::btnGetDataClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // The memo is cleared first, so a failed read leaves it empty.
        Memo->clear();
        if (d.GetData() != 0) {
            edtBlockNumber->clear();
            return;
        }
        edtBlockNumber->setText(QString::number(d.DataBlockNumber()));
        const QByteArray block = StringToAnsi(d.DataBlock());
        // An empty block still shows its one empty line.
        QStringList lines;
        // The at == 0 test forces one pass for an empty block; a 40-byte block runs with at = 0,
        // 16 and 32.
        for (qsizetype at = 0; at == 0 || at < block.size(); at += BytesPerLine)
            lines << StrToHex(block.mid(at, BytesPerLine), true);
        Memo->setPlainText(lines.join(QLatin1Char('\n')));
    });
}

void TfmReadDump::btnInterruptDataStreamClick()
{
    RunAction(this, [&] { Driver().InterruptDataStream(); });
}

void TfmReadDump::btnStartClick()
{
    RunHandler(this, [&] {
        // All buttons go off before the request and only btnStop comes back on; the guard below
        // undoes this unless the worker started.
        EnableButtons(false);
        btnStop->setEnabled(true);
        bool started = false;
        // A refused request, or a read that could not start, leaves the page idle.
        const auto idle = qScopeGuard([&] {
            if (started)
                return;
            ProgressBar->hide();
            lblCount->hide();
            EnableButtons(true);
            btnStop->setEnabled(false);
        });
        TDriver &d = Driver();
        d.DeviceCode = ReadCode(cbDeviceCode);
        if (d.DampRequest() != 0)
            return;
        FCount = unsigned(d.DataBlockNumber());
        ReadData();
        // This is set only after ReadData returns, so if anything before it throws, started stays
        // false and the guard restores the idle page.
        started = true;
    });
}

void TfmReadDump::ReadData()
{
    // A worker still ending its block would write into the new image: it goes first.
    FWorker.Join();
    // The state is reset before Start, so the first progress update shows 0 and not the previous
    // read's count.
    FDump.clear();
    FResultCode = 0;
    FResultCodeDescription.clear();
    FBlockNumber = 0;
    // The range runs from 0 to the requested count: for 50 blocks the bar is full once
    // FBlockNumber reaches 50.
    ProgressBar->setRange(0, int(FCount));
    ProgressBar->setValue(0);
    ProgressBar->show();
    lblCount->setText(QStringLiteral("Получено блоков: 0"));
    lblCount->show();
    // ThreadProc is the work and OnCompleted the end step that follows it.
    FWorker.Start([this] { ThreadProc(); }, [this] { OnCompleted(); });
}

// Stopping only asks: the image, the buttons and the driver stay the worker's until its end step.
void TfmReadDump::btnStopClick()
{
    FWorker.Stop();
    btnStop->setEnabled(false);
}

void TfmReadDump::ThreadProc()
{
    TDriver &d = Driver();
    // i counts from 1 and the stop flag is tested before each block: with FCount 3 and a stop
    // after the second block, FBlockNumber ends at 2.
    for (unsigned i = 1; i <= FCount && !FWorker.Stopped(); ++i) {
        const int code = d.GetData();
        if (code != 0) {
            FResultCodeDescription = d.ResultCodeDescription();
            FResultCode = code;
            break;
        }
        FDump += StringToAnsi(d.DataBlock());
        // The count moves only after the block has been appended, so it never runs ahead of FDump.
        FBlockNumber = i;
    }
    // Only a read that ran out or was stopped ends the stream; a failed block sends nothing more.
    if (FResultCode == 0)
        d.InterruptDataStream();
}

void TfmReadDump::OnCompleted()
{
    UpdateProgress();
    EnableButtons(true);
    btnStop->setEnabled(false);
    ProgressBar->hide();
    lblCount->hide();
    // The "\n\r" is shown as its four characters: the text the users know.
    if (FResultCode != 0)
        MessageBoxes().ShowWarning(
            this, QStringLiteral("Ошибка %1: %2\\n\\r").arg(QString::number(FResultCode), FResultCodeDescription),
            ApplicationTitle());
}

void TfmReadDump::UpdateProgress()
{
    // The atomic is read once, so the bar and the label show the same number.
    const unsigned received = FBlockNumber;
    ProgressBar->setValue(int(received));
    lblCount->setText(QStringLiteral("Получено блоков: %1").arg(received));
}

void TfmReadDump::btnViewDataClick()
{
    RunHandler(this, [&] {
        TDriver &d = Driver();
        // The viewer gets the driver's current device code and its description together with the
        // image.
        const TDeviceRec device{d.DeviceCode(), d.DeviceCodeDescription()};
        ShowDumpDlg(this, FDump, device);
    });
}

void TfmReadDump::btnSaveDumpClick()
{
    RunHandler(this, [&] { SaveDumpAs(this, FDump, "dlgSave"); });
}
