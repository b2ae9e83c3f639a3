/*
 * The last page; its Next leads back to the device connection page, so the wizard runs again from
 * its first step.
 */
#include "fmuFinalMessage.h"

#include "fmuConnectDevice.h"
#include "untController.h"

#include <QLabel>
#include <QVBoxLayout>

TfmFinalMessage::TfmFinalMessage(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Завершение"));
    lblMessage = new QLabel(QStringLiteral("Все шаги выполнены. \nНажмите \"Далее\" для возврата в начало"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(lblMessage);
    layout->addStretch();
}

void TfmFinalMessage::Next()
{
    Controller().NextPageClass = PageClass<TfmConnectDevice>();
}
