/*
 * The page where tax systems, work modes, extended modes and agent signs are chosen as groups of
 * checkboxes, each array index standing for one bit. It also holds the automat number, the
 * re-registration reason, the extended reason codes and the time zone. SetCheckedBits and
 * CheckedBits turn these arrays into the byte values in Controller().RegParams and back. FormShow
 * enables controls by format and first-time flag, and fills them from RegParams or, on a
 * re-registration, from the register through ReadRegistered. Next validates, may ask about OSU
 * support, writes the time zone to the register at once, and stores the rest in RegParams.
 */
#include "fmuWorkMode.h"

#include "Exceptions.h"
#include "CheckBoxBits.h"
#include "MessageBoxes.h"
#include "ModalDialogs.h"
#include "RegistrationTexts.h"
#include "SysUtils.h"
#include "fmuFiscalizationBefore.h"
#include "fmuReasonCodes.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The extended modes up to bit 3 exist in every format; bits 4 to 7 came with 1.2.
constexpr int OlderExBits = 0x0F;

// One checkbox's object name and caption. An empty Name leaves a gap at that bit.
struct TBox
{
    const char *Name;
    const char *Caption;
};

// N is deduced from both the rows and the boxes array, so a row table whose size differs from its
// member array does not compile. For example, taxes has 6 rows for chkTax's 6.
template <size_t N> QGroupBox *Group(const char *name, const char *title, const TBox (&rows)[N],
                                     std::array<QCheckBox *, N> &boxes, QWidget *parent)
{
    // Titles and captions are UTF-8 literals, hence fromUtf8.
    auto *group = new QGroupBox(QString::fromUtf8(title), parent);
    group->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(group);
    for (size_t bit = 0; bit < N; ++bit) {
        // A skipped row leaves boxes[bit] as the nullptr from the header's {} initialiser. For
        // example, chkTax[3] is never made, so no box sits between "УСН доход минус расход" and
        // "ЕСХН".
        if (!*rows[bit].Name)
            continue;
        boxes[bit] = new QCheckBox(QString::fromUtf8(rows[bit].Caption), group);
        boxes[bit]->setObjectName(QLatin1String(rows[bit].Name));
        layout->addWidget(boxes[bit]);
    }
    layout->addStretch();
    return group;
}

// The wizard's one reason-codes dialog, kept for the life of the process and shown by this page. It is
// made the first time it is asked for (most runs never show it), owned by the window it is asked from.
TfmReasonCodes &ReasonCodesDialog(QWidget *window)
{
    // A QPointer becomes null once the dialog is destroyed, for instance together with its parent
    // window. The next call then builds a new dialog instead of handing back a freed one.
    static QPointer<TfmReasonCodes> dialog;
    if (!dialog)
        dialog = new TfmReasonCodes(window);
    return *dialog;
}

// The reasons as typed: a 32-bit pattern and no more.
quint32 ReasonCodes(const QString &text)
{
    const qint64 value = StrToInt64(text);
    // For example, "4294967295" gives 0xFFFFFFFF, while "4294967296" is above the limit and throws
    // EConvertError.
    if (value < 0 || value > 0xFFFFFFFFll)
        throw EConvertError(QStringLiteral("\"%1\" не является целым числом от 0 до 4294967295").arg(text));
    return quint32(value);
}

} // namespace

