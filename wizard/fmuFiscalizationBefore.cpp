/*
 * Shows what will be registered before the registration runs. FormShow reads the register's and
 * the fiscal storage's serial numbers into the shared registration parameters. It then lays out
 * the summary in a wide slip and shows it in the memo. Next runs the registration or
 * re-registration with those parameters and leads to the result page.
 */
#include "fmuFiscalizationBefore.h"

#include "RegParams.h"
#include "RegistrationMemo.h"
#include "fmuFiscalizationInfo.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int SummaryWidth = 80;
constexpr int LabelWidth = 24;

} // namespace

TfmFiscalizationBefore::TfmFiscalizationBefore(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Регистрация ККТ"));
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    Memo = CreateRegistrationMemo(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->addWidget(lbl1);
    layout->addWidget(Memo, 1);
}

void TfmFiscalizationBefore::FormShow()
{
    TRegParams &p = Controller().RegParams;
    // The caption depends on FirstTime: a first registration or a re-registration.
    lbl1->setText(p.FirstTime ? QStringLiteral("Будет произведена регистрация ККТ со следующими параметрами:")
                              : QStringLiteral("Будет произведена перерегистрация ККТ со следующими параметрами:"));
    DisconnectAfter([&] {
        TTarvin &driver = GlobalDriver();
        DriverCheck(driver.ReadSerialNumber());
        // Both serials arrive through the driver's SerialNumber, so each is copied right after its
        // own call.
        p.KKTSerial = driver.SerialNumber();
        DriverCheck(driver.FNGetSerial());
        p.FNSerial = driver.SerialNumber();
    });
    // The summary uses an 80-character slip with 24-character labels, left-aligned. It is cleared
    // before WriteRegReport fills it, so a revisit starts empty.
    FSlip.SetWidth(SummaryWidth);
    FSlip.SetWidth2(LabelWidth);
    FSlip.SetRightAligned(false);
    FSlip.Clear();
    WriteRegReport(FSlip, false);
    Memo->setPlainText(FSlip.Lines().join(u'\n'));
}

void TfmFiscalizationBefore::Next()
{
    // Fiscalize gets the parameters gathered on earlier pages and the Zelt flag, with the control
    // disconnected afterwards. The result page is chosen only after it returns.
    DisconnectAfter([] { Fiscalize(Controller().RegParams, Controller().ZeltMode); });
    Controller().NextPageClass = PageClass<TfmFiscalizationInfo>();
}
