/*
 * Lists the ways the register reaches the operator. On Next it sends the wizard to that way's
 * settings page and notes whether the choice is RNDIS.
 */
#include "fmuSelectNetType.h"

#include "ChoiceList.h"
#include "fmuEthernetParams.h"
#include "fmuRNDISParams.h"
#include "fmuWiFiParams.h"
#include "untController.h"

namespace {

constexpr int NetListTop = 30;

// One row of the list: its caption, the settings page it leads to, and whether it is the RNDIS
// link. The list and Next both read NetTypes, so a new row needs only a new entry there.
struct TNetType
{
    const char *Caption;
    TParamPageClass (*Page)();
    bool IsRNDIS;
};

// In the list's order.
const TNetType NetTypes[] = {
    {"Ethernet", &PageClass<TfmEthernetParams>, false},
    {"WiFi", &PageClass<TfmWiFiParams>, false},
    {"RNDIS", &PageClass<TfmRNDISParams>, true},
};

} // namespace

TfmSelectNetType::TfmSelectNetType(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Выберите тип подключения к ОФД"));
    listBox = new TChoiceList(this);
    QFont bold = listBox->font();
    bold.setBold(true);
    listBox->setFont(bold);
    QStringList items;
    for (const TNetType &type : NetTypes)
        items << QString::fromLatin1(type.Caption);
    listBox->SetItems(items);
    LayOutChoicePage(this, listBox, NetListTop, 0, nullptr, nullptr);
}

void TfmSelectNetType::FormShow()
{
    listBox->setCurrentRow(0);
    listBox->setFocus();
}

void TfmSelectNetType::Next()
{
    TController &controller = Controller();
    // Cleared first, so a missing or out-of-range row leaves IsRNDIS false and the next page as it
    // was.
    controller.IsRNDIS = false;
    const int row = listBox->currentRow();
    if (row < 0 || row >= int(std::size(NetTypes)))
        return;
    controller.NextPageClass = NetTypes[row].Page();
    controller.IsRNDIS = NetTypes[row].IsRNDIS;
}
