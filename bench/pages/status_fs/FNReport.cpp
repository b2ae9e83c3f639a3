/*
 * Turns the fiscal storage's answers into report lines, and builds and reads the verification-keys
 * update command. The records of status, serial, expiration, version, resources and session
 * parameters each get a formatter. A found document is written by AddFNDocument, which picks the
 * block for its type from a table of renderers. Codes become text through small switches and
 * ByCode, and bit fields through AddBits or per-bit loops. OKPKeysCommand makes the bytes to send,
 * OKPKeysAnswerData strips the answer's header, and AddOKPKeysResult writes the result code.
 */
#include "FNReport.h"

#include "BinUtils.h"
#include "DateTimeText.h"
#include "MemoText.h"
#include "PrinterTypes.h"
#include "RegistrationTexts.h"
#include "UpdateKeys.h"
#include "gnugettext.h"
#include "untTypes.h"
#include "untUtil.h"

namespace {

// The verification-key update: a two-byte command code, then the system administrator's password
// as the four-byte access code.
constexpr quint8 OKPKeysCommandCode[] = {0xFF, 0x70};
constexpr quint32 OKPKeysAccessCode = 30;
// The register answers the command code, an error code, then the data.
constexpr int AnswerHeaderSize = int(std::size(OKPKeysCommandCode)) + 1;

// Shared by the three 0/1 converters below; any other value gets the unknown text.
QString ByCode(int value, TResText zero, TResText one)
{
    switch (value) {
    case 0: return GetRes(zero);
    case 1: return GetRes(one);
    default: return GetRes("Неизвестное значение");
    }
}

void AddStatusWorkMode(TMemoLines &lines, int workMode)
{
    // Six labels here against eight in the fiscalization report's work mode; the extended flags
    // below have four.
    AddBits(lines, N_("Режим работы"), workMode,
            {N_("Шифрование"), N_("Автономный режим"), N_("Автоматический режим"), N_("Применение в сфере услуг"),
             N_("Режим БСО"), N_("Применение в Интернет")});
}

void AddStatusWorkModeEx(TMemoLines &lines, int workModeEx)
{
    AddBits(lines, N_("Расширенные признаки работы ККТ"), workModeEx,
            {N_("Продажа подакцизного товара"), N_("Признак проведения азартных игр"), N_("Признак проведения лотереи"),
             N_("Признак установки принтера в автомате")});
}

// What every found document begins with.
void AddDocumentHead(TMemoLines &lines, const TFNDocument &d)
{
    lines.AddLine(GetRes("Дата"), DriverDateTimeToStr(d.Date(), d.Time()));
    lines.AddLine(GetRes("Номер ФД"), Unsigned(d.DocumentNumber()));
    lines.AddLine(GetRes("Фискальный признак"), Unsigned(d.FiscalSign()));
}

// Also the first part of type 11, the re-registration report.
void AddDoc1(TMemoLines &lines, const TFNDocument &d)
{
    lines.AddLine(GetRes("ИНН"), d.INN());
    lines.AddLine(GetRes("ИНН ОФД"), d.INNOFD());
    lines.AddLine(GetRes("Рег. номер ККТ"), d.KKTRegistrationNumber());
    AddTaxSystem(lines, d.TaxType());
    AddStatusWorkMode(lines, d.WorkMode());
    AddStatusWorkModeEx(lines, d.WorkModeEx());
}

void AddDoc2(TMemoLines &lines, const TFNDocument &d)
{
    // Used for both the opening and the closing of a shift (types 2 and 5).
    lines.AddLine(GetRes("Номер смены"), d.SessionNumber());
}

void AddDoc3(TMemoLines &lines, const TFNDocument &d)
{
    lines.AddLine(GetRes("Тип операции"), d.OperationType());
    lines.AddLine(GetRes("Сумма операции"), FixedStr2(d.Summ1().ToDouble()));
}

void AddDoc6(TMemoLines &lines, const TFNDocument &d)
{
    // The storage's closing report has only the INN and registration number, with no tax or mode
    // lines.
    lines.AddLine(GetRes("ИНН"), d.INN());
    lines.AddLine(GetRes("Рег. номер ККТ"), d.KKTRegistrationNumber());
}

void AddDoc11(TMemoLines &lines, const TFNDocument &d)
{
    AddDoc1(lines, d);
    // The reason code is a bare number here, while the fiscalization report adds its text.
    lines.AddLine(GetRes("Код причины перерегистрации"), d.RegistrationReasonCode());
    AddRegistrationReasonCodeEx(lines, d.RegistrationReasonCodeEx());
}

void AddDoc21(TMemoLines &lines, const TFNDocument &d)
{
    lines.AddLine(GetRes("Кол-во неподтвержд. документов"), d.DocumentCount());
    // Date2 and Time2 are the oldest unconfirmed document's, apart from the head's date of the
    // document itself.
    lines.AddLine(GetRes("Дата 1-го неподтвержд. документа"), DriverDateTimeToStr(d.Date2(), d.Time2()));
}

struct TDocumentRenderer
{
    std::initializer_list<int> Types;
    void (*Render)(TMemoLines &, const TFNDocument &);
};

// Types with no entry here, such as 7 or 41, get no head and no data: only the type and the ticket
// line.
const TDocumentRenderer DocumentRenderers[] = {
    {{1}, AddDoc1}, {{2, 5}, AddDoc2}, {{3, 4, 31}, AddDoc3}, {{6}, AddDoc6}, {{11}, AddDoc11}, {{21}, AddDoc21},
};

void AddDocumentData(TMemoLines &lines, const TFNDocument &d)
{
    // The first renderer that lists the type wins, and the head is written only once one is found.
    for (const TDocumentRenderer &renderer : DocumentRenderers)
        for (int type : renderer.Types)
            if (type == d.DocumentType()) {
                AddDocumentHead(lines, d);
                renderer.Render(lines, d);
                return;
            }
}

} // namespace