TfmWorkMode::TfmWorkMode(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Тип налогообложения и режим работы ККТ"));
    const TBox taxes[] = {{"chkTax0", "ОСН"}, {"chkTax1", "УСН доход"}, {"chkTax2", "УСН доход минус расход"},
                          {"", ""}, {"chkTax4", "ЕСХН"}, {"chkTax5", "ПСН"}};
    const TBox modes[] = {{"chkWorkMode0", "Шифрование"}, {"chkWorkMode1", "Автономный режим"},
                          {"chkWorkMode2", "Автоматический режим"}, {"chkWorkMode3", "Применение в сфере услуг"},
                          {"chkWorkMode4", "Режим БСО"}, {"chkWorkMode5", "Применение в Интернет"},
                          {"chkWorkMode6", "ККТ в общественном питании (ФФД 1.2 + ОСУ)"},
                          {"chkWorkMode7", "Опт. торговля с организациями и ИП (ФФД 1.2 + ОСУ)"}};
    const TBox modesEx[] = {{"chkWorkModeEx0", "Продажа подакцизных товаров"}, {"chkWorkModeEx1", "Проведение азартных игр"},
                            {"chkWorkModeEx2", "Проведение лотереи"}, {"chkWorkModeEx3", "Установка принтера в автомате"},
                            {"chkWorkModeEx4", "Торговля маркиров. товарами (ФФД 1.2)"},
                            {"chkWorkModeEx5", "Ломбардная деятельность (ФФД 1.2)"},
                            {"chkWorkModeEx6", "Страховая деятельность (ФФД 1.2)"},
                            {"chkWorkModeEx7", "ККТ с торговым автоматом (ФФД 1.2 + ОСУ)"}};
    const TBox agents[] = {{"chkAgent0", "Банк. плат. агент"}, {"chkAgent1", "Банк. плат. субагент"},
                           {"chkAgent2", "Плат. агент"}, {"chkAgent3", "Плат. субагент"}, {"chkAgent4", "Поверенный"},
                           {"chkAgent5", "Комиссионер"}, {"chkAgent6", "Агент"}};
    auto *groups = new QGridLayout;
    groups->addWidget(Group("gbTax", "Системы налогообложения", taxes, chkTax, this), 0, 0);
    groups->addWidget(Group("gbWorkMode", "Режим работы", modes, chkWorkMode, this), 0, 1);
    groups->addWidget(Group("gbWorkModeEx", "Расширенный режим работы", modesEx, chkWorkModeEx, this), 1, 1);
    // gbAgent is kept so that FormShow can enable it only for FFD 1.05.
    gbAgent = Group("gbAgent", "Признак агента (ФФД 1.05)", agents, chkAgent, this);
    groups->addWidget(gbAgent, 1, 0);

    edtAutomatNumber = new QLineEdit(this);
    edtAutomatNumber->setObjectName(QStringLiteral("edtAutomatNumber"));
    edtAutomatNumber->setMaxLength(20);
    cbReasonCode = new QComboBox(this);
    cbReasonCode->setObjectName(QStringLiteral("cbReasonCode"));
    cbReasonCode->addItems({QStringLiteral("2. Замена ОФД"), QStringLiteral("3. Изменение реквизитов"),
                            QStringLiteral("4. Изменение настроек ККТ")});
    lblReasonCode = new QLabel(QStringLiteral("Код причины перерегистрации:"), this);
    edtReasonCodes = new QLineEdit(QStringLiteral("0"), this);
    edtReasonCodes->setObjectName(QStringLiteral("edtReasonCodes"));
    edtReasonCodes->setMaxLength(20);
    // The validator blocks a minus sign, but 20 digits can still exceed 32 bits, so ReasonCodes
    // keeps its upper bound.
    edtReasonCodes->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtReasonCodes));
    lblReasonCodes = new QLabel(QStringLiteral("Расширенн. коды причин изменения сведений о ККТ (ФФД 1.2):"), this);
    btnSelectReasonCodes = new QPushButton(QStringLiteral("Выбрать коды..."), this);
    btnSelectReasonCodes->setObjectName(QStringLiteral("btnSelectReasonCodes"));
    cbTimeZone = new QComboBox(this);
    cbTimeZone->setObjectName(QStringLiteral("cbTimeZone"));
    for (const char *zone : TimeZoneNames())
        cbTimeZone->addItem(QString::fromUtf8(zone));
    // The empty item is appended after the named zones. Next writes its index plus one like any
    // other zone.
    cbTimeZone->addItem(QString());

    auto *reasons = new QHBoxLayout;
    reasons->addWidget(edtReasonCodes, 1);
    reasons->addWidget(btnSelectReasonCodes);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Номер автомата:"), edtAutomatNumber);
    form->addRow(lblReasonCode, cbReasonCode);
    form->addRow(lblReasonCodes, reasons);
    form->addRow(QStringLiteral("Часовая зона:"), cbTimeZone);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->addLayout(groups);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Укажите нужные параметры и нажмите \"Далее\""), this));

    // Only the automat-mode box drives the number edit. clicked fires on user clicks, not on
    // setChecked, which is why FormShow calls UpdateAutomatNumber itself.
    connect(chkWorkMode[2], &QCheckBox::clicked, this, &TfmWorkMode::UpdateAutomatNumber);
    connect(cbTimeZone, &QComboBox::currentIndexChanged, this, &TfmWorkMode::cbTimeZoneChange);
    connect(btnSelectReasonCodes, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { btnSelectReasonCodesClick(); }); });
    UpdateAutomatNumber();
}

