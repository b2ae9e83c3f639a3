/*
 * A wizard page for the OFD connection and related settings. FormShow rebuilds the template list
 * from TemplatesFolder and enables fields by OFDEnabled and FFD. It fills the edits from
 * RegParams, or from the register where those are unset, and snapshots the result as FDefParams.
 * Picking a template loads its XML into the edits, and picking the placeholder restores the
 * snapshot. Templates can also be opened from or saved to any file. Next runs CheckFields, copies
 * the edits into RegParams with both ports as numbers, and goes to TfmSelectNetType in
 * IsOFDSettingMode, otherwise to TfmUserParams.
 */
#include "fmuOFDParams.h"

#include "Exceptions.h"
#include "FileDialogs.h"
#include "MessageBoxes.h"
#include "NamedControls.h"
#include "RegParams.h"
#include "SysUtils.h"
#include "fmuSelectNetType.h"
#include "fmuUserParams.h"
#include "untController.h"
#include "untUtils.h"
#include "wizard/untDriver.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A port typed or empty: an empty one (the operator's server not in use) is 0.
int PortOf(const QString &text)
{
    // Whitespace-only text counts as empty, so "  " gives 0. Any other text goes to StrToInt
    // untrimmed.
    return text.trimmed().isEmpty() ? 0 : StrToInt(text);
}

// The marking server's port: 0 for a text that is no number.
int MarkingPortOf(const QString &text)
{
    bool ok = false;
    // toInt fails on empty or too-large text. Both "" and "99999999999" give 0, even though the
    // validator lets only digits in.
    const int port = text.toInt(&ok);
    return ok ? port : 0;
}

QString ChooseTemplate(QWidget *parent, QFileDialog::AcceptMode mode)
{
    // The open and save dialogs differ only in name. Both filter *.xml then *.*, add the "xml"
    // suffix, and start in TemplatesFolder.
    const bool open = mode == QFileDialog::AcceptOpen;
    const TFileDialog dialog{open ? "dlgOpen" : "dlgSave", {QStringLiteral("*.xml"), QStringLiteral("*.*")},
                             QStringLiteral("xml"), {}, TemplatesFolder() + u'/'};
    return open ? AskOpenFileName(parent, dialog) : AskSaveFileName(parent, dialog);
}

} // namespace

TfmOFDParams::TfmOFDParams(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Настройки ОФД"));
    edtOFDServer = NamedEdit("edtOFDServer", 0, this);
    edtOFDPort = NamedEdit("edtOFDPort", 0, this);
    edtOFDName = NamedEdit("edtOFDName", 0, this);
    edtOFDUrl = NamedEdit("edtOFDUrl", 0, this);
    edtINNOFD = NamedEdit("edtINNOFD", 0, this);
    edtTaxOfficeURL = NamedEdit("edtTaxOfficeURL", 0, this);
    edtServerKM = NamedEdit("edtServerKM", 64, this);
    edtPortKM = NamedEdit("edtPortKM", 0, this);
    // Only the marking port edit gets a digit validator. The OFD port text is checked through
    // PortOf and IsValidPort instead.
    edtPortKM->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtPortKM));
    edtSenderEmail = NamedEdit("edtSenderEmail", 64, this);
    lblServerKM = new QLabel(QStringLiteral("Сервер КМ:"), this);
    lblPortKM = new QLabel(QStringLiteral("Порт сервера КМ:"), this);
    cbTemplate = new QComboBox(this);
    cbTemplate->setObjectName(QStringLiteral("cbTemplate"));
    btnOpenFile = new QPushButton(QStringLiteral("Открыть шаблон..."), this);
    btnOpenFile->setObjectName(QStringLiteral("btnOpenFile"));
    btnSaveFile = new QPushButton(QStringLiteral("Сохранить шаблон..."), this);
    btnSaveFile->setObjectName(QStringLiteral("btnSaveFile"));

    auto *templates = new QHBoxLayout;
    templates->addWidget(cbTemplate, 1);
    templates->addWidget(btnOpenFile);
    templates->addWidget(btnSaveFile);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Шаблоны:"), templates);
    form->addRow(QStringLiteral("Сервер ОФД (URL):"), edtOFDServer);
    form->addRow(QStringLiteral("Порт сервера ОФД:"), edtOFDPort);
    form->addRow(QStringLiteral("Имя ОФД:"), edtOFDName);
    form->addRow(QStringLiteral("URL ОФД:"), edtOFDUrl);
    form->addRow(QStringLiteral("ИНН ОФД:"), edtINNOFD);
    form->addRow(QStringLiteral("URL налог. органа:"), edtTaxOfficeURL);
    form->addRow(lblServerKM, edtServerKM);
    form->addRow(lblPortKM, edtPortKM);
    form->addRow(QStringLiteral("E-mail отправителя:"), edtSenderEmail);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Введите нужные настройки и нажмите  \"Далее\""), this));
    layout->addStretch();

    connect(btnOpenFile, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { btnOpenFileClick(); }); });
    connect(btnSaveFile, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { btnSaveFileClick(); }); });
}

