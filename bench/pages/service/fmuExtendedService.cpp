#include "fmuExtendedService.h"

#include "Exceptions.h"
#include "ExtendedServiceTexts.h"
#include "PageLayout.h"
#include "bench/core/untDriver.h"
#include "bench/core/untUtil.h"
#include "gnugettext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSettings>

namespace {

// The register's codes for service work: the password its service fields of table 10 are written
// under, and the access code that lets the date of the last fiscal document be set. Kept in the
// bench's settings, not in the program, so a firmware with other codes needs no new build.
const QString ServicePasswordKey = QStringLiteral("Service/ServicePassword");
constexpr int DefaultServicePassword = 73951;
const QString AccessCodeKey = QStringLiteral("Service/LastFDDateAccessCode");
const QString DefaultAccessCode = QStringLiteral("5AA5C33C");

int ServicePassword()
{
    bool ok = false;
    const int password = OpenBenchSettings()->value(ServicePasswordKey, DefaultServicePassword).toInt(&ok);
    if (!ok || password < 0)
        throw Exception(GetRes("Неверное значение настройки %1").arg(ServicePasswordKey));
    return password;
}

QByteArray LastDocumentDateCommand()
{
    const QString code = OpenBenchSettings()->value(AccessCodeKey, DefaultAccessCode).toString();
    const QByteArray bytes = QByteArray::fromHex(code.toLatin1());
    if (bytes.size() != 4 || bytes.toHex().compare(code.toLatin1(), Qt::CaseInsensitive) != 0)
        throw Exception(GetRes("Неверное значение настройки %1").arg(AccessCodeKey));
    return QByteArray::fromHex("FEE2") + bytes;
}

constexpr int ServiceTable = 10;

// A run of fields of one table set to one value each by the classic and by the compact form.
struct TPrintFormRow
{
    int Table;
    int FirstField;
    int LastField;
    int Classic;
    int Compact;
};

// In the order the register takes them: tables 1 and 17 first, then the elements of table 8.
constexpr TPrintFormRow PrintFormRows[] = {
    {1, 16, 16, 1, 3}, {1, 29, 29, 4, 2},  {17, 18, 18, 0, 6}, {17, 56, 56, 0, 6}, {8, 1, 1, 1, 1},
    {8, 2, 17, 1, 5},  {8, 18, 18, 2, 4},  {8, 19, 23, 1, 5},  {8, 24, 24, 5, 5},
};

} // namespace

TfmExtendedService::TfmExtendedService(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    using P = TfmExtendedService;
    const auto raw = [](const char *hex) {
        return [bytes = QByteArray::fromHex(hex)](P &page) { page.SendRawCommand([&] { return bytes; }); };
    };
    panel.Buttons<P>(this, {
        {"btnSetDFU", "Перейти в режим DFU", "ExchangeBytes", raw("FEED00000000")},
        {"btnFormatSD", "Отформатировать карту SD", "ExchangeBytes", raw("FE0400000000")},
        {"SetLastFDDate", "Установить дату последнего ФД", "Требуется прошивка 23.04.21 и новее",
         [](P &page) { page.SendRawCommand(LastDocumentDateCommand); }},
        {"btnEnable100Mbit", "Включить 100 Мбит", "Требуется прошивка 04.10.22 и новее", raw("FE0E01010000")},
        {"btnDisable100Mbit", "Выключить 100 Мбит", "ExchangeBytes", raw("FE0E01000000")},
        {"btnGetFwVersion", "Запрос версии прошивки платы", "Только для аппаратов с Устройством Модернизации",
         &P::btnGetFwVersionClick},
    }, 2);
    edtFwVersion = panel.Edit({"edtFwVersion"});
    edtFwVersion->setReadOnly(true);

    const auto service = [](int field, int value) { return [=](P &page) { page.SetServiceSwitch(field, value); }; };
    panel.Buttons<P>(this, {
        {"btnSetNarrowTape", "Включить узкую ленту", "WriteTable", service(7, 1)},
        {"btnSetWideTape", "Включить широкую ленту", "WriteTable", service(7, 0)},
        {"btnSetFNTimeout2sec", "Установить таймаут ФН 2 сек", "Для быстрой работы аппарата без ФН", service(10, 2)},
        {"btnSetFNTimeout30sec", "Установить таймаут ФН 30 сек", "WriteTable", service(10, 30)},
        {"btnDecreaseReceiptSensorSensitive", "Понизить чувств. датчика чековой ленты", "WriteTable", service(11, 50)},
        {"btnResetReceiptSensorSensitive", "Вернуть значение чувств. датчика чеков. ленты", "WriteTable",
         service(11, 130)},
        {"btnEnableWorkaroundBugFN", "Включить обход бага ФН 996044050x",
         "Обход плавающей ошибки 48 \"ФН не отвечает\"\n"
         "на ФН с номерами 996044050x.\n"
         "Требуется прошивка 15.06.22 и новее\n"
         "и подписка на обновления\n"
         "на III квартал 2022 г.",
         service(14, 1)},
        {"DisableWorkaroundBugFN", "Выключить обход бага ФН", "WriteTable", service(14, 0)},
    }, 2);
    // The item's index is the value the register takes.
    cbLogSettings = panel.Combo({"cbLogSettings"}, {"0 - Выключено ", "1 - COM порт ", "2 - По сети ", "3 - На SD"},
                                TComboCode::Index);
    panel.Buttons<P>(this, {
        {"btnSetLogging", "Записать настроойку логирования", "WriteTable", &P::btnSetLoggingClick},
        {"btnFNOSUSupport", "Поддержка ФН-ом ОСУ:", "FNGetOSUSupportStatus", &P::btnFNOSUSupportClick},
    });
    edtOSUSupport = panel.Edit({"edtOSUSupport"});
    edtOSUSupport->setReadOnly(true);
    panel.Buttons<P>(this, {
        {"bntEnableClassicPrint", "Включить классическую форму печати", "WriteTable",
         [](P &page) { page.SetPrintForm(TPrintForm::Classic); }},
        {"bntEnableCompactPrint", "Включить компактную форму печати", "WriteTable",
         [](P &page) { page.SetPrintForm(TPrintForm::Compact); }},
    });
}

