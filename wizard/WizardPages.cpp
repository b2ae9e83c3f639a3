#include "WizardPages.h"

#include "fmuBeforeCloseFN.h"
#include "fmuCalculationStateReport.h"
#include "fmuCheckEthernet.h"
#include "fmuCheckRNDIS.h"
#include "fmuCheckStatus.h"
#include "fmuCloseFN.h"
#include "fmuConnectDevice.h"
#include "fmuEnterSerial.h"
#include "fmuEthernetParams.h"
#include "fmuFFD.h"
#include "fmuFinalMessage.h"
#include "fmuFiscalizationBefore.h"
#include "fmuFiscalizationInfo.h"
#include "fmuINN.h"
#include "fmuKKTParamsZelt.h"
#include "fmuOFDExchangeState.h"
#include "fmuOFDParams.h"
#include "fmuOpenRegParamsZelt.h"
#include "fmuRegParamsZelt.h"
#include "fmuRNDISParams.h"
#include "fmuSearchDevice.h"
#include "fmuSelectClientType.h"
#include "fmuSelectNetType.h"
#include "fmuSelectPortType.h"
#include "fmuSelectWorkType.h"
#include "fmuTCPParams.h"
#include "fmuUserParams.h"
#include "fmuWiFiParams.h"
#include "fmuWorkMode.h"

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
