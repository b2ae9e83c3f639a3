/*
 * Closes the fiscal storage's archive as soon as the page appears and reports the outcome in one
 * label. In Zelt mode a successful close also gathers the closing document's details into
 * FZeltParams and shows the controls that save them. FormShow hides those controls first and then
 * runs CloseArchive inside DisconnectAfter. CloseArchive calls GatherZeltParams only after a zero
 * result code, so the save button can be clicked only once the record is filled. Next always leads
 * to the work-type selection.
 */
#include "fmuCloseFN.h"

#include "LabelColor.h"
#include "MessageBoxes.h"
#include "TextFileDialog.h"
#include "fmuSelectWorkType.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The kind passed to ZeltFileName when the closing report's file name is proposed.
constexpr int CloseReportKind = 3;

} // namespace

TfmCloseFN::TfmCloseFN(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Закрытие архива ФН"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    lblZeltFactoryCode = new QLabel(QStringLiteral("Код завода:"), this);
    lblZeltFactoryCode->setObjectName(QStringLiteral("lblZeltFactoryCode"));
    edtZeltFactoryCode = new QLineEdit(this);
    edtZeltFactoryCode->setObjectName(QStringLiteral("edtZeltFactoryCode"));
    btnSaveZelt = new QPushButton(QStringLiteral("Сохранить в формате Zelt..."), this);
    btnSaveZelt->setObjectName(QStringLiteral("btnSaveZelt"));
    auto *zelt = new QHBoxLayout;
    zelt->addWidget(lblZeltFactoryCode);
    zelt->addWidget(edtZeltFactoryCode);
    zelt->addWidget(btnSaveZelt);
    zelt->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(lblStatus);
    layout->addLayout(zelt);
    layout->addStretch();
    // The Zelt controls stay hidden until a successful close in Zelt mode.
    SetZeltVisible(false);
    connect(btnSaveZelt, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { btnSaveZeltClick(); }); });
}

void TfmCloseFN::SetZeltVisible(bool visible)
{
    for (QWidget *control : {static_cast<QWidget *>(lblZeltFactoryCode), static_cast<QWidget *>(edtZeltFactoryCode),
                             static_cast<QWidget *>(btnSaveZelt)})
        control->setVisible(visible);
}

void TfmCloseFN::FormShow()
{
    // They are hidden again on every show, so a revisit does not offer the record from an earlier
    // close.
    SetZeltVisible(false);
    // The close runs inside DisconnectAfter, so the control is disconnected afterwards.
    DisconnectAfter([this] { CloseArchive(); });
}

void TfmCloseFN::CloseArchive()
{
    TTarvin &driver = GlobalDriver();
    const int code = driver.FNCloseFiscalMode();
    // A nonzero code is shown with the driver's description in red, and the method stops there: no
    // Zelt record is gathered and the save controls stay hidden.
    if (code != 0) {
        lblStatus->setText(QStringLiteral("Ошибка при закрытии архива ФН: %1, %2").arg(code).arg(driver.ResultCodeDescription()));
        SetLabelColor(lblStatus, Qt::red);
        return;
    }
    lblStatus->setText(QStringLiteral("Архив ФН успешно закрыт "));
    SetLabelColor(lblStatus, Qt::black);
    // Outside Zelt mode the page only reports the success.
    if (!Controller().ZeltMode)
        return;
    GatherZeltParams();
    SetZeltVisible(true);
}

void TfmCloseFN::GatherZeltParams()
{
    TTarvin &driver = GlobalDriver();
    TZeltCloseFNRec &p = FZeltParams;
    // Resetting to a default record first keeps no field from an earlier close.
    p = TZeltCloseFNRec();
    p.DocNumber = driver.DocumentNumber();
    p.FiscalSign = driver.FiscalSignAsString();
    p.Address = DriverReadTableStr(18, 1, 9).trimmed();
    p.PayPlace = DriverReadTableStr(18, 1, 14).trimmed();
    p.UserName = DriverReadTableStr(18, 1, 7).trimmed();
    p.INN = DriverReadTableStr(18, 1, 2).trimmed();
    p.RNM = DriverReadTableStr(18, 1, 3).trimmed();
    p.KKTSerial = DriverReadTableStr(18, 1, 1).trimmed();
    p.Cashier = DriverReadTableStr(18, 1, 8).trimmed();
    p.FNSerial = DriverReadTableStr(18, 1, 4).trimmed();
    p.FFD = ReadFFDVersion();
    // The closing document, by the number the closing left in the driver.
    driver.DocumentNumber = p.DocNumber;
    DriverCheck(driver.FNGetStatus());
    driver.DocumentNumber = p.DocNumber;
    DriverCheck(driver.FNFindDocument());
    // The closing document's moment joins the date part of the driver's Date with the time part of
    // its Time, both read after FNFindDocument.
    p.DateTime = QDateTime(driver.Date().Date(), driver.Time().Time());
    DriverCheck(driver.FNGetCurrentSessionParams());
    p.SessionNumber = driver.SessionNumber();
}

void TfmCloseFN::btnSaveZeltClick()
{
    // The proposed name is built from the close kind, the register's serial, the close date and
    // the factory code as typed at the moment of the click. An empty name from the dialog saves
    // nothing.
    const QString fileName = ChooseTextFileToSave(
        this, ZeltFileName(CloseReportKind, FZeltParams.KKTSerial, FZeltParams.DateTime.date(), edtZeltFactoryCode->text()));
    if (!fileName.isEmpty())
        SaveCloseReport(FZeltParams, fileName);
}

void TfmCloseFN::Next()
{
    Controller().NextPageClass = PageClass<TfmSelectWorkType>();
}