TMemoLines FNLines()
{
    return TMemoLines(24, 40);
}

QString FNDocumentDataToStr(int value)
{
    return ByCode(value, N_("Нет данных документа"), N_("Получены данные документа"));
}

QString FNSessionStateToStr(int value)
{
    return ByCode(value, N_("Смена закрыта"), N_("Смена открыта"));
}

QString FNVersionTypeToStr(int value)
{
    return ByCode(value, N_("Отладочная версия"), N_("Серийная версия"));
}

QString OSUSupportStatusToStr(int code)
{
    QString text;
    switch (code) {
    case 0: text = GetRes("ФН поддерживает ОСУ, функция не активна"); break;
    case 1: text = GetRes("ФН поддерживает ОСУ, функция активна"); break;
    case 255: text = GetRes("ФН не поддерживает ОСУ"); break;
    default: text = GetRes("Неизвестный код ответа"); break;
    }
    // Example: 255 gives "255, ФН не поддерживает ОСУ" and 3 gives "3, Неизвестный код ответа".
    return QString::number(code) + QStringLiteral(", ") + text;
}

QString OKPKeysAnswerToStr(quint8 code)
{
    switch (code) {
    case 0: return GetRes("Успешно. 0 ключей обновлено");
    case 1: return GetRes("Успешно. 1 ключ обновлен");
    case 2: return GetRes("Успешно. 2 ключа обновлено");
    case 254:
        // Code 254 spans three lines, joined with CRLF.
        return GetRes("Ошибка. См. напечатанное.") + QStringLiteral("\r\n") +
               GetRes(" Либо не поддерживается данной прошивкой,") + QStringLiteral("\r\n") +
               GetRes(" либо ключи уже обновлены");
    case 255: return GetRes("Нет связи с сервером ОКП");
    default: return GetRes("Неизвестный ответ");
    }
}