void TfmOFDParams::FormShow()
{
    const TRegParams &p = Controller().RegParams;
    // Disconnecting before clearing and refilling keeps the rebuild from firing cbTemplateChange
    // and overwriting the edits. It also stops repeated shows from stacking connections, since
    // FormShow reconnects at its end.
    disconnect(cbTemplate, &QComboBox::currentIndexChanged, this, nullptr);
    cbTemplate->clear();
    FFileList = ListOFDTemplates(TemplatesFolder());
    // The placeholder carries -1 and each file entry carries its index in FFileList, which
    // cbTemplateChange uses to find the file.
    cbTemplate->addItem(QStringLiteral("--Выбрать шаблон--"), -1);
    for (int i = 0; i < FFileList.size(); ++i)
        cbTemplate->addItem(QFileInfo(FFileList[i]).completeBaseName(), i);
    cbTemplate->setCurrentIndex(0);
    edtOFDServer->setEnabled(p.OFDEnabled);
    edtOFDPort->setEnabled(p.OFDEnabled);
    // The marking-server edits and their labels are usable only for FFD12.
    for (QWidget *control : {static_cast<QWidget *>(edtServerKM), static_cast<QWidget *>(edtPortKM),
                             static_cast<QWidget *>(lblServerKM), static_cast<QWidget *>(lblPortKM)})
        control->setEnabled(p.FFD == FFD12);
    // The edits are filled before Fields() is snapshotted, so FDefParams holds exactly what the
    // page first shows.
    ReadFromKKT();
    FDefParams = Fields();
    PortOf(FDefParams.OFDPort);  // a port that is no number is refused when the page appears
    // The drop-down is sized to list every template without scrolling.
    cbTemplate->setMaxVisibleItems(cbTemplate->count());
    connect(cbTemplate, &QComboBox::currentIndexChanged, this, [this] { RunHandler(this, [this] { cbTemplateChange(); }); });
}

void TfmOFDParams::ReadFromKKT()
{
    const TRegParams &p = Controller().RegParams;
    DisconnectAfter([&] {
        if (p.OFDEnabled) {
            edtOFDServer->setText(Either(p.OFDServer, [] { return DriverReadTableStr(19, 1, 1); }));
            // An OFDPort of 0 in RegParams means none is set, so the register's value is read. A
            // nonzero port is shown without a driver read.
            edtOFDPort->setText(p.OFDPort != 0 ? QString::number(p.OFDPort) : QString::number(DriverReadTableInt(19, 1, 2)));
        }
        edtOFDName->setText(Either(p.OFDName, [] { return DriverReadTableStr(18, 1, 10); }));
        edtOFDUrl->setText(Either(p.OFDUrl, [] { return DriverReadTableStr(18, 1, 11); }));
        edtINNOFD->setText(Either(p.OFDINN, [] { return DriverReadTableStr(18, 1, 12); }));
        edtTaxOfficeURL->setText(Either(p.TaxOfficeURL, [] { return TaxServiceSite; }));
        // For FFD12, the register is read only when RegParams has no marking server or a zero
        // marking port.
        if (p.FFD == FFD12) {
            if (p.ServerKM.isEmpty())
                edtServerKM->setText(DriverReadTableStr(19, 1, 5));
            if (p.PortKM == 0)
                edtPortKM->setText(QString::number(DriverReadTableInt(19, 1, 6)));
        }
        edtSenderEmail->setText(Either(p.SenderEmail, [] { return DriverReadTableStrDef(18, 1, 15); }));
    });
}

TOFDTemplate TfmOFDParams::Fields() const
{
    // The brace order follows TOFDTemplate's member order, and ShowFields writes the same nine
    // values back.
    return {edtOFDServer->text(), edtOFDPort->text(), edtOFDName->text(),   edtOFDUrl->text(),      edtINNOFD->text(),
            edtTaxOfficeURL->text(), edtServerKM->text(), edtPortKM->text(), edtSenderEmail->text()};
}

void TfmOFDParams::ShowFields(const TOFDTemplate &t)
{
    edtOFDServer->setText(t.OFDServer);
    edtOFDPort->setText(t.OFDPort);
    edtOFDName->setText(t.OFDName);
    edtOFDUrl->setText(t.OFDUrl);
    edtINNOFD->setText(t.INNOFD);
    edtTaxOfficeURL->setText(t.TaxOfficeURL);
    edtServerKM->setText(t.ServerKM);
    edtPortKM->setText(t.PortKM);
    edtSenderEmail->setText(t.SenderEmail);
}

void TfmOFDParams::cbTemplateChange()
{
    // With only the placeholder listed, there is no template to switch to.
    if (cbTemplate->count() <= 1)
        return;
    const int entry = cbTemplate->currentData().toInt();
    // The placeholder entry restores the values the page showed when it appeared.
    if (entry < 0) {
        ShowFields(FDefParams);
        return;
    }
    // QList::value gives an empty string rather than reading past the end for an index outside
    // FFileList.
    ShowTemplate(FFileList.value(entry));
}

