#include "fmuFNArchive.h"

#include "CodePage.h"
#include "FileDialogs.h"
#include "NotificationReader.h"
#include "PageLoop.h"
#include "SysUtils.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"
#include "untFNNotificationArchive.h"
#include "untVInfo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

// The archive types the driver writes, in the order of the save dialog's filters.
const char *const ArchiveFilters[] = {"Отчет о считывании ФД (*.crpt)", "Отчет о считывании ФД (*.txt)"};
const char *const ArchiveExtensions[] = {".crpt", ".txt"};

constexpr int PageMargin = 4;

// 100 × done / count to the nearest integer, a half to the even one. In 64 bits: a count near the
// spin edits' limit overflows 32.
qint64 Percent(qint64 done, qint64 count)
{
    const qint64 quotient = done * 100 / count;
    const qint64 twiceRest = done * 100 % count * 2;
    return twiceRest > count || (twiceRest == count && quotient % 2 != 0) ? quotient + 1 : quotient;
}

} // namespace

QString GetDefaultFileName(const QString &serial, int first, int last)
{
    return QString::asprintf("Arc_%.16lld_%.2d_%.2d", static_cast<long long>(StrToInt64(serial)), first, last);
}

int GetFFDVersion(TDriver &driver)
{
    constexpr int OwnFieldModel = 19;
    if (driver.GetModelID() == OwnFieldModel)
        return driver.ReadTableInt(10, 1, 4) & 0xFF;
    if (driver.IsModelType2())
        return driver.ReadTableInt(10, 1, 29) & 0xFF;
    return driver.ReadTableInt(17, 1, 17) & 0xFF;
}

TfmFNArchive::TfmFNArchive(QWidget *parent) : TPage(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    FGroups = new QHBoxLayout;
    FGroups->addStretch();
    layout->addLayout(FGroups);

    TControlColumn archive = AddGroup("grpArchive", "Выгрузка архива ФН (для ЦРПТ)");
    seFirstDocumentNumber = archive.Spin({"seFirstDocumentNumber", "Номер первого ФД:", 1, 2147483647, 1});
    seLastDocumentNumber = archive.Spin({"seLastDocumentNumber", "Номер последнего ФД:", 1, 2147483647, 1});
    chkIncludeMarkingOnly = archive.Check({"chkIncludeMarkingOnly", "Включать только чеки с тегом 1162"});
    using P = TfmFNArchive;
    archive.Buttons<P>(this, {
        {"btnReadLastDoc", "Прочитать номер последнего ФД", "FNGetStatus", &P::btnReadLastDocClick},
        {"btnReadFNArchive", "Прочитать и сохранить архив ФН в файл...", "Сохранить архив ФН в файл",
         &P::btnReadFNArchiveClick},
        {"btnStop", "Прервать", "", nullptr},
    });
    btnStop = findChild<QPushButton *>(QStringLiteral("btnStop"));

    TControlColumn notifications = AddGroup("grpNotifications", "Отчет о реализации маркированного товара (ФФД 1.2)");
    edtFirstNotification = notifications.Edit({"edtFirstNotification", "Номер первого увед.:", "1", 25});
    edtNotificationCount = notifications.Edit({"edtNotificationCount", "Кол-во уведомлений:", "1", 25});
    chkDownloadAll = notifications.Check({"chkDownloadAll", "Выгрузить все уведомления", true});
    connect(chkDownloadAll, &QCheckBox::toggled, this, &TfmFNArchive::UpdateForm);
    notifications.Buttons<P>(this, {
        {"btnGetNotificationCount", "Запросить кол-во уведомлений", "Запросить количество уведомлений",
         &P::btnGetNotificationCountClick},
        {"btnSaveNotifications", "Выгрузить уведомления в файл...", "", &P::btnSaveNotificationsClick},
    });
    UpdateForm();

    // Below the tasks' groups: both tasks show their progress here.
    auto *progressRow = new QHBoxLayout;
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setTextVisible(false);
    Progress->setRange(0, 1);
    Progress->setValue(0);
    lblPercent = new QLabel(QStringLiteral("0%"), this);
    lblPercent->setObjectName(QStringLiteral("lblPercent"));
    progressRow->addWidget(Progress, 1);
    progressRow->addWidget(lblPercent);
    layout->addLayout(progressRow);
    layout->addStretch();
}

TControlColumn TfmFNArchive::AddGroup(const char *name, const char *caption)
{
    auto *group = new QGroupBox(QString::fromUtf8(caption), this);
    group->setObjectName(QLatin1String(name));
    FGroups->insertWidget(FGroups->count() - 1, group);
    auto *column = new QVBoxLayout(group);
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch();
    return TControlColumn(group, grid);
}

void TfmFNArchive::showEvent(QShowEvent *event)
{
    UpdateForm();
    TPage::showEvent(event);
}

void TfmFNArchive::UpdateForm()
{
    const bool range = !chkDownloadAll->isChecked();
    edtFirstNotification->setEnabled(range);
    edtNotificationCount->setEnabled(range);
}

void TfmFNArchive::ShowProgress(int done, int count)
{
    // The label first: what watches the bar finds the percent it goes with.
    lblPercent->setText(QString::number(Percent(done, count)) + QLatin1Char('%'));
    Progress->setValue(std::min(done, Progress->maximum()));
}

void TfmFNArchive::btnReadLastDocClick()
{
    RunAction(this, [&] {
        auto &d = Driver();
        Check(d.FNGetStatus());
        seLastDocumentNumber->setValue(d.DocumentNumber());
    });
}

