/*
 * Page for the fiscal storage's queries and service commands. The constructor adds two integer
 * edits, a request code and a document number, and then the button panel. Most buttons are built
 * from helpers: Show and ShowOnSuccess pair a driver call with a Read(...) formatter, Call and
 * CallOnly run a driver method on its own, and SaveMemo saves the memo. The handlers below copy
 * the edits into driver fields before their call, pass each result to Check and format what the
 * driver holds afterwards.
 */
#include "fmuFN.h"

#include "FNReport.h"
#include "FieldReaders.h"
#include "MessageBoxes.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

TfmFN::TfmFN(QWidget *parent) : TReportPage({24, 40}, "Memo", parent)
{
    edtRequestType = Panel().Edit({"edtRequestType", "Код запроса:", "0", 0, true});
    edtDocumentNumber = Panel().Edit({"edtDocumentNumber", "№ документа:", "0", 0, true});
    using P = TfmFN;
    using T = TTarvin;
    // The close-session button calls PrintReportWithCleaning, and the cancel, begin-open and
    // begin-close buttons call their driver methods through Call without a handler of their own.
    Panel().Buttons<P>(this, {
        {"btnFNGetStatus", "Запрос статуса ФН", "FNGetStatus", Show(&T::FNGetStatus, Read(AddFNStatus))},
        {"btnFNGetSerial", "Запрос номера ФН", "FNGetSerial", Show(&T::FNGetSerial, Read(AddFNSerial))},
        {"btnFNGetExpirationTime", "Запрос срока действ. ФН", "FNGetExpirationTime",
         Show(&T::FNGetExpirationTime, Read(AddFNExpiration))},
        {"btnFNGetVersion", "Запрос версии ФН", "FNGetVersion", Show(&T::FNGetVersion, Read(AddFNVersion))},
        {"btnFNGetImplementation", "Запрос исполнения ФН", "FNGetImplementation",
         ShowOnSuccess(&T::FNGetImplementation, Read(AddFNImplementation))},
        {"btnFNGetDocumentSize", "Запрос размера док-та в ФН", "FNGetDocumentSize",
         ShowOnSuccess(&T::FNGetDocumentSize, Read(AddFNDocumentSize))},
        {"btnFNGetOSUSupportStatus", "Запрос статуса поддержки ОСУ", "FNGetOSUSupportStatus",
         ShowOnSuccess(&T::FNGetOSUSupportStatus, Read(AddFNOSUSupport))},
        {"btnFNGetFreeMemoryResource", "Запр. ресурса своб. памяти ФН", "FNGetFreeMemoryResource",
         ShowOnSuccess(&T::FNGetFreeMemoryResource, Read(AddFNFreeResource))},
        {"btnFNCountersSync", "Синхр регистры со счетч. ФН", "FNCountersSync", CallOnly(&T::FNCountersSync)},
        {"btnFNResetState", "Сбросить состояние ФН", "FNResetState", &P::btnFNResetStateClick},
        {"btnFNCancelDocument", "Отменить документ в ФН", "FNCancelDocument", Call(&T::FNCancelDocument)},
        {"btnFNFindDocument", "Найти фиск. документ", "FNFindDocument", &P::btnFNFindDocumentClick},
        {"btnFNReadFiscalBarcode", "Прочитать QR чека", "FNReadFiscalBarcode", &P::btnFNReadFiscalBarcodeClick},
        {"btnFNBeginOpenSessioin", "Начать откр. смены в ФН", "FNBeginOpenSession", Call(&T::FNBeginOpenSession)},
        {"btnFNOpenSession", "Открыть смену в ФН", "FNOpenSession", &P::btnFNOpenSessionClick},
        {"btnFNBeginCloseSession", "Начать закр. смены в ФН", "FNBeginCloseSession", Call(&T::FNBeginCloseSession)},
        {"btnFNCloseSession", "Закрыть смену в ФН", "FNCloseSession", Call(&T::PrintReportWithCleaning)},
        {"btnFNGetCurrentSessionParams", "Параметры текущей смены", "FNGetCurrentSessionParams",
         Show(&T::FNGetCurrentSessionParams, Read(AddFNSessionParams))},
        {"btnFNBeginCloseFiscalMode", "Начать закр. фиск. режима", "FNBeginCloseFiscalMode",
         Call(&T::FNBeginCloseFiscalMode)},
        {"btnFNCloseFiscalMode", "Закрыть фиск. режим", "FNCloseFiscalMode", &P::btnFNCloseFiscalModeClick},
        {"btnBeginCalculationStateReport", "Начать отчет о сост. расчетов", "FNBeginCalculationStateReport",
         Call(&T::FNBeginCalculationStateReport)},
        {"btnBuildCalculationStateReport", "Сформ. отчет о сост. расчетов", "FNBuildCalculationStateReport",
         Show(&T::FNBuildCalculationStateReport, Read(AddFNCalculationReport))},
        {"btnFNUpdateOKPKeys", "Обновление ключей ОКП", "Требуется прошивка 13.02.23 и новее",
         &P::btnFNUpdateOKPKeysClick},
        {"btnSaveAs", "Сохранить...", "FNFindDocument", SaveMemo()},
    }, 2);
}

void TfmFN::btnFNResetStateClick()
{
    Report([&](TMemoLines &) {
        auto &d = Driver();
        // The request code is copied into RequestType before FNResetState. A success adds nothing
        // to the memo.
        d.RequestType = ReadInt(edtRequestType);
        Check(d.FNResetState());
    });
}

void TfmFN::btnFNFindDocumentClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        // The same document number edit drives both finding a document and reading its QR code.
        // TFNDocument::Read collects the found document from the driver after the call.
        d.DocumentNumber = ReadInt(edtDocumentNumber);
        Check(d.FNFindDocument());
        AddFNDocument(lines, TFNDocument::Read(d));
    });
}

void TfmFN::btnFNReadFiscalBarcodeClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        d.DocumentNumber = ReadInt(edtDocumentNumber);
        Check(d.FNReadFiscalBarcode());
        // The barcode text the driver returns goes into the memo as it is.
        lines.Add(d.BarCode());
    });
}

void TfmFN::btnFNOpenSessionClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        // The session is opened first and the short status asked after it. The key-update data is
        // read from the driver only when both calls have succeeded.
        Check(d.OpenSession());
        Check(d.GetShortECRStatus());
        AddFNUpdateKeys(lines, TFNUpdateKeys::Read(d));
    });
}

void TfmFN::btnFNCloseFiscalModeClick()
{
    // Both sentences go into one warning dialog. A refusal returns before any driver call, since
    // closing the fiscal mode cannot be undone.
    const QString text = GetRes("Вы уверены, что хотите произвести закрытие фискального режима?") +
                         QStringLiteral("\r\n") + GetRes("Данное действие необратимо.");
    if (!MessageBoxes().ConfirmWarning(this, text, GetRes("Закрытие фискального режима?")))
        return;
    // Show builds the same kind of action the constructor's buttons use, and here it is run at
    // once on this page after the confirmation.
    Show(&TTarvin::FNCloseFiscalMode, Read(AddFNFiscalResult))(*this);
}

void TfmFN::btnFNUpdateOKPKeysClick()
{
    Report([&](TMemoLines &lines) {
        QByteArray answer;
        // The bytes from OKPKeysCommand go raw through SendCommand. The driver fills the answer
        // buffer, which is passed through OKPKeysAnswerData before it is formatted.
        Check(Driver().SendCommand(OKPKeysCommand(), answer));
        AddOKPKeysResult(lines, OKPKeysAnswerData(answer));
    });
}