// A zone is chosen last: the automat mode's box drops a choice made before it.
void TfmWorkMode::UpdateAutomatNumber()
{
    // Index -1 clears the choice. The tooltip is then TimeZoneHint(-1), and Next writes no zone.
    cbTimeZone->setCurrentIndex(-1);
    edtAutomatNumber->setEnabled(chkWorkMode[2]->isChecked());
}

void TfmWorkMode::cbTimeZoneChange()
{
    cbTimeZone->setToolTip(TimeZoneHint(cbTimeZone->currentIndex()));
}

void TfmWorkMode::btnSelectReasonCodesClick()
{
    // On first use, the dialog is made with this page's top-level window as its parent.
    TfmReasonCodes &dialog = ReasonCodesDialog(window());
    // Text out of range throws here, before the dialog opens.
    dialog.SetCode(ReasonCodes(edtReasonCodes->text()));
    // Cancelling leaves the edit as it was.
    if (ExecModal(&dialog) == QDialog::Accepted)
        edtReasonCodes->setText(QString::number(dialog.GetCode()));
}

void TfmWorkMode::FormShow()
{
    const TRegParams &p = Controller().RegParams;
    UpdateAutomatNumber();
    // ffd12 decides both which 1.2-only boxes are enabled and the mask applied to the extended
    // modes.
    const bool ffd12 = p.FFD > 3;
    for (QCheckBox *box : {chkWorkModeEx[4], chkWorkModeEx[5], chkWorkModeEx[6], chkWorkModeEx[7], chkWorkMode[6], chkWorkMode[7]})
        box->setEnabled(ffd12);
    for (QWidget *control : {static_cast<QWidget *>(cbReasonCode), static_cast<QWidget *>(lblReasonCode),
                             static_cast<QWidget *>(edtReasonCodes), static_cast<QWidget *>(lblReasonCodes),
                             static_cast<QWidget *>(btnSelectReasonCodes)})
        control->setEnabled(!p.FirstTime);
    gbAgent->setEnabled(p.FFD == FFD105);

    // NotChosen shows as all boxes cleared. Agents instead fall back to a field read from the
    // register.
    SetCheckedBits(chkTax, p.TaxSystem == NotChosen ? 0 : p.TaxSystem);
    SetCheckedBits(chkWorkMode, p.WorkMode == NotChosen ? 0 : p.WorkMode);
    // For example, a WorkModeEx of 0xA5 in an older format is masked to 0xA5 & 0x0F = 0x05, which
    // ticks boxes 0 and 2.
    SetCheckedBits(chkWorkModeEx, p.WorkModeEx == NotChosen ? 0 : p.WorkModeEx & (ffd12 ? 0xFF : OlderExBits));
    SetCheckedBits(chkAgent, p.Agent == NotChosen ? DriverReadTableIntDef(18, 1, 16) : p.Agent);
    // The reason combo is shown only for a re-registration without a new FN.
    const bool askReason = !p.FirstTime && !p.NewFN;
    cbReasonCode->setVisible(askReason);
    lblReasonCode->setVisible(askReason);
    if (!p.FirstTime)
        ReadRegistered();
    // SetCheckedBits and ReadRegistered may have changed chkWorkMode[2] without a click signal, so
    // the edit's state is taken again from the final box. This call also clears the zone again.
    UpdateAutomatNumber();
}

