/*
 * Builds a page that registers or re-registers the register with its fiscal storage by hand and
 * reads registrations back, driving the shared driver from its fields. The constructor lays out
 * the edits, the three bit-code sheets and the buttons. It then wires the checkboxes so that the
 * read-only code edits mirror the ticked bits, and a user's click on a mode drops the chosen time
 * zone. BuildReport and the begin handler first ask about the OSU-dependent modes, then set driver
 * properties and call the build. ShowResult reads a registration and pushes it back into the boxes
 * through ApplyResult, whose box changes recompute the codes through the toggled signals.
 */
#include "fmuFNFiscalization.h"

#include "BenchDialogs.h"
#include "CheckBoxBits.h"
#include "CodePage.h"
#include "Exceptions.h"
#include "FNFiscalizationReport.h"
#include "FieldReaders.h"
#include "MemoText.h"
#include "MessageBoxes.h"
#include "ModalDialogs.h"
#include "RegistrationTexts.h"
#include "bench/core/untDriver.h"
#include "fmuReasonCodes.h"
#include "gnugettext.h"
#include "untUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// The build may take long: the storage signs and writes the report.
constexpr int BuildTimeoutMs = 10000;
// The value FNOSUSupportStatus reports, after FNGetOSUSupportStatus, when OSU is not supported;
// CheckAndQueryforOSU then asks the storage question before going on.
constexpr int OSUNotSupported = 255;

// The tooltip of the three OSU-dependent boxes, whose captions end in the asterisk that the label
// under the sheets explains.
const char OSUHint[] = "Требуется ФФД 1.2 и ФН с поддержкой ОСУ";

} // namespace