QByteArray OKPKeysCommand()
{
    // The command is six bytes: the two code bytes, then the access code low byte first; 30 gives
    // FF 70 1E 00 00 00.
    QByteArray command(reinterpret_cast<const char *>(OKPKeysCommandCode), int(std::size(OKPKeysCommandCode)));
    for (int i = 0; i < 4; ++i)
        command.append(char((OKPKeysAccessCode >> (8 * i)) & 0xFF));
    return command;
}

QByteArray OKPKeysAnswerData(const QByteArray &answer)
{
    // Drops the two echoed code bytes and the error byte; an answer of three bytes or fewer leaves
    // an empty array.
    return answer.mid(AnswerHeaderSize);
}

void AddFNLifeState(TMemoLines &lines, int lifeState)
{
    static constexpr TResText Bits[] = {N_("Проведена настройка ФН"), N_("Открыт фискальный режим"),
                                        N_("Закрыт фискальный режим"),
                                        N_("Закончена передача фискальных данных в ОФД")};
    lines.AddSeparator();
    lines.AddLine(GetRes("Состояние фазы жизни"), HexAndDecimal(lifeState, 2));
    // Bit n is labelled by Bits[n]: a state of 3 sets bits 0 and 1, the settings done and the
    // fiscal mode open.
    for (int bit = 0; bit < int(std::size(Bits)); ++bit)
        lines.AddLine(QStringLiteral("  ") + GetRes(Bits[bit]), GetBitStr(lifeState, bit));
    lines.AddSeparator();
}

void AddFNStatus(TMemoLines &lines, const TFNStatus &s)
{
    AddFNLifeState(lines, s.FNLifeState());
    // The current document, the document data and the session state each show the raw byte in hex
    // beside its text.
    lines.AddLine(GetRes("Текущий документ"),
                  HexAndText(s.FNCurrentDocument(), 2, FNStatusDocumentTypeToStr(s.FNCurrentDocument())));
    lines.AddLine(GetRes("Данные документа"), HexAndText(s.FNDocumentData(), 2, FNDocumentDataToStr(s.FNDocumentData())));
    lines.AddLine(GetRes("Состояние смены"), HexAndText(s.FNSessionState(), 2, FNSessionStateToStr(s.FNSessionState())));
    lines.AddLine(GetRes("Флаги предупреждения"), HexAndDecimal(s.FNWarningFlags(), 2));
    lines.AddLine(GetRes("Дата и время ФН"), DriverDateTimeToStr(s.Date(), s.Time()));
    lines.AddLine(GetRes("Номер ФН"), s.SerialNumber());
    lines.AddLine(GetRes("Номер последнего ФД"), Unsigned(s.DocumentNumber()));
}

void AddFNSerial(TMemoLines &lines, const TFNSerial &serial)
{
    lines.AddLine(GetRes("Номер ФН"), serial.SerialNumber());
}

void AddFNDocument(TMemoLines &lines, const TFNDocument &d)
{
    // These two lines come for every document; the rest depends on its type.
    lines.AddLine(GetRes("Тип фиск. документа"), NumberAndText(d.DocumentType(), FNFindDocumentTypeToStr(d.DocumentType())));
    lines.AddLine(GetRes("Получена ли квитанция из ОФД"), BoolToYesNo(d.OFDTicketReceived()));
    AddDocumentData(lines, d);
}

void AddTaxSystem(TMemoLines &lines, int taxType)
{
    AddBits(lines, N_("Код сист. налогообложения"), taxType,
            {N_("ОСН"), N_("УСН доход"), N_("УСН доход минус расход"), N_("ЕНВД"), N_("ЕСХН"), N_("Патент")});
}

void AddRegistrationReasonCodeEx(TMemoLines &lines, qint32 code)
{
    lines.AddLine(GetRes("Код причины изменения сведений о ККТ"), Unsigned(code));
    // Only reasons whose bit is set get a line, always yes; cleared bits are not listed.
    for (const TReasonText &reason : RegistrationReasonTexts())
        if (TestBit(quint32(code), reason.Bit))
            lines.AddBool(QStringLiteral("  ") + GetRes(reason.Text), true);
}

