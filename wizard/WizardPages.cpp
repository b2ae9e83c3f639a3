#include "WizardPages.h"

TPlaceholderPage::TPlaceholderPage(const char *caption, QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QString::fromUtf8(caption));
}

QList<TParamPageFactory> WizardPageClasses()
{
    return {
        CreateParamPage<TfmConnectDevice>,
        CreateParamPage<TfmSearchDevice>,
        CreateParamPage<TfmSelectWorkType>,
        CreateParamPage<TfmSelectClientType>,
        CreateParamPage<TfmEnterSerial>,
        CreateParamPage<TfmOFDParams>,
        CreateParamPage<TfmUserParams>,
        CreateParamPage<TfmWorkMode>,
        CreateParamPage<TfmINN>,
        CreateParamPage<TfmFiscalizationBefore>,
        CreateParamPage<TfmFiscalizationInfo>,
        CreateParamPage<TfmSelectNetType>,
        CreateParamPage<TfmEthernetParams>,
        CreateParamPage<TfmRNDISParams>,
        CreateParamPage<TfmWiFiParams>,
        CreateParamPage<TfmCheckRNDIS>,
        CreateParamPage<TfmOFDExchangeState>,
        CreateParamPage<TfmFinalMessage>,
        CreateParamPage<TfmSelectPortType>,
        CreateParamPage<TfmTCPParams>,
        CreateParamPage<TfmCheckEthernet>,
        CreateParamPage<TfmBeforeCloseFN>,
        CreateParamPage<TfmFFD>,
        CreateParamPage<TfmCloseFN>,
        CreateParamPage<TfmKKTParamsZelt>,
        CreateParamPage<TfmOpenRegParamsZelt>,
        CreateParamPage<TFmCheckStatusBeforeCloseFN>,
        CreateParamPage<TfmRegParamsZelt>,
        CreateParamPage<TfmCalculationStateReport>,
        CreateParamPage<TFmCheckStatusBeforeCloseFN>,
        CreateParamPage<TFmCheckStatusBeforeRegistration>,
        CreateParamPage<TFmCheckStatusBeforeReRegistration>,
    };
}