TfmFNFiscalization::TfmFNFiscalization(QWidget *parent) : TReportPage({24, 40}, "Memo", parent)
{
    TControlColumn &panel = Panel();
    edtINN = panel.Edit({"edtINN", "ИНН:", "123456789012"});
    // Index 0 is a 12-digit INN and index 1 a 10-digit one; the key filter below and the length
    // check in BuildReport both derive the length from this index.
    cbINNType = panel.Combo({"cbINNType", "Тип ИНН:"}, {"ИП (12 цифр)", "ЮР. лицо (10 цифр)"}, TComboCode::Index);
    // Typing stops at the type's length; a maximum length would cut an INN already typed when the type changes.
    AcceptNumberKeysOnly(edtINN, [this] { return cbINNType->currentIndex() == 0 ? 12 : 10; });
    edtKKTRegistrationNumber = panel.Edit({"edtKKTRegistrationNumber", "РНМ ККТ:"});
    edtAutomatNumber = panel.Edit({"edtAutomatNumber", "Номер автомата:"});
    cbReportTypeInt = panel.Combo({"cbReportTypeInt", "Тип отчета:"},
                                  {"Отчет о регистрации ККТ",
                                   "Отчет об изменении параметров регистрации ККТ в связи с заменой ФН",
                                   "Отчет об изменении параметров регистрации ККТ без замены ФН"},
                                  TComboCode::Index);
    cbReasonCode = panel.Combo({"cbReasonCode", "Код причины перерегистрации:"},
                               {"1. Замена ФН", "2. Замена ОФД", "3. Изменение реквизитов", "4. Изменение настроек ККТ"},
                               TComboCode::Leading);
    // Starts on the second reason. BuildReport sends the index plus one, so index 1 goes out as
    // code 2.
    cbReasonCode->setCurrentIndex(1);
    // The button opens the reason-code dialog through btn1Click, which starts from and writes back
    // this field's number.
    edtReasonCodeEx = panel.EditButton({"edtReasonCodeEx", "Коды причин изм. сведений о ККТ (ФФД 1.2):", "0"}, "btn1",
                                       "...", [this] { btn1Click(); });
    // No zone stays selected after construction, because UpdateForm at the end sets the index to
    // -1. BuildReport writes a zone only when one is chosen.
    cbTimeZone = panel.Combo({"cbTimeZone", "Час. зона расчета:"}, TimeZoneNames(), TComboCode::Index);
    cbTimeZone->setToolTip(QStringLiteral("Часовая зона места (адреса) расчетов"));
    // Shared by the by-number result, the registration document and the registration tag requests.
    edtRegistrationNumber = panel.Edit({"edtRegistrationNumber", "Номер фискализации:", "1"});
    edtTagNumber = panel.Edit({"edtTagNumber", "Номер тега:", "0"});

    // The three codes and their boxes on sheets of their own: side by side they would crowd the memo.
    TTabSheets sheets = panel.Tabs("pcModes");
    TControlColumn tax = sheets.Sheet("tsTax", "Налогообложение");
    edtTaxType = tax.Edit({"edtTaxType", "Код налогообложения:", "0"});
    // The row index is the bit position. The empty fourth row keeps bit 3 without a box, so the
    // loop skips it and chbTax[3] stays null.
    const TCheckRow taxes[] = {{"chbTax0", "ОСН"}, {"chbTax1", "УСН доход"}, {"chbTax2", "УСН доход минус расход"},
                               {"", ""}, {"chbTax4", "ЕСХН"}, {"chbTax5", "ПСН"}};
    for (size_t bit = 0; bit < chbTax.size(); ++bit)
        if (*taxes[bit].Name)
            chbTax[bit] = tax.Check(taxes[bit]);

    TControlColumn modes = sheets.Sheet("tsWorkMode", "Режим работы");
    edtWorkMode = modes.Edit({"edtWorkMode", "Режим работы:", "0"});
    const TCheckRow modeRows[] = {{"chbWorkmode0", "Шифрование"},
                                  {"chbWorkMode1", "Автономный режим"},
                                  {"chbWorkMode2", "Автоматический режим"},
                                  {"chbWorkMode3", "Применение в сфере услуг"},
                                  {"chbWorkMode4", "Режим БСО"},
                                  {"chbWorkMode5", "Применение в Интернет "},
                                  {"chbWorkMode6", "ККТ в обществ. питании*"},
                                  {"chbWorkMode7", "Опт. торговля с организациями и ИП*"}};
    for (size_t bit = 0; bit < chbWorkMode.size(); ++bit)
        chbWorkMode[bit] = modes.Check(modeRows[bit]);

    TControlColumn modesEx = sheets.Sheet("tsWorkModeEx", "Расш. режим работы");
    edtWorkModeEx = modesEx.Edit({"edtWorkModeEx", "Расш. режим работы:", "0"});
    const TCheckRow modeExRows[] = {{"chkWorkModeEx0", "Продажа подакцизн. товара"},
                                    {"chkWorkModeEx1", "Проведение азартных игр"},
                                    {"chkWorkModeEx2", "Проведение лотереи"},
                                    {"chkWorkModeEx3", "Призн. устан. принтера в автомате"},
                                    {"chkWorkModeEx4", "Торговля маркиров. товарами (1.2)"},
                                    {"chkWorkModeEx5", "Ломбардная деятельность (1.2)"},
                                    {"chkWorkModeEx6", "Страховая деятельность (1.2)"},
                                    {"chkWorkModeEx7", "ККТ с торговым автоматом (1.2) *"}};
    for (size_t bit = 0; bit < chkWorkModeEx.size(); ++bit)
        chkWorkModeEx[bit] = modesEx.Check(modeExRows[bit]);
    for (QCheckBox *box : {chbWorkMode[6], chbWorkMode[7], chkWorkModeEx[7]})
        box->setToolTip(QString::fromUtf8(OSUHint));
    panel.Label("* Требуется ФФД 1.2 и ФН с поддержкой ОСУ", "lblOSU");

    // These edits are filled only from the boxes, so the user cannot type in them.
    for (QLineEdit *edit : {edtTaxType, edtWorkMode, edtWorkModeEx}) {
        edit->setReadOnly(true);
        AcceptNumberKeysOnly(edit);
    }

    using P = TfmFNFiscalization;
    Panel().Buttons<P>(this, {
        {"btnFNBeginFiscalization", "Начать отчет о регистрации ККТ", "FNBeginRegistrationReport",
         &P::btnFNBeginFiscalizationClick},
        {"btnFNFiscalization", "Сформировать отчет о регистрации ККТ", "FNBuildRegistrationReport",
         &P::btnFNFiscalizationClick},
        {"btnFNBuildReregistrationReport", "Сформ. отчет о перерегистрации ККТ", "FNBuildReregistrationReport",
         &P::btnFNBuildReregistrationReportClick},
        {"btnFNGetFiscalizationResult", "Запрос итогов фискализации", "FNGetFiscalizationResult",
         &P::btnFNGetFiscalizationResultClick},
        {"btnFNGetFiscalizationResultByNumber", "Запрос итогов фискализ. по номеру", "FNGetFiscalizationResultByNumber",
         &P::btnFNGetFiscalizationResultByNumberClick},
        {"btnReadRegistrationDoc", "Запрос документа о регистрации", "FNGetDocumentAsString",
         &P::btnReadRegistrationDocClick},
        {"btnReadRegistrationTag", "Запрос тега документа о регистрации", "FNRequestRegistrationTLV",
         &P::btnReadRegistrationTagClick},
    }, 2);

    // The codes follow every change of the boxes, not only a click: the stored settings and a read
    // result tick boxes too, and the reports are built from the codes. Only the user's click on a mode
    // drops the time zone.
    for (QCheckBox *box : chbTax)
        if (box)
            connect(box, &QCheckBox::toggled, this, &TfmFNFiscalization::TaxSystemClick);
    // WorkModeClick rewrites both mode codes whichever array the toggled box belongs to. Only
    // clicked, which comes from the user, reaches UpdateForm.
    for (const auto &boxes : {chbWorkMode, chkWorkModeEx})
        for (QCheckBox *box : boxes) {
            connect(box, &QCheckBox::toggled, this, &TfmFNFiscalization::WorkModeClick);
            connect(box, &QCheckBox::clicked, this, &TfmFNFiscalization::UpdateForm);
        }
    // Switching the INN type also clears the zone. The INN text is kept even when it no longer
    // fits the new length, and BuildReport then refuses it.
    connect(cbINNType, &QComboBox::currentIndexChanged, this, &TfmFNFiscalization::UpdateForm);
    connect(cbTimeZone, &QComboBox::currentIndexChanged, this, &TfmFNFiscalization::cbTimeZoneChange);
    // Runs once so that the zone starts unselected and the automat number edit follows mode bit 2.
    UpdateForm();
}

