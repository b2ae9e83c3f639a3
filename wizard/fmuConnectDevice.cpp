/*
 * Creates the wizard's driver control when the first page is shown and checks the installed
 * driver's version against a four-part minimum. If the control cannot be created, a red warning
 * appears and both Next and settings are disabled. If the installed driver is older than the
 * minimum, a warning appears and Next stays disabled. Next leads to the port-type page.
 */
#include "fmuConnectDevice.h"

#include "fmuSelectPortType.h"
#include "untController.h"
#include "untUtils.h"
#include "wizard/untDriver.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The oldest driver the wizard works with.
constexpr quint32 MinVersion[4] = {4, 13, 0, 594};

QString MinVersionText()
{
    return QStringLiteral("%1.%2.%3.%4").arg(MinVersion[0]).arg(MinVersion[1]).arg(MinVersion[2]).arg(MinVersion[3]);
}

} // namespace

TfmConnectDevice::TfmConnectDevice(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Подключите устройство"));
    lbl1 = new QLabel(QStringLiteral("1. Подключите устройство к  ПК\n"
                                     "2. Включите устройство, дождитесь звукового сигнала\n"
                                     "3. Нажмите \"Далее\""),
                      this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setStyleSheet(QStringLiteral("color: #c00000;"));
    lblInfo->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(lbl1);
    layout->addWidget(lblInfo);
    layout->addStretch();
}

void TfmConnectDevice::FormShow()
{
    // The label is hidden on each show, so a warning from an earlier visit does not linger once
    // the driver is fine.
    lblInfo->hide();
    try {
        CreateGlobalDriver();
    } catch (const std::exception &) {
        ShowWarning(QStringLiteral("Внимание! Не установлен драйвер ФР\nДля корректной работы установите драйвер версии не ниже ") +
                    MinVersionText() + QStringLiteral(" и перезапустите приложение"));
        Controller().EnableNext(false);
        Controller().EnableSettings(false);
        return;
    }
    TTarvin &driver = GlobalDriver();
    const bool old = CompareVersion(driver.DriverMajorVersion(), driver.DriverMinorVersion(), driver.DriverRelease(),
                                    driver.DriverBuild(), MinVersion[0], MinVersion[1], MinVersion[2], MinVersion[3]) < 0;
    if (old)
        ShowWarning(QStringLiteral("Внимание! Установленная версия драйвера ФР меньше минимальной\nДля корректной работы необходима версия не ниже ") +
                    MinVersionText());
    Controller().EnableNext(!old);
}

void TfmConnectDevice::Next()
{
    Controller().NextPageClass = PageClass<TfmSelectPortType>();
}

void TfmConnectDevice::ShowWarning(const QString &text)
{
    lblInfo->setText(text);
    lblInfo->show();
}
