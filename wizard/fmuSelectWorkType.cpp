/*
 * Offers what to do with the found register: registration, re-registration with or without a new
 * storage, the calculation report, closing the storage, and the operator's link settings when the
 * model has an operator's table. FormShow builds the list from model parameter 73 and shows the
 * device. Next records the choice in the registration parameters and picks the next page.
 */
#include "fmuSelectWorkType.h"

#include "ChoiceList.h"
#include "fmuCalculationStateReport.h"
#include "fmuCheckStatus.h"
#include "fmuConnectDevice.h"
#include "fmuKKTParamsZelt.h"
#include "fmuOFDParams.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QLabel>

namespace {

constexpr int DeviceTop = 20;
constexpr int DeviceGap = 12;
// Model parameter 73: the operator's table; a model without one has no link to set up.
constexpr int OFDTableParam = 73;

// Values match the rows' indexes in FormShow's list; OFDSetting is the sixth row, present only for
// models with an operator's table.
enum TOperation { Registration, Reregistration, ReregistrationNewFN, CalculationReport, CloseFN, OFDSetting };

} // namespace

TfmSelectWorkType::TfmSelectWorkType(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Выберите тип работы"));
    lblDevice = new QLabel(this);
    lblDevice->setObjectName(QStringLiteral("lblDevice"));
    // The device line takes what width there is right of the list's left edge: a long model name is cut
    // there rather than widen the page.
    lblDevice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    listBox = new TChoiceList(this);
    LayOutChoicePage(this, listBox, DeviceTop, DeviceGap, lblDevice, nullptr);
}

void TfmSelectWorkType::FormShow()
{
    // Back from here goes to the connection page whenever the controller has one.
    if (TParamPage *connect = Controller().FindPageByClass(PageClass<TfmConnectDevice>()))
        PrevPage = connect;
    TController &controller = Controller();
    // Each visit starts from cleared registration parameters, so an earlier choice does not carry
    // into the next.
    controller.ClearRegParams();
    QStringList items = {QStringLiteral("Регистрация новой ККТ"), QStringLiteral("Перерегистрация ККТ без замены ФН"),
                         QStringLiteral("Перерегистрация ККТ с заменой ФН"),
                         QStringLiteral("Отчет о текущем состоянии расчетов"), QStringLiteral("Закрытие архива ФН")};
    TTarvin &driver = GlobalDriver();
    try {
        driver.ModelParamNumber = OFDTableParam;
        DriverCheck(driver.ReadModelParamValue());
        qint32 table = 0;
        driver.ModelParamValue().ToInteger(table);
        // Any positive table number enables the operator's settings; zero or less hides the sixth
        // row.
        controller.RegParams.OFDEnabled = table > 0;
        if (table > 0)
            items << QStringLiteral("Настройка связи с ОФД");
    } catch (...) {
        // On failure the five fixed rows are still shown, and the port is released before the
        // error goes on.
        listBox->SetItems(items);
        driver.Disconnect();
        throw;
    }
    driver.Disconnect();
    listBox->SetItems(items);
    listBox->setCurrentRow(0);
    // Arrows, Home and End choose at once; Enter, which the list lets pass, goes on.
    listBox->setFocus();
    lblDevice->setText(controller.KKTName + QStringLiteral(", зав. номер ") + controller.KKTSN);
}

void TfmSelectWorkType::Next()
{
    TController &controller = Controller();
    TRegParams &params = controller.RegParams;
    controller.IsOFDSettingMode = false;
    // Client-firm mode re-registers through its own parameters page.
    const TParamPageClass reregistration =
        controller.ZeltMode ? PageClass<TfmKKTParamsZelt>() : PageClass<TFmCheckStatusBeforeReRegistration>();
    switch (listBox->currentRow()) {
    case Registration:
        params.FirstTime = true;
        controller.NextPageClass = PageClass<TFmCheckStatusBeforeRegistration>();
        break;
    case Reregistration:
    case ReregistrationNewFN:
        params.FirstTime = false;
        // Both re-registration rows share this path; only NewFN tells them apart.
        params.NewFN = listBox->currentRow() == ReregistrationNewFN;
        controller.NextPageClass = reregistration;
        break;
    case CalculationReport:
        controller.NextPageClass = PageClass<TfmCalculationStateReport>();
        break;
    case CloseFN:
        controller.NextPageClass = PageClass<TFmCheckStatusBeforeCloseFN>();
        break;
    case OFDSetting:
        controller.IsOFDSettingMode = true;
        controller.NextPageClass = PageClass<TfmOFDParams>();
        break;
    // With no current row, the next page stays unchanged.
    default:
        break;
    }
}