void TfmFNFiscalization::showEvent(QShowEvent *event)
{
    TReportPage::showEvent(event);
    // Each time the page is shown, the zone is cleared again and the automat edit is synced with
    // mode bit 2.
    UpdateForm();
}

void TfmFNFiscalization::TaxSystemClick()
{
    // CheckedBits sums the ticked boxes by their bit, skipping the null slot; for example, ОСН
    // (bit 0) and ПСН (bit 5) give 1 + 32 = 33.
    edtTaxType->setText(QString::number(CheckedBits(chbTax)));
}

void TfmFNFiscalization::WorkModeClick()
{
    edtWorkMode->setText(QString::number(CheckedBits(chbWorkMode)));
    edtWorkModeEx->setText(QString::number(CheckedBits(chkWorkModeEx)));
    // The automat number is written only when mode bit 2 is on, so the edit is enabled only then.
    edtAutomatNumber->setEnabled(chbWorkMode[2]->isChecked());
}

// A zone is chosen last: a change of the modes or of the INN type drops it.
void TfmFNFiscalization::UpdateForm()
{
    // Index -1 shows no zone, so BuildReport skips the zone write until the user picks one again.
    cbTimeZone->setCurrentIndex(-1);
    edtAutomatNumber->setEnabled(chbWorkMode[2]->isChecked());
}

void TfmFNFiscalization::cbTimeZoneChange()
{
    // Also runs when UpdateForm clears the zone, in which case TimeZoneHint gets -1.
    cbTimeZone->setToolTip(TimeZoneHint(cbTimeZone->currentIndex()));
}

void TfmFNFiscalization::btn1Click()
{
    RunHandler(this, [&] {
        TfmReasonCodes &dialog = fmReasonCodes();
        // The dialog starts from the number in the field, and only an accepted dialog writes its
        // code back; a cancel leaves the field as it was.
        dialog.SetCode(ReadUInt32(edtReasonCodeEx));
        if (ExecModal(&dialog) == QDialog::Accepted)
            edtReasonCodeEx->setText(QString::number(dialog.GetCode()));
    });
}

