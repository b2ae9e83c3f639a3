#include "BenchDialogs.h"

#include "BaseForm.h"
#include "Exceptions.h"
#include "fmuExpayments.h"
#include "fmuExpayments2.h"
#include "fmuReasonCodes.h"
#include "gnugettext.h"
#include "untUtil.h"

#include <QPointer>

namespace {

QPointer<TfmReasonCodes> ReasonCodes;
QPointer<TfmExPayments2> ExPayments2;
QPointer<TfmExPayments> ExPayments;

template <class TDialog>
TDialog &Made(const QPointer<TDialog> &dialog, const char *name)
{
    if (!dialog)
        throw Exception(GetRes("Окно %1 не создано").arg(QLatin1String(name)));
    return *dialog;
}

template <class TDialog>
TDialog *MakeDialog(QWidget *mainWindow, QSettings &settings)
{
    auto *dialog = new TDialog(mainWindow);
    LoadControlParams(dialog->objectName(), dialog, settings);
    return dialog;
}

// The stored texts become the sums from the start; a bad one is reported and no stored sum is taken.
void TakeStoredSums(QWidget *mainWindow, TfmPaymentSums *dialog)
{
    RunHandler(mainWindow, [&] { dialog->UpdateObject(); });
}

} // namespace

void CreateBenchDialogs(QWidget *mainWindow)
{
    Q_ASSERT(!ReasonCodes && !ExPayments2 && !ExPayments);
    RunHandler(mainWindow, [&] {
        const std::unique_ptr<QSettings> settings = OpenBenchSettings();
        ReasonCodes = MakeDialog<TfmReasonCodes>(mainWindow, *settings);
        ExPayments2 = MakeDialog<TfmExPayments2>(mainWindow, *settings);
        TakeStoredSums(mainWindow, ExPayments2);
        ExPayments = MakeDialog<TfmExPayments>(mainWindow, *settings);
        TakeStoredSums(mainWindow, ExPayments);
    });
}

void FreeBenchDialogs()
{
    std::unique_ptr<QSettings> settings;
    RunHandler(nullptr, [&] { settings = OpenBenchSettings(); });
    const QList<QPointer<QDialog>> dialogs = {ExPayments.data(), ExPayments2.data(), ReasonCodes.data()};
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
