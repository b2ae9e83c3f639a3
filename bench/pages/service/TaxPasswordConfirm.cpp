/*
 * Decides whether the tax inspector's password may be sent and wraps an inspector operation in
 * that check. The user is asked only when the driver's Password differs from the last entered one,
 * and, with WhenModelLocks, only on models that lock themselves.
 */
#include "TaxPasswordConfirm.h"

#include "MessageBoxes.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"
#include "untPages.h"

bool ConfirmNI(QWidget *parent, TTaxPasswordAsk ask)
{
    TDriver &d = Driver();
    // A model without the lock is never asked about, whatever the password.
    if (ask == TTaxPasswordAsk::WhenModelLocks && !d.CapTaxPasswordLock())
        return true;
    const int password = d.Password;
    // The same password as last time needs no warning.
    if (d.EnteredTaxPassword() == password)
        return true;
    const QString text = GetRes("Будет введен пароль налогового инспектора (%1)\r\nВ случае ошибки принтер будет "
                                "заблокирован до ввода правильного пароля.\r\nПродолжить?")
                             .arg(password);
    return MessageBoxes().WarnYesNo(parent, text, GetRes("Внимание!"), false);
}

void RunTaxOperation(TPage *page, TTaxPasswordAsk ask, const std::function<void()> &work)
{
    // The model parameter read can fail: the handler then ends silently, as any driver failure.
    RunHandler(page, [&] {
        // A refusal leaves the work undone and shows nothing more.
        if (ConfirmNI(page, ask))
            RunAction(page, work);
    });
}
