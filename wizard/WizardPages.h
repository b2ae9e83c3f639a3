#pragma once

#include "ParamPage.h"

// The wizard's pages as they stand until each gets its own unit: a page of the right class and caption,
// so the main window can place it and the controller can name it.

// A page with its caption and nothing else yet.
class TPlaceholderPage : public TParamPage
{
    Q_OBJECT

public:
    explicit TPlaceholderPage(const char *caption, QWidget *parent = nullptr);
};

class TfmConnectDevice : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmConnectDevice(QWidget *parent = nullptr) : TPlaceholderPage("Подключите устройство", parent) {}
};

class TfmSearchDevice : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmSearchDevice(QWidget *parent = nullptr) : TPlaceholderPage("Поиск устройств", parent) {}
};

class TfmSelectWorkType : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmSelectWorkType(QWidget *parent = nullptr) : TPlaceholderPage("Выберите тип работы", parent) {}
};

class TfmSelectClientType : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmSelectClientType(QWidget *parent = nullptr) : TPlaceholderPage("Выберите тип работы", parent) {}
};

class TfmEnterSerial : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmEnterSerial(QWidget *parent = nullptr) : TPlaceholderPage("Введите заводской номер", parent) {}
};

class TfmOFDParams : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmOFDParams(QWidget *parent = nullptr) : TPlaceholderPage("Настройки ОФД", parent) {}
};

class TfmUserParams : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmUserParams(QWidget *parent = nullptr) : TPlaceholderPage("Настройки места установки ККТ", parent) {}
};

class TfmWorkMode : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmWorkMode(QWidget *parent = nullptr) : TPlaceholderPage("Тип налогообложения и режим работы ККТ", parent) {}
};

class TfmINN : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmINN(QWidget *parent = nullptr) : TPlaceholderPage("Введите ИНН и РНМ ККТ", parent) {}
};

class TfmFiscalizationBefore : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmFiscalizationBefore(QWidget *parent = nullptr) : TPlaceholderPage("Регистрация ККТ", parent) {}
};

class TfmFiscalizationInfo : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmFiscalizationInfo(QWidget *parent = nullptr) : TPlaceholderPage("Печать чека о фискализации", parent) {}
};

class TfmSelectNetType : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmSelectNetType(QWidget *parent = nullptr) : TPlaceholderPage("Выберите тип подключения к ОФД", parent) {}
};

class TfmEthernetParams : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmEthernetParams(QWidget *parent = nullptr) : TPlaceholderPage("Параметры Ethernet", parent) {}
};

class TfmRNDISParams : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmRNDISParams(QWidget *parent = nullptr) : TPlaceholderPage("Настройки подключения RNDIS", parent) {}
};

class TfmWiFiParams : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmWiFiParams(QWidget *parent = nullptr) : TPlaceholderPage("Настройки подключения WiFi", parent) {}
};

class TfmCheckRNDIS : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmCheckRNDIS(QWidget *parent = nullptr) : TPlaceholderPage("Проверка связи по RNDIS", parent) {}
};

class TfmOFDExchangeState : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmOFDExchangeState(QWidget *parent = nullptr) : TPlaceholderPage("Проверка отправки данных в ОФД", parent) {}
};

class TfmFinalMessage : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmFinalMessage(QWidget *parent = nullptr) : TPlaceholderPage("Завершение", parent) {}
};

class TfmSelectPortType : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmSelectPortType(QWidget *parent = nullptr) : TPlaceholderPage("Выберите тип подключения к ККТ", parent) {}
};

class TfmTCPParams : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmTCPParams(QWidget *parent = nullptr) : TPlaceholderPage("Параметры подключения по TCP", parent) {}
};

class TfmCheckEthernet : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmCheckEthernet(QWidget *parent = nullptr) : TPlaceholderPage("Проверка связи по Ethernet", parent) {}
};

class TfmBeforeCloseFN : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmBeforeCloseFN(QWidget *parent = nullptr) : TPlaceholderPage("Закрытие архива ФН", parent) {}
};

class TfmFFD : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmFFD(QWidget *parent = nullptr) : TPlaceholderPage("Версия ФФД", parent) {}
};

class TfmCloseFN : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmCloseFN(QWidget *parent = nullptr) : TPlaceholderPage("Закрытие архива ФН", parent) {}
};

class TfmKKTParamsZelt : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmKKTParamsZelt(QWidget *parent = nullptr) : TPlaceholderPage("Сохранить параметры ФР (Zelt)", parent) {}
};

class TfmOpenRegParamsZelt : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmOpenRegParamsZelt(QWidget *parent = nullptr) : TPlaceholderPage("Открыть файл с парметрами (Zelt)", parent) {}
};

// The three status checks share one form and caption.
class TfmCheckStatus : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmCheckStatus(QWidget *parent = nullptr) : TPlaceholderPage("Проверка состояния", parent) {}
};

class TFmCheckStatusBeforeCloseFN : public TfmCheckStatus
{
    Q_OBJECT

public:
    explicit TFmCheckStatusBeforeCloseFN(QWidget *parent = nullptr) : TfmCheckStatus(parent) {}
};

class TfmRegParamsZelt : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmRegParamsZelt(QWidget *parent = nullptr) : TPlaceholderPage("Параметры регистрации (Zelt)", parent) {}
};

class TfmCalculationStateReport : public TPlaceholderPage
{
    Q_OBJECT

public:
    explicit TfmCalculationStateReport(QWidget *parent = nullptr) : TPlaceholderPage("Отчет о текущем состоянии расчетов", parent) {}
};

class TFmCheckStatusBeforeRegistration : public TfmCheckStatus
{
    Q_OBJECT

public:
    explicit TFmCheckStatusBeforeRegistration(QWidget *parent = nullptr) : TfmCheckStatus(parent) {}
};

class TFmCheckStatusBeforeReRegistration : public TfmCheckStatus
{
    Q_OBJECT

public:
    explicit TFmCheckStatusBeforeReRegistration(QWidget *parent = nullptr) : TfmCheckStatus(parent) {}
};

// The 32 pages in the order the main window creates them; the status check before closing comes
// twice, and only the first of the two is ever shown.
QList<TParamPageFactory> WizardPageClasses();
