/*
 * Lets the operator type or scan the register's factory number, and writes it only when the
 * register still reports none. FormShow reads the current number once; if one is set, it is shown
 * read-only with a hint. The event filter drops disallowed characters and, on Enter, cuts a
 * scanned label down to its number. Next asks the register again before writing, then goes to the
 * Zelt parameters page in Zelt mode or to the client-type page otherwise.
 */
#include "fmuEnterSerial.h"

#include "DelimitedText.h"
#include "MessageBoxes.h"
#include "fmuKKTParamsZelt.h"
#include "fmuSelectClientType.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The keys a serial number or a scanned label may hold.
bool AllowedKey(QChar ch)
{
    const char16_t c = ch.unicode();
    // The test runs on the UTF-16 code unit: hyphen, semicolon, ASCII digits and letters, and
    // codes 123 to 255 pass.
    return c == u'-' || c == u';' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
           || (c >= 123 && c <= 255);
}

// The register's factory number, the control disconnected afterwards.
QString ReadSerial()
{
    QString serial;
    DisconnectAfter([&] {
        DriverCheck(GlobalDriver().ReadSerialNumber());
        serial = GlobalDriver().SerialNumber();
    });
    return serial;
}

} // namespace

QString SerialOfLabel(const QString &text)
{
    const QStringList fields = SplitDelimited(text, u';');
    // For "A;B;123" the third field "123" is returned; a text with two fields or fewer, such as a
    // typed number, comes back unchanged.
    return fields.size() > 2 ? fields[2] : text;
}

bool IsSerialEntered(const QString &serial)
{
    // Any character other than '0' counts: "0000" is no number, "0012" is one, and an empty string
    // is none.
    return std::any_of(serial.cbegin(), serial.cend(), [](QChar ch) { return ch != u'0'; });
}

TfmEnterSerial::TfmEnterSerial(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Введите заводской номер"));
    edtSerial = new QLineEdit(this);
    edtSerial->setObjectName(QStringLiteral("edtSerial"));
    edtSerial->setMaxLength(20);
    edtSerial->installEventFilter(this);
    lblSerialEntered = new QLabel(QStringLiteral("Заводской номер уже введен. Нажмите \"Далее\""), this);
    lblSerialEntered->setObjectName(QStringLiteral("lblSerialEntered"));
    lblSerialEntered->hide();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Заводской номер:"), edtSerial);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addWidget(lblSerialEntered);
    layout->addStretch();
}

bool TfmEnterSerial::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the serial field are filtered; every other event goes to the base page.
    if (watched != edtSerial || event->type() != QEvent::KeyPress)
        return TParamPage::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // A scanner ends its label with Enter: the field keeps the number out of it.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Only a text with more than two fields is rewritten, so Enter on a plain typed number
        // leaves it as typed. Enter is consumed either way, after the cursor moves to the end.
        if (SplitDelimited(edtSerial->text(), u';').size() > 2)
            edtSerial->setText(SerialOfLabel(edtSerial->text()));
        edtSerial->end(false);
        return true;
    }
    const QString text = key->text();
    // A single printable character outside AllowedKey is swallowed. Keys with empty or
    // non-printable text pass on.
    if (text.size() == 1 && text[0].isPrint() && !AllowedKey(text[0]))
        return true;
    return TParamPage::eventFilter(watched, event);
}

void TfmEnterSerial::FormShow()
{
    const QString serial = ReadSerial();
    // FEntered keeps the answer from this show, and Next relies on it to decide whether to write.
    FEntered = IsSerialEntered(serial);
    lblSerialEntered->setVisible(FEntered);
    edtSerial->setEnabled(!FEntered);
    if (FEntered)
        edtSerial->setText(serial);
}

void TfmEnterSerial::Next()
{
    // Nothing is written when a number was already present at show time or the field is empty; the
    // page still moves on.
    if (!FEntered && !edtSerial->text().isEmpty()) {
        const QString number = SerialOfLabel(edtSerial->text());
        DisconnectAfter([&] {
            TTarvin &driver = GlobalDriver();
            DriverCheck(driver.ReadSerialNumber());
            const QString current = driver.SerialNumber();
            // Asking the register again right before writing means a number that appeared since
            // the page was shown is reported with its value rather than replaced.
            if (!IsSerialEntered(current)) {
                driver.SerialNumber = number;
                DriverCheck(driver.SetSerialNumber());
                MessageBoxes().ShowInformation(this, QStringLiteral("Заводской номер успешно введен!\nПерезагрузите устройство"),
                                               ApplicationTitle());
            } else {
                MessageBoxes().ShowCaptionedError(this, QStringLiteral("Заводской номер уже введен!\n") + current,
                                                  QStringLiteral("Внимание"));
            }
        });
    }
    Controller().NextPageClass =
        Controller().ZeltMode ? PageClass<TfmKKTParamsZelt>() : PageClass<TfmSelectClientType>();
}