void AddFNExpiration(TMemoLines &lines, const TFNExpiration &e)
{
    lines.AddLine(GetRes("Срок действия ФН"), DateTimeToStr(e.Date().ToDateTime()));
    lines.AddLine(GetRes("Кол-во оставшихся отчетов о перерегистрации"), e.FreeRegistration());
    lines.AddLine(GetRes("Выполнено отчетов о перерегистрации"), e.RegistrationNumber());
}

void AddFNVersion(TMemoLines &lines, const TFNVersion &v)
{
    lines.AddLine(GetRes("Версия ПО ФН"), v.FNSoftVersion());
    lines.AddLine(GetRes("Тип ПО ФН"), HexAndText(v.FNSoftType(), 2, FNVersionTypeToStr(v.FNSoftType())));
}

void AddFNImplementation(TMemoLines &lines, const TFNImplementation &implementation)
{
    lines.AddLine(GetRes("Исполнение ФН:"), implementation.FNImplementation());
}

void AddFNDocumentSize(TMemoLines &lines, const TFNDocumentSize &s)
{
    lines.AddLine(GetRes("Размер текущего документа для ОФД, байт"), s.DocumentSize());
    lines.AddLine(GetRes("Размер текущего уведомления о реализации маркированных товаров для ОИСМ, байт"),
                  s.NotificationSize());
}

void AddFNOSUSupport(TMemoLines &lines, const TFNOSUSupport &support)
{
    lines.AddLine(GetRes("Статус поддержки ОСУ:"), OSUSupportStatusToStr(support.FNOSUSupportStatus()));
}

void AddFNFreeResource(TMemoLines &lines, const TFNFreeResource &r)
{
    lines.AddLine(GetRes("Ресурс данных 5 летнего хранения"),
                  Unsigned(r.FN5YearResource()) + QLatin1Char(' ') + GetRes("документов"));
    lines.AddLine(GetRes("Ресурс данных 30 дневного хранения"),
                  Unsigned(r.FN30DayResource()) + QLatin1Char(' ') + GetRes("Кб"));
    // A storage that keeps no notifications answers a negative share.
    if (r.FNMarkingFillPercentage() >= 0)
        lines.AddLine(GetRes("Процент заполнения оласти хранения увед. о реализации маркир. товара"),
                      QString::number(r.FNMarkingFillPercentage()) + QStringLiteral(" %"));
}

void AddFNSessionParams(TMemoLines &lines, const TFNSessionParams &p)
{
    lines.AddLine(GetRes("Номер смены"), p.SessionNumber());
    // Here the session state is the bare number, unlike AddFNStatus, which adds its text.
    lines.AddLine(GetRes("Состояние смены"), p.FNSessionState());
    lines.AddLine(GetRes("Номер чека"), p.ReceiptNumber());
}

void AddFNFiscalResult(TMemoLines &lines, const TFNFiscalResult &r)
{
    lines.AddLine(GetRes("Номер ФД"), Unsigned(r.DocumentNumber()));
    lines.AddLine(GetRes("Фискальный признак"), Unsigned(r.FiscalSign()));
}

void AddFNUpdateKeys(TMemoLines &lines, const TFNUpdateKeys &keys)
{
    lines.Add(GetRes("Состояние обновления ключей:"));
    lines.Add(GetUpdateKeysResult(keys.UpdateKeysResultCode(), keys.UpdateKeysStatus()));
}

void AddOKPKeysResult(TMemoLines &lines, const QByteArray &answer)
{
    // An empty answer writes nothing, not even the heading.
    if (answer.isEmpty())
        return;
    lines.Add(GetRes("Результат обновления ключей ОКП: "));
    // The cast reads the byte as 0..255, so the 254 and 255 answers match instead of landing as
    // negative chars.
    lines.Add(OKPKeysAnswerToStr(quint8(answer[0])));
}
