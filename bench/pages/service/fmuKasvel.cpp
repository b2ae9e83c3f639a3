/*
 * Runs the driver's Kasvel payment calls from a form: each button copies the sum, IDs or
 * cash-register link from the edits into the driver, makes one call, checks its result and logs
 * the outcome to the memo. Payments and links give a QR code that is drawn in the box, and its
 * text stays in FQRCode for the print button. That button prints the code on the register with the
 * sum centred below it. The link edit is filled from the driver by UpdatePage and written back by
 * UpdateObject.
 */
#include "fmuKasvel.h"

#include "ControlTag.h"
#include "Exceptions.h"
#include "PageLayout.h"
#include "PaymentTexts.h"
#include "QrBox.h"
#include "QrCode.h"
#include "bench/core/untDriver.h"
#include "bench/core/untUtil.h"
#include "gnugettext.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// What the printed QR code is: a QR (BarcodeType 3) of error level 0, module size 7, loaded from block 0.
constexpr int QrBarcodeType = 3;
// Passed to the register as BarcodeParameter3 when the code is loaded.
constexpr int QrModuleSize = 7;
constexpr int QrFeedLines = 14;
// Characters per line used to centre the sum when the font metrics can't be read or report a zero
// character width.
constexpr int FallbackPrintWidth = 40;

} // namespace

TfmKasvel::TfmKasvel(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    // The typed text goes through GetSumm into Summ1 for payments and refunds, and is printed
    // exactly as typed under the QR code.
    edtSum = panel.Edit({"edtSum", "Сумма, руб:", "10.50"});
    edtServerPaymentID = panel.Edit({"edtServerPaymentID", "ID платежа на сервере:"});
    edtClientPaymentID = panel.Edit({"edtClientPaymentID", "ID платежа Клиента:"});
    edtCashRegisterCode = panel.Edit({"edtCashRegisterCode", "Кассовая ссылка:"});
    // The link is the driver's setting, read from it as the page is shown, not the bench's.
    SetTag(edtCashRegisterCode, TagNotStored);
    using P = TfmKasvel;
    panel.Buttons<P>(this, {
        {"btnCreatePayData", "Создать оплату", "KasvelCreatePayData", &P::btnCreatePayDataClick},
        {"btnCheckStatus", "Проверить статус", "KasvelGetPayStatus", &P::btnCheckStatusClick},
        {"btnCancel", "Отмена операции", "KasvelCancel", &P::btnCancelClick},
        {"btnRefund", "Возврат", "KasvelRefund", &P::btnRefundClick},
        {"btnCreateCashRegisterCode", "Создать кассовую ссылку", "KasvelCreateCashRegisterCode",
         &P::btnCreateCashRegisterCodeClick},
        {"btnCreatePayDataByLink", "Создать оплату по ссылке", "KasvelCreatePayDataByCode",
         &P::btnCreatePayDataByLinkClick},
        {"btnShowLink", "Показать кассовую ссылку", "", &P::btnShowLinkClick},
        {"btnPrintQR", "Распечатать QR на ККТ", "LoadAndPrint2DBarcode", &P::btnPrintQRClick},
    }, 2);
    pbQr = new TQrBox(panel.Container());
    pbQr->setObjectName(QStringLiteral("pbQr"));
    panel.Wide(pbQr);
    memResult = layout.AddMemo("memResult");
}

void TfmKasvel::UpdatePage()
{
    // Overwrites the edit with the link the driver currently holds.
    RunHandler(this, [&] { edtCashRegisterCode->setText(Driver().KasvelCashRegisterCode()); });
}

void TfmKasvel::UpdateObject()
{
    // Hands the edited link back to the driver, the other half of UpdatePage.
    RunHandler(this, [&] { Driver().KasvelCashRegisterCode = edtCashRegisterCode->text(); });
}

void TfmKasvel::Log(const QString &text)
{
    memResult->appendPlainText(text);
}

void TfmKasvel::LogPayStatus()
{
    const int status = Driver().KasvelPayStatus();
    Log(QStringLiteral("Pay status:%1 [%2]").arg(status).arg(StatusCodeToStr(status)));
}

void TfmKasvel::LogResponse(const QString &prefix)
{
    Log(prefix + Driver().KasvelProcessingResponse());
}

void TfmKasvel::ShowPaymentIDs()
{
    TDriver &d = Driver();
    edtServerPaymentID->setText(d.KasvelServerPaymentID());
    edtClientPaymentID->setText(d.KasvelClientPaymentID());
}

// The code is kept only once it is drawn: a text the encoder refuses leaves the old one in the box
// and in FQRCode, so a print still prints what the user sees.
void TfmKasvel::DrawQr(const QString &text)
{
    if (text.isEmpty())
        return;
    // Encoded from the UTF-8 bytes, so each Cyrillic letter takes two bytes and a Cyrillic text
    // fits fewer characters.
    const std::optional<QImage> image = QrCodeImage(text.toUtf8());
    if (!image)
        throw Exception(GetRes("Текст не помещается в QR-код"));
    FQRCode = text;
    pbQr->SetImage(*image);
}

