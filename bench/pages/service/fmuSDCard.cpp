#include "fmuSDCard.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "FileDialogs.h"
#include "FileUtils.h"
#include "PageLoop.h"
#include "bench/core/untDriver.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int BlockSize = 128;
// A loader is 28 KB and a firmware 480 KB: a file of many megabytes is no card file, and sending it
// would hold the register for hours.
constexpr qint64 MaxCardFileSize = 16 * 1024 * 1024;

struct TSizeRule
{
    qint64 MinSize;  // a smaller file is refused before anything is sent
    bool (*NeedsClosingBlock)(qint64 size, bool d3);
};

// By FileType: a file past its type's size is closed with an empty block, but a loader on a register
// whose firmware version begins with "D.3", which closes it itself.
const TSizeRule SizeRules[] = {
    {0x7000, [](qint64 size, bool d3) { return size > 0x7000 && !d3; }},
    {0x78000, [](qint64 size, bool) { return size > 0x78000; }},
};

} // namespace

TfmSDCard::TfmSDCard(QWidget *parent) : TPage(parent), FLayout(this)
{
    TControlColumn &panel = FLayout.Panel();
    using P = TfmSDCard;
    panel.Buttons<P>(this, {
        {"btnFormatSDCard", "Отформатировать SD-карту", "ExchangeBytes", &P::btnFormatSDCardClick},
        {"btnWriteLoader", "Загрузить файл загрузчика на SD-карту...", "LoadBlockOnSDCard", &P::btnWriteLoaderClick},
        {"btnWriteFirmware", "Загрузить файл прошивки на SD-карту...", "LoadBlockOnSDCard", &P::btnWriteFirmwareClick},
        {"btnStop", "Прервать", "", nullptr},
    });
    btnStop = findChild<QPushButton *>(QStringLiteral("btnStop"));
    Progress = new QProgressBar(panel.Container());
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setValue(0);
    panel.Wide(Progress);
    lblLoading = panel.Label("Загрузка: 0%", "lblLoading");
    lblSuccess = panel.Label("Запись прошла успешно", "lblSuccess");
    lblSuccess->hide();
}

void TfmSDCard::btnFormatSDCardClick()
{
    RunAction(this, [&] { Check(Driver().SendCommand(QByteArray::fromHex("FE0400000000"))); });
}

void TfmSDCard::btnWriteLoaderClick()
{
    ChooseAndWrite(LoaderFile);
}

void TfmSDCard::btnWriteFirmwareClick()
{
    ChooseAndWrite(FirmwareFile);
}

void TfmSDCard::ChooseAndWrite(int fileType)
{
    const QString fileName =
        AskOpenFileName(this, {"dlgOpen", {QStringLiteral("*.bin"), QStringLiteral("*.*")}});
    if (fileName.isEmpty())
        return;
    // Written from the next turn of the event loop, not inside the click that opened the dialog: run
    // in there, the loop lost the first click on "Прервать" after the dialog closed.
    QTimer::singleShot(0, this, [this, fileName, fileType] { WriteFile(fileName, fileType); });
}

// The register's answers stay usable meanwhile: other pages may call the driver between two blocks,
// so the block count is the page's own and written before every block.
void TfmSDCard::WriteFile(const QString &fileName, int fileType)
{
    RunLoop(this, btnStop, [&](TPageLoop &loop) {
        // Read first: a file that cannot be read costs the register nothing.
        const QByteArray data = ReadFileData(fileName, MaxCardFileSize);
        // The end step, also after a failure: a refused command's description under the buttons.
        const auto end = qScopeGuard([&] {
            TDriver &d = Driver();
            if (d.ResultCode() != 0) {
                lblSuccess->setText(QStringLiteral("Ошибка: ") + d.ResultCodeDescription());
                lblSuccess->show();
            }
        });
        SendFile(loop, data, fileType);
    }, TPageLoop::THold::Shared);
}

void TfmSDCard::SendFile(TPageLoop &loop, const QByteArray &data, int fileType)
{
    TDriver &d = Driver();
    Check(d.GetECRStatus());
    const bool d3 = d.ECRSoftVersion().startsWith(QLatin1String("D.3"));
    SetProgress(0);
    lblSuccess->hide();
    loop.Step();
    d.FileType = fileType;
    const int type = d.FileType();
    if (type < 0 || type >= int(std::size(SizeRules)) || data.size() < SizeRules[type].MinSize)
        throw Exception(QStringLiteral("Invalid file size"));
    Progress->setValue(1);
    int blockNumber = 0;
    for (qsizetype offset = 0; offset < data.size(); offset += BlockSize) {
        d.BlockNumber = blockNumber;
        d.BlockData = AnsiToString(data.mid(offset, BlockSize));
        Check(d.LoadBlockOnSDCard());
        ++blockNumber;
        SetProgress(int(std::min<qint64>(100, (1 + qint64(BlockSize) * blockNumber) * 100 / data.size())));
        if (!loop.Step())
            throw Exception(QStringLiteral("Операция отменена"));
    }
    if (SizeRules[type].NeedsClosingBlock(data.size(), d3)) {
        d.BlockNumber = blockNumber;
        d.BlockData = QString();
        Check(d.LoadBlockOnSDCard());
    }
    lblSuccess->setText(QStringLiteral("Запись прошла успешно"));
    lblSuccess->show();
}

void TfmSDCard::SetProgress(int position)
{
    // A firmware file's percentage moves once in about 38 blocks; the bar and the label stand together,
    // so both are left alone meanwhile.
    if (position == Progress->value())
        return;
    Progress->setValue(position);
    lblLoading->setText(QStringLiteral("Загрузка: %1%").arg(position));
}