void TfmOFDParams::btnOpenFileClick()
{
    const QString fileName = ChooseTemplate(this, QFileDialog::AcceptOpen);
    if (!fileName.isEmpty())
        ShowTemplate(fileName);
}

void TfmOFDParams::ShowTemplate(const QString &fileName)
{
    TOFDTemplate tpl;
    // The edits change only on a successful load. A failed load throws with the file path in
    // native separators.
    if (!LoadOFDTemplate(fileName, tpl))
        throw Exception(QStringLiteral("В файле нет настроек ОФД (элемент \"OFDParams\"): ") + QDir::toNativeSeparators(fileName));
    ShowFields(tpl);
}

void TfmOFDParams::btnSaveFileClick()
{
    const QString fileName = ChooseTemplate(this, QFileDialog::AcceptSave);
    // The edits are saved as they stand, without running CheckFields.
    if (!fileName.isEmpty())
        SaveOFDTemplate(fileName, Fields());
}

void TfmOFDParams::CheckFields()
{
    const TRegParams &p = Controller().RegParams;
    // The OFD server and port are required only when OFDEnabled, matching their enabled state from
    // FormShow.
    if (p.OFDEnabled) {
        CheckRequiredField(edtOFDServer->text(), QStringLiteral("Сервер ОФД"), edtOFDServer);
        CheckRequiredField(edtOFDPort->text(), QStringLiteral("Порт сервера ОФД"));
    }
    CheckRequiredField(edtOFDName->text(), QStringLiteral("Имя ОФД"));
    CheckRequiredField(edtOFDUrl->text(), QStringLiteral("URL ОФД"));
    CheckRequiredField(edtINNOFD->text(), QStringLiteral("ИНН ОФД"));
    CheckRequiredField(edtTaxOfficeURL->text(), QStringLiteral("URL налог. органа"));
    // A tax URL that differs from TaxServiceSite needs confirmation, and declining throws so the
    // page stays.
    if (edtTaxOfficeURL->text() != TaxServiceSite
        && !MessageBoxes().ConfirmWarning(this, QStringLiteral("URL налогового органа отличается от \n\"%1\"\nПродолжить?").arg(TaxServiceSite),
                                          QStringLiteral("Внимание!")))
        throw Exception(QStringLiteral("Исправьте URL налогового органа"));
    if (p.FFD == FFD12) {
        CheckRequiredField(edtServerKM->text(), QStringLiteral("Сервер KM"), edtServerKM);
        CheckRequiredField(edtPortKM->text(), QStringLiteral("Порт сервера KM"), edtPortKM);
    }
    CheckRequiredField(edtSenderEmail->text(), QStringLiteral("E-mail отправителя"));
    if (!IsValidEmail(edtSenderEmail->text()))
        throw Exception(QStringLiteral("Введен некорректный E-mail отправителя"));
    const QString inn = edtINNOFD->text().trimmed();
    // The trimmed INN must be all digits before CheckINN runs. An empty INN passes all_of, but
    // CheckRequiredField has already tested the field.
    if (!std::all_of(inn.cbegin(), inn.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
        throw Exception(QStringLiteral("Ошибка в ИНН ОФД"));
    if (!CheckINN(inn))
        throw Exception(QStringLiteral("ИНН ОФД не валидный!"));
    // The register refuses such a port only when the registration writes it, after other tables are written.
    if (p.OFDEnabled && !IsValidPort(PortOf(edtOFDPort->text())))
        RaiseBadField(QStringLiteral("Порт сервера ОФД"));
    // A marking port that is empty, non-numeric or too large reaches IsValidPort as 0.
    if (p.FFD == FFD12 && !IsValidPort(MarkingPortOf(edtPortKM->text())))
        RaiseBadField(QStringLiteral("Порт сервера KM"), edtPortKM);
}

void TfmOFDParams::Next()
{
    // Every check runs before any RegParams field is written, so a refused field leaves RegParams
    // as it was.
    CheckFields();
    TRegParams &p = Controller().RegParams;
    // With the OFD disabled and the port edit empty, the stored port is 0.
    const int port = PortOf(edtOFDPort->text());
    p.OFDServer = edtOFDServer->text();
    p.OFDPort = port;
    p.OFDName = edtOFDName->text();
    p.OFDUrl = edtOFDUrl->text();
    p.OFDINN = edtINNOFD->text();
    p.TaxOfficeURL = edtTaxOfficeURL->text();
    p.ServerKM = edtServerKM->text();
    p.PortKM = MarkingPortOf(edtPortKM->text());
    p.SenderEmail = edtSenderEmail->text();
    // In IsOFDSettingMode the wizard moves to network selection instead of the user parameters
    // page.
    Controller().NextPageClass =
        Controller().IsOFDSettingMode ? PageClass<TfmSelectNetType>() : PageClass<TfmUserParams>();
}
