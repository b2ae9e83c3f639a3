/*
 * A wizard page that shows how many documents the register has not yet sent to the OFD. FormShow
 * and the refresh button both call UpdateState. UpdateState asks the driver for the exchange
 * status and writes either the count with a connection hint or an all-sent message. Next always
 * moves to TfmFinalMessage, whatever the count.
 */
#include "fmuOFDExchangeState.h"

#include "MessageBoxes.h"
#include "fmuFinalMessage.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmOFDExchangeState::TfmOFDExchangeState(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Проверка отправки данных в ОФД"));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    btnRefresh = new QPushButton(QStringLiteral("Обновить состояние"), this);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnRefresh);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(lblInfo);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->addStretch();

    // A click is wrapped in RunHandler so driver errors are handled there. FormShow calls
    // UpdateState bare and lets errors reach its caller.
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { UpdateState(); }); });
}

void TfmOFDExchangeState::FormShow()
{
    UpdateState();
}

void TfmOFDExchangeState::UpdateState()
{
    DisconnectAfter([this] {
        TTarvin &driver = GlobalDriver();
        // On a driver error this throws before the label changes, so the label keeps its previous
        // text.
        DriverCheck(driver.FNGetInfoExchangeStatus());
        const int count = driver.MessageCount();
        // For example, a count of 3 shows "...: 3" followed by the connection hint on the next
        // line.
        if (count != 0)
            lblInfo->setText(QStringLiteral("Кол-во неотправленных документов в ОФД: ") + QString::number(count)
                             + QStringLiteral("\r\n") + QStringLiteral("Проверьте настройки соединения с Интернет"));
        else
            lblInfo->setText(QStringLiteral("Все документы успешно отправлены в ОФД\r\nНажмите \"Далее\""));
    });
}

void TfmOFDExchangeState::Next()
{
    Controller().NextPageClass = PageClass<TfmFinalMessage>();
}