// The driver keeps the documents read and writes the file itself; the page only names it. A stop,
// or a document the storage refuses, ends the reading with nothing written.
void TfmFNArchive::btnReadFNArchiveClick()
{
    RunAction(this, [&] {
        auto &d = Driver();
        Check(d.FNGetStatus());
        const int first = seFirstDocumentNumber->value();
        const int last = seLastDocumentNumber->value();
        QStringList filters;
        for (const char *filter : ArchiveFilters)
            filters << QString::fromUtf8(filter);
        int type = 0;
        const QString fileName =
            AskSaveFileName(this, {"SaveDialog", filters, {}, GetDefaultFileName(d.SerialNumber(), first, last)}, &type);
        if (fileName.isEmpty())
            return;
        if (last < first)
            throw Exception(GetRes("Номер последнего документа не может быть меньше номера первого документа"));

        // The bar runs over last - first and is full from the last but one document on; a single
        // document gets one step, as an empty range shows busy.
        const int count = int(qint64(last) - first + 1);
        Progress->setRange(0, std::max(1, last - first));
        ShowProgress(0, count);
        Check(d.ResetECR());
        Check(d.FNBeginReadArchive());
        // Held to the end of the action: a window closed meanwhile waits until the page is done.
        TPageLoop loop(this, btnStop);
        for (int done = 0; done < count; ++done) {
            // Asked before each document: a stop that comes while the last is read saves what was read.
            if (loop.Stopped())
                return;
            d.DocumentNumber = first + done;
            Check(d.FNReadArchiveItem());
            ShowProgress(done + 1, count);
            loop.Step();
        }
        // The extension goes on whatever the name ends with: the user chose the type by the filter.
        d.FileName = fileName + QLatin1String(ArchiveExtensions[type]);
        d.FNArchiveType = type;
        d.MarkingOnly = chkIncludeMarkingOnly->isChecked();
        Check(d.FNSaveArchive());
        MessageBoxes().ShowInformation(this, GetRes("Файл успешно сохранен"), ApplicationTitle());
    });
    btnStop->setEnabled(false);
}

void TfmFNArchive::btnGetNotificationCountClick()
{
    RunAction(this, [&] {
        auto &d = Driver();
        Check(d.FNBeginReadNotifications());
        edtFirstNotification->setText(QString::number(d.NotificationNumber()));
        edtNotificationCount->setText(QString::number(d.NotificationCount()));
    });
}

// The file is written before anything is confirmed: a storage lets a confirmed notification go, so one
// that failed to reach the file would be lost.
void TfmFNArchive::btnSaveNotificationsClick()
{
    RunAction(this, [&] {
        auto &d = Driver();
        const QString serial = AnsiToString(d.ReadTableStr(18, 1, 4));
        const int version = GetFFDVersion(d);
        const QString rnm = AnsiToString(d.ReadTableStr(18, 1, 3));
        TFNNotificationArchive archive(QStringLiteral("ONDREL: Morvex ") + GetFileVersionInfoStr(), rnm, serial,
                                       quint32(version));
        if (!ReadNotifications(archive))
            return;
        const TNotifications &read = archive.Notifications();
        if (read.GetCount() == 0)
            return;
        const QString fileName = AskSaveFileName(this, {"dlgSaveNotifications", {QStringLiteral("*.*")}, QStringLiteral("crpt2"),
                                                        QStringLiteral("%1_%2_%3")
                                                            .arg(serial)
                                                            .arg(read.GetItem(0).Number())
                                                            .arg(read.GetItem(read.GetCount() - 1).Number())});
        if (fileName.isEmpty())
            return;
        archive.SaveToFile(fileName);
        if (ConfirmNotifications(archive, read.GetCount()))
            MessageBoxes().ShowInformation(this, GetRes("Файл успешно сохранен"), ApplicationTitle());
    });
}

bool TfmFNArchive::ReadNotifications(TFNNotificationArchive &archive)
{
    auto &d = Driver();
    const bool all = chkDownloadAll->isChecked();
    // The range is only read when it is used: the edits are off while every notification is saved.
    const qint64 first = all ? 0 : StrToInt(edtFirstNotification->text());
    const qint64 count = all ? 0 : StrToInt(edtNotificationCount->text());
    lblPercent->setText(QStringLiteral("0%"));
    Progress->setValue(0);
    // Its own stop flag starts cleared; with no stop button only the window's closing sets it.
    TPageLoop loop(this, nullptr);
    Check(d.FNBeginReadNotifications());
    const int held = d.NotificationCount();
    // The part of the range before the storage's first notification is gone already. A range lying
    // wholly before it leaves nothing to read, and more than the storage holds cannot be read.
    const qint64 wanted = all ? held : count - std::max<qint64>(0, d.NotificationNumber() - first);
    const int target = int(std::min<qint64>(wanted, held));
    if (target < 1)
        return true;
    // One step to read and one to confirm each notification.
    Progress->setRange(0, 2 * target);
    while (archive.Notifications().GetCount() < target) {
        const std::optional<TNotification> notification = ReadNotification(d);
        if (!notification)
            break;
        if (all || notification->Number() >= first) {
            archive.Add(notification->Number(), notification->Bytes());
            ShowProgress(archive.Notifications().GetCount(), 2 * target);
        }
        if (!loop.Step())
            return false;
    }
    return true;
}

bool TfmFNArchive::ConfirmNotifications(const TFNNotificationArchive &archive, int done)
{
    auto &d = Driver();
    TPageLoop loop(this, nullptr);
    const TNotifications &read = archive.Notifications();
    for (int i = 0; i < read.GetCount(); ++i) {
        const TNotification &notification = read.GetItem(i);
        d.NotificationNumber = notification.Number();
        d.CheckSum = notification.GetCRC();
        Check(d.FNConfirmNotificationRead());
        ShowProgress(++done, Progress->maximum());
        if (!loop.Step())
            return false;
    }
    return true;
}