bool TfmFNFiscalization::CheckAndQueryforOSU()
{
    // Only work-mode bits 6 and 7 and extended bit 7 need OSU; with none of them ticked, nothing
    // is queried or asked.
    if (!chkWorkModeEx[7]->isChecked() && !chbWorkMode[6]->isChecked() && !chbWorkMode[7]->isChecked())
        return true;
    auto &d = Driver();
    // A query code of 55 or 51 leads to the firmware question. Otherwise, a support status of
    // OSUNotSupported leads to the storage question, and any other status goes on without asking.
    const int code = d.FNGetOSUSupportStatus();
    QString text;
    if (code == 55 || code == 51)
        text = GetRes(OSUFirmwareQuestion);
    else if (d.FNOSUSupportStatus() == OSUNotSupported)
        text = GetRes(OSUStorageQuestion);
    else
        return true;
    // Returns the user's answer, so declining stops the caller before any report property is set.
    return MessageBoxes().ConfirmWarning(this, text, GetRes("Внимание"));
}

void TfmFNFiscalization::btnFNBeginFiscalizationClick()
{
    RunAction(this, [&] {
        if (!CheckAndQueryforOSU())
            return;
        WriteReport([&](TMemoLines &) {
            auto &d = Driver();
            // The report type is the combo index as it stands: 0 for registration, 1 for a change
            // with storage replacement, 2 for a change without.
            d.ReportTypeInt = cbReportTypeInt->currentIndex();
            Check(d.FNBeginRegistrationReport());
        });
    });
}

void TfmFNFiscalization::btnFNFiscalizationClick()
{
    BuildReport(true);
}

void TfmFNFiscalization::btnFNBuildReregistrationReportClick()
{
    BuildReport(false);
}

void TfmFNFiscalization::BuildReport(bool registration)
{
    RunAction(this, [&] {
        if (!CheckAndQueryforOSU())
            return;
        // Example: with type index 1, a 12-digit INN is refused with the 10-character message
        // before the driver is touched.
        const int innLength = cbINNType->currentIndex() == 0 ? 12 : 10;
        if (edtINN->text().size() != innLength)
            throw Exception(innLength == 12 ? GetRes("Длина ИНН должна быть 12 символов") : GetRes("Длина ИНН должна быть 10 символов"));
        auto &d = Driver();
        // Only a registration writes the chosen zone, as the index plus one into table 17, row 1,
        // field 66; index 0 is written as 1.
        if (registration && cbTimeZone->currentIndex() >= 0)
            d.WriteTableInt(17, 1, 66, cbTimeZone->currentIndex() + 1);
        WriteReport([&](TMemoLines &lines) {
            lines.AddMemoLine(registration ? GetRes("Сформировать отчет о регистрации ККТ") : GetRes("Сформировать отчет о перерегистрации"));
            lines.AddSeparator();
            // Reason indexes 0 to 3 are sent as codes 1 to 4; a registration does not set
            // RegistrationReasonCode.
            if (!registration)
                d.RegistrationReasonCode = cbReasonCode->currentIndex() + 1;
            d.INN = edtINN->text();
            // Unlike the INN, which is sent exactly as typed, the registration number is trimmed.
            d.KKTRegistrationNumber = edtKKTRegistrationNumber->text().trimmed();
            d.TaxType = ReadInt(edtTaxType);
            d.WorkMode = ReadInt(edtWorkMode);
            // With mode bit 2 on, the automat number goes into row 1, field 1 of the table whose
            // number is read from parameter 75, before the report is built.
            if (chbWorkMode[2]->isChecked()) {
                d.TableNumber = d.ReadIntParam(75);
                d.RowNumber = 1;
                d.FieldNumber = 1;
                d.ValueOfFieldString = edtAutomatNumber->text();
                Check(d.WriteTable());
            }
            // A re-registration writes the literal table 18, whatever the model numbers its storage table.
            const int table = registration ? d.FSTableNumber() : 18;
            // Models of type 2 skip both fields. The others write the extended mode code into
            // field 21, and write the reason codes into field 22 only when field 17 of table 17
            // reads above 2.
            if (!d.IsModelType2()) {
                d.WriteTableInt(table, 1, 21, CheckedBits(chkWorkModeEx));
                if (d.ReadTableInt(17, 1, 17) > 2)
                    d.WriteTableInt(table, 1, 22, qint32(ReadUInt32(edtReasonCodeEx)));
            }
            // A longer timeout is left as it is; a raised one comes back whatever the build does.
            const int timeout = d.Timeout();
            // Example: a timeout of 5000 ms becomes 10000 for the build and returns to 5000
            // afterwards, while 15000 is left untouched.
            const bool raise = timeout < BuildTimeoutMs;
            if (raise)
                d.Timeout = BuildTimeoutMs;
            int code = 0;
            // The catch restores the timeout before rethrowing, so a driver exception does not
            // leave the raised value in place.
            try {
                code = registration ? d.FNBuildRegistrationReport() : d.FNBuildReregistrationReport();
            } catch (...) {
                if (raise)
                    d.Timeout = timeout;
                throw;
            }
            if (raise)
                d.Timeout = timeout;
            // The code is checked only after the timeout is restored, so a failing build throws
            // with the old timeout already back.
            Check(code);
            // The number and the fiscal sign of the document the build produced, as the driver
            // holds them after the call.
            lines.AddLine(GetRes("Номер ФД"), Unsigned(d.DocumentNumber()));
            lines.AddLine(GetRes("Фискальный признак"), Unsigned(d.FiscalSign()));
        });
    });
}