// What the register was registered with, for a re-registration to start from.
void TfmWorkMode::ReadRegistered()
{
    const TRegParams &p = Controller().RegParams;
    DisconnectAfter([&] {
        TTarvin &driver = GlobalDriver();
        const bool model19 = IsUModel19();
        // On a model 19 register, neither the automat number nor the extended modes are read.
        if (p.OFDEnabled && !model19)
            edtAutomatNumber->setText(DriverReadTableStr(24, 1, 1));
        // Read where the registration writes them: the newer table layout keeps them in table 13.
        if (!model19)
            SetCheckedBits(chkWorkModeEx,
                           DriverReadTableIntDef(IsNewTableLayout() ? 13 : 18, 1, 21) & (p.FFD > 3 ? 0xFF : OlderExBits));
        // Work mode and tax system come from the register only when RegParams holds no choice, so
        // a choice from an earlier visit wins.
        if (driver.FNGetFiscalizationResult() == 0) {
            if (p.WorkMode == NotChosen)
                SetCheckedBits(chkWorkMode, driver.WorkMode());
            if (p.TaxSystem == NotChosen)
                SetCheckedBits(chkTax, driver.TaxType());
        }
    });
}

void TfmWorkMode::Next()
{
    TRegParams &p = Controller().RegParams;
    // At least one tax box must be ticked.
    if (CheckedBits(chkTax) == 0)
        throw Exception(QStringLiteral("Внимание!\nВыберите систему налогообложения"));
    const quint32 reasons = ReasonCodes(edtReasonCodes->text());
    // A re-registration in FFD 1.2 needs a nonzero pattern of reasons.
    if (p.FFD == FFD12 && !p.FirstTime && reasons == 0)
        throw Exception(QStringLiteral("Внимание!\nНе выбрана ни один из расширенных кодов\nпричин изменения сведений о "
                                       "ККТ.\nЕсли причины нет в списке, укажите \"32. Иные причины\""));
    // The OSU query runs only when one of the three OSU-related boxes is ticked.
    if (chkWorkModeEx[7]->isChecked() || chkWorkMode[6]->isChecked() || chkWorkMode[7]->isChecked()) {
        QString question;
        DisconnectAfter([&] {
            TTarvin &driver = GlobalDriver();
            const int code = driver.FNGetOSUSupportStatus();
            // Two status codes lead to the firmware question. Otherwise a storage status of 255
            // leads to the storage question, and any other result asks nothing.
            if (code == 55 || code == 51)
                question = QString::fromUtf8(OSUFirmwareQuestion.Msgid());
            else if (driver.FNOSUSupportStatus() == 255)
                question = QString::fromUtf8(OSUStorageQuestion.Msgid());
        });
        // Declining throws EAbort before the zone is written and before any RegParams field
        // changes.
        if (!question.isEmpty() && !MessageBoxes().ConfirmWarning(this, question, QStringLiteral("Внимание")))
            throw EAbort();
    }
    // The empty last item is a zone too: it writes 12.
    if (cbTimeZone->currentIndex() >= 0)
        DriverWriteTableField(17, 1, 66, cbTimeZone->currentIndex() + 1);
    p.WorkMode = quint8(CheckedBits(chkWorkMode));
    p.WorkModeEx = quint8(CheckedBits(chkWorkModeEx));
    p.TaxSystem = quint8(CheckedBits(chkTax));
    p.AutomatNumber = edtAutomatNumber->text();
    // Indices 0 to 2 map to codes 2 to 4, matching the item texts. The value is stored even when
    // the combo is hidden.
    p.ReasonCode = cbReasonCode->currentIndex() + 2;
    p.Agent = quint8(CheckedBits(chkAgent));
    p.ReasonCodesEx = reasons;
    Controller().NextPageClass = PageClass<TfmFiscalizationBefore>();
}
