/*
 * Writes the answers of the 1.2 marking-code commands as labelled lines: each Add function reads
 * one record's fields and appends label-plus-value lines, taking the texts for codes from
 * MarkingTexts. The labels come through GetRes, so their padding is part of the translated string.
 * AddMarkingCheck is the only one with branches: it stops early when the storage did not check the
 * code or asked no server, and writes the server part according to the storage's answer code.
 */
#include "MarkingReport.h"

#include "BinUtils.h"
#include "CodePage.h"
#include "MarkingTexts.h"
#include "MemoText.h"
#include "gnugettext.h"

namespace {

// The storage's answer to the online check: the server answered, or the answer was refused.
constexpr int ServerAnswered = 0;
// Only these two codes bring a status line; any other answer code gets just its own line.
constexpr int ServerAnswerRefused = 32;

QString Number(qint64 value)
{
    return QString::number(value);
}

} // namespace

void AddMarkingCheck(TMemoLines &lines, const TMarkingCheck &c, TMarkingStep step)
{
    // -1 means no check was made, so nothing is written, not even the server part.
    if (c.CheckItemLocalResult() == -1)
        return;
    lines.Add(GetRes("Статус локальной проверки    : ") + Number(c.CheckItemLocalResult()));
    lines.Add(CheckItemLocalResultToStr(c.CheckItemLocalResult()));
    lines.Add(GetRes("Результат локальной проверки : ")
              + NumberAndText(c.CheckItemLocalError(), CheckItemLocalErrorToStr(c.CheckItemLocalError())));
    lines.Add(GetRes("Распознанный тип КМ          : ") + NumberAndText(c.MarkingType2(), MarkingTypeToStr2(c.MarkingType2())));
    const int server = c.KMServerErrorCode();
    if (server == -1)
        return;
    lines.Add(GetRes("Код ответа ФН на команду онлайн-проверки: ") + NumberAndText(server, KMServerErrorCodeToStr(server)));
    const int status = c.KMServerCheckingStatus();
    // The same status value is read as a bit set after a server answer and as a reason code after
    // a refusal.
    if (server == ServerAnswered) {
        lines.Add(GetRes("Результат проверки КМ        : ") + Number(status));
        lines.Add(KMServerCheckingStatusToStr(status));
        lines.Add(GetRes("Реквизиты ответа сервера     : ") + c.TLVDataHex());
    } else if (server == ServerAnswerRefused) {
        // The Check label carries shorter padding than the Send label; the text before the padding
        // is the same.
        const QString label = step == TMarkingStep::Check ? GetRes("Причина ошибки             : ")
                                                           : GetRes("Причина ошибки               : ");
        lines.Add(label + NumberAndText(status, ReasonErrorToStr(status)));
    }
}

void AddSavedCheckingStatus(TMemoLines &lines, int status)
{
    lines.Add(GetRes("Сохраненный результат проверки КМ: ") + Number(status));
    lines.Add(KMServerCheckingStatusToStr(status));
}

void AddMarkingWorkStatus(TMemoLines &lines, const TMarkingWorkStatus &s)
{
    lines.Add(GetRes("Состояние проверки КМ               : ")
              + NumberAndText(s.MCCheckStatus(), MCCheckStatusToStr(s.MCCheckStatus())));
    lines.Add(GetRes("Сост. по форм. уведомления          : ")
              + NumberAndText(s.MCNotificationStatus(), MCNotificationStatusToStr(s.MCNotificationStatus())));
    lines.Add(GetRes("Флаги разрешения команд работы с КМ : ") + Number(s.MCCommandFlags()));
    lines.Add(GetRes("Кол-во сохр. результатов проверки КМ: ") + Number(s.MCCheckResultSavedCount()));
    lines.Add(GetRes("Кол-во КМ, вкл. в уведомление о реализации: ") + Number(s.MCRealizationCount()));
    lines.Add(GetRes("Заполнение области хранения уведомлений   : ")
              + NumberAndText(s.MCStorageSize(), MCStorageSizeToStr(s.MCStorageSize())));
    lines.Add(GetRes("Количество уведомлений в очереди: ") + Number(s.MessageCount()));
}

void AddNotificationsStart(TMemoLines &lines, const TNotificationsStart &s)
{
    lines.Add(GetRes("Количество уведомлений    : ") + Number(s.NotificationCount()));
    lines.Add(GetRes("Номер первого уведомления : ") + Number(s.NotificationNumber()));
    lines.Add(GetRes("Размер первого уведомления: ") + Number(s.NotificationSize()));
}

void AddNotificationBlock(TMemoLines &lines, const TNotificationBlock &b)
{
    lines.Add(GetRes("Номер текущего уведомления   : ") + Number(b.NotificationNumber()));
    lines.Add(GetRes("Смещение текущего уведомления: ") + Number(b.DataOffset()));
    lines.Add(GetRes("Размер текущего уведомления  : ") + Number(b.NotificationSize()));
    // The block is turned to bytes with StringToAnsi before the hex output, which starts on its
    // own line after the label.
    lines.Add(GetRes("Блок данных                  : ") + QLatin1Char('\n') + BytesToHex(StringToAnsi(b.DataBlock())));
}

void AddNotification(TMemoLines &lines, const TNotification &n)
{
    lines.Add(GetRes("Уведомление: ") + Number(n.Number()));
    lines.Add(GetRes("CRC: ") + Number(n.GetCRC()));
    lines.Add(GetRes("Данные:"));
    lines.Add(BytesToHex(n.Bytes()));
}
