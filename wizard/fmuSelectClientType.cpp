/*
 * Asks whether the client is a legal entity or a sole trader, stores the choice in the controller
 * and moves on to the format page.
 */
#include "fmuSelectClientType.h"

#include "ChoiceList.h"
#include "fmuFFD.h"
#include "untController.h"

namespace {

constexpr int ClientListTop = 30;

} // namespace

TfmSelectClientType::TfmSelectClientType(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Выберите тип работы"));
    listBox = new TChoiceList(this);
    listBox->SetItems({QStringLiteral("Юридическое лицо"), QStringLiteral("Индивидуальный предприниматель")});
    LayOutChoicePage(this, listBox, ClientListTop, 0, nullptr, nullptr);
}

void TfmSelectClientType::FormShow()
{
    listBox->setCurrentRow(0);
    listBox->setFocus();
}

void TfmSelectClientType::Next()
{
    // Only the first row counts as a legal entity; the second row, or no row at all, stores false.
    Controller().Yur = listBox->currentRow() == 0;
    Controller().NextPageClass = PageClass<TfmFFD>();
}
