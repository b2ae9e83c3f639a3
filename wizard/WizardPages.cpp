/*
 * Builds the list of page factories that RunWizard hands to the main window, one
 * ParamPageFactory<T>() per page class, with each class's header included above. Pages name their
 * successor by class: TfmBeforeCloseFN, for one, sets Controller().NextPageClass to
 * PageClass<TfmCloseFN>(). The three status-check variants share all of TfmCheckStatus and differ
 * only in that successor. The two link checks, TfmCheckEthernet and TfmCheckRNDIS, are the same
 * TCheckLANPage under different titles.
 */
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
    // The list comes from a braced list returned by value, so each call makes its own factories.
    // Reordering the entries changes only the creation order.
    return {
        ParamPageFactory<TfmConnectDevice>(),
        ParamPageFactory<TfmSearchDevice>(),
        ParamPageFactory<TfmSelectWorkType>(),
        ParamPageFactory<TfmSelectClientType>(),
        ParamPageFactory<TfmEnterSerial>(),
        ParamPageFactory<TfmOFDParams>(),
        ParamPageFactory<TfmUserParams>(),
        ParamPageFactory<TfmWorkMode>(),
        ParamPageFactory<TfmINN>(),
        ParamPageFactory<TfmFiscalizationBefore>(),
        ParamPageFactory<TfmFiscalizationInfo>(),
        ParamPageFactory<TfmSelectNetType>(),
        ParamPageFactory<TfmEthernetParams>(),
        ParamPageFactory<TfmRNDISParams>(),
        ParamPageFactory<TfmWiFiParams>(),
        ParamPageFactory<TfmCheckRNDIS>(),
        ParamPageFactory<TfmOFDExchangeState>(),
        ParamPageFactory<TfmFinalMessage>(),
        ParamPageFactory<TfmSelectPortType>(),
        ParamPageFactory<TfmTCPParams>(),
        ParamPageFactory<TfmCheckEthernet>(),
        ParamPageFactory<TfmBeforeCloseFN>(),
        ParamPageFactory<TfmFFD>(),
        ParamPageFactory<TfmCloseFN>(),
        ParamPageFactory<TfmKKTParamsZelt>(),
        ParamPageFactory<TfmOpenRegParamsZelt>(),
        ParamPageFactory<TFmCheckStatusBeforeCloseFN>(),
        ParamPageFactory<TfmRegParamsZelt>(),
        ParamPageFactory<TfmCalculationStateReport>(),
        ParamPageFactory<TFmCheckStatusBeforeCloseFN>(),
        ParamPageFactory<TFmCheckStatusBeforeRegistration>(),
        ParamPageFactory<TFmCheckStatusBeforeReRegistration>(),
    };
}