void TfmKasvel::btnCreatePayDataClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        Log(QStringLiteral("CREATE PAY DATA"));
        // Old IDs are cleared first so a failed call leaves no stale pair on screen.
        edtServerPaymentID->clear();
        edtClientPaymentID->clear();
        d.Summ1 = GetSumm(edtSum->text(), QStringLiteral("Summ1"));
        Check(d.KasvelCreatePayData());
        ShowPaymentIDs();
        // The QR text is the driver's BarCode after the call; an empty one leaves the previous
        // code drawn.
        DrawQr(d.BarCode());
        LogResponse(QStringLiteral("Processing response: "));
    });
}

void TfmKasvel::btnCreatePayDataByLinkClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        Log(QStringLiteral("CREATE PAY DATA BY CODE"));
        edtServerPaymentID->clear();
        edtClientPaymentID->clear();
        // The link is drawn before the payment is made, so a refused call still shows the link's
        // code; a link too long for a QR code ends the action before the sum is read.
        d.KasvelCashRegisterCode = edtCashRegisterCode->text();
        DrawQr(edtCashRegisterCode->text());
        d.Summ1 = GetSumm(edtSum->text(), QStringLiteral("Summ1"));
        Check(d.KasvelCreatePayDataByCode());
        ShowPaymentIDs();
        LogResponse(QStringLiteral("Processing response: "));
    });
}

void TfmKasvel::btnCheckStatusClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        Log(QStringLiteral("STATUS"));
        Check(d.KasvelGetPayStatus());
        LogPayStatus();
        Log(QStringLiteral("Is status final: ") + (d.KasvelIsStatusFinal() ? QStringLiteral("True") : QStringLiteral("False")));
        LogResponse(QStringLiteral("Processing response: "));
    });
}

void TfmKasvel::btnCancelClick()
{
    RunAction(this, [&] {
        Log(QStringLiteral("CANCEL"));
        Check(Driver().KasvelCancel());
        LogPayStatus();
        // The label as the log has always had it.
        LogResponse(QStringLiteral("Processing respnose: "));
    });
}

void TfmKasvel::btnRefundClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        Log(QStringLiteral("REFUND"));
        // The refund goes by the server ID in the edit, which the create buttons fill, or whatever
        // the user typed there.
        d.KasvelServerPaymentID = edtServerPaymentID->text();
        d.Summ1 = GetSumm(edtSum->text(), QStringLiteral("Summ1"));
        Check(d.KasvelRefund());
        LogPayStatus();
        LogResponse(QStringLiteral("Processing response: "));
    });
}

void TfmKasvel::btnCreateCashRegisterCodeClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // Cleared first so a failed call leaves the edit empty rather than showing the previous
        // link.
        edtCashRegisterCode->clear();
        Check(d.KasvelCreateCashRegisterCode());
        // If the new link doesn't fit a QR code, the action ends here: the edit stays empty and
        // SaveParams is not called.
        DrawQr(d.KasvelCashRegisterCode());
        edtCashRegisterCode->setText(d.KasvelCashRegisterCode());
        // The driver keeps the link in its settings; a failure to save loses nothing here.
        d.SaveParams();
        LogResponse(QStringLiteral("Processing response: "));
    });
}

void TfmKasvel::btnShowLinkClick()
{
    RunHandler(this, [&] { DrawQr(edtCashRegisterCode->text()); });
}

int TfmKasvel::GetPrintWidth()
{
    TDriver &d = Driver();
    // Font 1's metrics give the line width; for example, a print width of 576 with a character
    // width of 12 makes 48 characters. FontType stays 1 on the driver afterwards.
    d.FontType = 1;
    if (d.GetFontMetrics() != 0 || d.CharWidth() == 0)
        return FallbackPrintWidth;
    return d.PrintWidth() / d.CharWidth();
}

void TfmKasvel::btnPrintQRClick()
{
    // Nothing has been drawn yet, so there is nothing to print and the click does nothing.
    if (FQRCode.isEmpty())
        return;
    RunAction(this, [&] {
        TDriver &d = Driver();
        const QString savedBarCode = d.BarCode();
        // The driver's BarCode is the user's again however the print ends.
        try {
            d.BarCode = FQRCode;
            d.BarcodeType = QrBarcodeType;
            d.BarcodeStartBlockNumber = 0;
            d.BarcodeParameter1 = 0;
            d.BarcodeParameter2 = 0;
            d.BarcodeParameter3 = QrModuleSize;
            d.BarcodeParameter4 = 0;
            d.BarcodeParameter5 = 1;
            d.BarcodeAlignment = 0;
            // Each print step waits for the printer before the next one, so the blank line, the
            // sum and the feed follow the code in order.
            Check(d.LoadAndPrint2DBarcode());
            Check(d.WaitForPrinting());
            // A one-space line leaves a blank line between the code and the sum.
            d.StringForPrinting = QStringLiteral(" ");
            Check(d.PrintString());
            Check(d.WaitForPrinting());
            // No blank before "руб.": the line as the register has always printed it.
            d.StringForPrinting = GetCenterAlignedString(
                QStringLiteral("Сумма к оплате: ") + edtSum->text() + QStringLiteral("руб."), GetPrintWidth());
            Check(d.PrintString());
            Check(d.WaitForPrinting());
            d.StringQuantity = QrFeedLines;
            Check(d.FeedDocument());
        } catch (...) {
            d.BarCode = savedBarCode;
            throw;
        }
        d.BarCode = savedBarCode;
    });
}
