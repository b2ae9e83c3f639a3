#include "fmuSelectClientType.h"

#include "ChoiceList.h"
#include "fmuFFD.h"
#include "untController.h"

TfmSelectClientType::TfmSelectClientType(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Выберите тип работы"));
    listBox = new TChoiceList(this);
    listBox->SetItems({QStringLiteral("Юридическое лицо"), QStringLiteral("Индивидуальный предприниматель")});
}

void TfmSelectClientType::resizeEvent(QResizeEvent *event)
{
    TParamPage::resizeEvent(event);
    listBox->CenterIn(width(), 30);
}

void TfmSelectClientType::FormShow()
{
    listBox->setCurrentRow(0);
    listBox->setFocus();
}

void TfmSelectClientType::Next()
{
    Controller().Yur = listBox->currentRow() == 0;
    Controller().NextPageClass = PageClass<TfmFFD>();
}
