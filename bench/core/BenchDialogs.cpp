/*
 * Keeps three dialogs as guarded pointers beside one owner window. Each accessor builds its dialog
 * under that owner on its first call and loads its stored fields from the bench settings. A
 * TfmPaymentSums dialog then takes its stored sums through UpdateObject; the reason-codes dialog
 * takes none. FreeBenchDialogs clears the owner first, so no dialog can be made after it. It then
 * saves and deletes each dialog that exists and syncs the settings once.
 */
#include "BenchDialogs.h"

#include "BaseForm.h"
#include "Exceptions.h"
#include "fmuExpayments.h"
#include "fmuExpayments2.h"
#include "fmuReasonCodes.h"
#include "gnugettext.h"
#include "untUtil.h"

#include <QPointer>
#include <algorithm>

namespace {

QPointer<QWidget> Owner;
QPointer<TfmReasonCodes> ReasonCodes;
QPointer<TfmExPayments2> ExPayments2;
QPointer<TfmExPayments> ExPayments;

// The stored texts become the sums; a bad one is reported and no stored sum is taken.
void TakeStoredSums(TfmPaymentSums *dialog)
{
    RunHandler(Owner, [&] { dialog->UpdateObject(); });
}

void TakeStoredSums(TfmReasonCodes *) {}

// Returns the existing dialog while the pointer still holds one. With no owner set it throws
// instead of making a parentless dialog. The pointer is set before loading, so a failed load still
// leaves the made dialog in place.
template <class TDialog>
TDialog &Made(QPointer<TDialog> &dialog, const char *name)
{
    if (dialog)
        return *dialog;
    if (!Owner)
        throw Exception(GetRes("Окно %1 не создано").arg(QLatin1String(name)));
    auto *made = new TDialog(Owner);
    dialog = made;
    RunHandler(Owner, [&] {
        const std::unique_ptr<QSettings> settings = OpenBenchSettings();
        LoadControlParams(made->objectName(), made, *settings);
    });
    TakeStoredSums(made);
    return *made;
}

} // namespace

void CreateBenchDialogs(QWidget *mainWindow)
{
    Q_ASSERT(!ReasonCodes && !ExPayments2 && !ExPayments);
    Owner = mainWindow;
}

void FreeBenchDialogs()
{
    Owner = nullptr;
    // The list gives the freeing order: ExPayments, then ExPayments2, then ReasonCodes.
    const QList<QPointer<QDialog>> dialogs = {ExPayments.data(), ExPayments2.data(), ReasonCodes.data()};
    // When no dialog was made, the settings are never even opened.
    if (std::none_of(dialogs.begin(), dialogs.end(), [](const QPointer<QDialog> &dialog) { return bool(dialog); }))
        return;
    std::unique_ptr<QSettings> settings;
    // Settings that fail to open stay null; the dialogs below are deleted all the same.
    RunHandler(nullptr, [&] { settings = OpenBenchSettings(); });
    for (const QPointer<QDialog> &dialog : dialogs) {
        if (!dialog)
            continue;
        // A store that cannot be written loses the fields, never the freeing.
        if (settings)
            RunHandler(nullptr, [&] { SaveControlParams(dialog->objectName(), dialog, *settings); });
        delete dialog.data();
    }
    if (settings)
        RunHandler(nullptr, [&] { SyncBenchSettings(*settings); });
}

TfmReasonCodes &fmReasonCodes()
{
    return Made(ReasonCodes, "fmReasonCodes");
}

TfmExPayments &fmExPayments()
{
    return Made(ExPayments, "fmExPayments");
}

TfmExPayments2 &fmExPayments2()
{
    return Made(ExPayments2, "fmExPayments2");
}