void TfmFNFiscalization::btnFNGetFiscalizationResultClick()
{
    ShowResult(false);
}

void TfmFNFiscalization::btnFNGetFiscalizationResultByNumberClick()
{
    ShowResult(true);
}

void TfmFNFiscalization::ShowResult(bool byNumber)
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        // Stays 0 on the by-number path, where the table fallbacks below are not used.
        int table = 0;
        if (byNumber) {
            d.RegistrationNumber = ReadInt(edtRegistrationNumber);
            Check(d.FNGetFiscalizationResultByNumber());
        } else {
            // The storage table number is read before the request; the fallbacks below read from
            // that table.
            table = d.FSTableNumber();
            Check(d.FNGetFiscalizationResult());
        }
        // The answer is read from the driver once; the later table reads change only the two local
        // copies.
        const TFNFiscalization result = TFNFiscalization::Read(d);
        QString innOFD = result.INNOFD();
        int workModeEx = result.WorkModeEx();
        // The short answer of the last result may lack these: the storage table still holds them.
        if (!byNumber && innOFD.isEmpty() && !d.IsModelType2())
            innOFD = AnsiToString(d.ReadTableStr(table, 1, 12));
        if (!byNumber && workModeEx == 0 && !d.IsModelType2())
            workModeEx = d.ReadTableDef(table, 1, 21, 0);
        AddFiscalizationResult(lines, result, innOFD, workModeEx, byNumber);
        // A result read by number has its INN trimmed before it goes into the edit; the last
        // result's INN goes in as read.
        ApplyResult(result, byNumber ? result.INN().trimmed() : result.INN(), workModeEx);
    });
}

void TfmFNFiscalization::ApplyResult(const TFNFiscalization &result, const QString &inn, int workModeEx)
{
    // Setting the boxes fires toggled, so the code edits are recomputed by TaxSystemClick and
    // WorkModeClick. clicked is not fired, so the chosen zone stays.
    edtINN->setText(inn);
    edtKKTRegistrationNumber->setText(result.KKTRegistrationNumber().trimmed());
    // The codes follow the boxes; a tax bit without a box (3, "ЕНВД") is shown in the memo only.
    SetCheckedBits(chbTax, result.TaxType());
    SetCheckedBits(chbWorkMode, result.WorkMode());
    SetCheckedBits(chkWorkModeEx, workModeEx);
}

void TfmFNFiscalization::btnReadRegistrationDocClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        // Asks for document type 1 with tag numbers shown, for the registration whose number is in
        // the edit.
        d.RequestDocumentType = 1;
        d.ShowTagNumber = true;
        d.RegistrationNumber = ReadInt(edtRegistrationNumber);
        // A refused request leaves the memo empty rather than show an earlier document.
        if (d.FNGetDocumentAsString() != 0)
            return;
        // Splits on CRLF, CR or LF alike, so each printed line becomes one memo line; the pattern
        // is static, so it is built only once.
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        for (const QString &line : d.StringForPrinting().split(lineBreak))
            lines.Add(line);
    });
}

void TfmFNFiscalization::btnReadRegistrationTagClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        d.TagNumber = ReadInt(edtTagNumber);
        d.RegistrationNumber = ReadInt(edtRegistrationNumber);
        // A non-zero code returns with the memo left empty.
        if (d.FNRequestRegistrationTLV() != 0)
            return;
        // The TLV text is turned back into bytes through the ANSI code page and shown as hex
        // digits.
        lines.Add(StrToHex(StringToAnsi(d.TLVData()), true));
    });
}