void TfmExtendedService::SendRawCommand(const std::function<QByteArray()> &command)
{
    RunAction(this, [&] { Check(Driver().SendCommand(command())); });
}

// The board answers its version after the command's two bytes.
void TfmExtendedService::btnGetFwVersionClick()
{
    RunAction(this, [&] {
        edtFwVersion->clear();
        QByteArray answer;
        Check(Driver().SendCommand(QByteArray::fromHex("FEEB00000000"), answer));
        edtFwVersion->setText(BoardVersionText(answer));
    });
}

void TfmExtendedService::SetTableValue(int table, int field, int value)
{
    TDriver &d = Driver();
    d.TableNumber = table;
    d.RowNumber = 1;
    d.FieldNumber = field;
    d.ValueOfFieldInteger = value;
    Check(d.GetFieldStruct());
    Check(d.WriteTable());
}

// Only the write goes under the service password; the user's password is the driver's again
// afterwards, whatever happened, since the main window shows it as theirs.
void TfmExtendedService::SetServiceTableValue(int table, int field, int value)
{
    const int servicePassword = ServicePassword();
    TDriver &d = Driver();
    const int password = d.Password();
    try {
        d.TableNumber = table;
        d.RowNumber = 1;
        d.FieldNumber = field;
        d.ValueOfFieldInteger = value;
        Check(d.GetFieldStruct());
        d.Password = servicePassword;
        Check(d.WriteTable());
    } catch (...) {
        d.Password = password;
        throw;
    }
    d.Password = password;
}

void TfmExtendedService::SetServiceSwitch(int field, int value)
{
    RunAction(this, [&] { SetServiceTableValue(ServiceTable, field, value); });
}

void TfmExtendedService::btnSetLoggingClick()
{
    SetServiceSwitch(15, cbLogSettings->currentIndex());
}

// A failure leaves the field empty; the info panel tells why.
void TfmExtendedService::btnFNOSUSupportClick()
{
    RunAction(this, [&] {
        edtOSUSupport->clear();
        TDriver &d = Driver();
        d.FNGetOSUSupportStatus();
        if (d.ResultCode() == 0)
            edtOSUSupport->setText(OsuSupportValueToString(d.FNOSUSupportStatus()));
    });
}

// The first refused write ends the set: what was written before it stays.
void TfmExtendedService::SetPrintForm(TPrintForm form)
{
    RunAction(this, [&] {
        for (const TPrintFormRow &row : PrintFormRows)
            for (int field = row.FirstField; field <= row.LastField; ++field)
                SetTableValue(row.Table, field, form == TPrintForm::Classic ? row.Classic : row.Compact);
    });
}
