#pragma once

#include "FNDocuments.h"
#include "PageLayout.h"
#include "PageWorker.h"
#include "untPages.h"

#include <QList>
#include <atomic>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QModelIndex;
class QTreeView;
class TDocumentListModel;
class TTarvin;

// "Данные" of the group "ФН сервис": raw TLV data to and from the fiscal storage, a document as text
// and on paper, and a list of the storage's documents read on a worker. While the list is read the
// page holds the driver and only its "Прервать" stays on.
class TfmFNData : public TPage
{
    Q_OBJECT

public:
    explicit TfmFNData(QWidget *parent = nullptr);

    bool Reading() const { return FInReadingState; }

private:
    void btnFNSendTLVClick();
    void btnFNSendTLVOperationClick();
    void btnFNRequestFiscalDocumentTLVClick();
    void btnReadFiscalDocumentTLVClick();
    void btnReadTLVDocClick();
    void btnPrintTextClick();
    void btnReadLastDocumentClick();
    void btnReadAndPrintLastDocumentClick();
    void btnSaveClick();
    void btnUpdateDocumentsClick();
    void lvDocumentsSelectItem(const QModelIndex &current);

    void SendTLV(int (TTarvin::*method)());
    // The document edtDocumentNumber names, as text, into the memo; an empty memo when it is refused.
    void ReadTLVDoc();
    // FNPrintDocument; the printed text into the memo when the register printed it.
    void PrintDocument();
    void ClearDocuments();
    void StartReading();
    void ThreadReadingDocumentsProc();
    void OnReadEvent();
    void FinishReadingDocumentsProc();
    void UpdateReadingState(const QString &text);
    void UpdateDocumentsView();

    TPageLayout FLayout;
    QPlainTextEdit *Memo;
    QLineEdit *edtDocumentNumber;
    QCheckBox *chbShowTag;
    QLabel *lblDocs;
    QPushButton *btnUpdateDocuments;
    QTreeView *lvDocuments;
    TDocumentListModel *FDocumentList;

    // Filled only by the reader while it runs, read only after it has ended; so is whether a driver
    // step ended it.
    QList<TDocumentRec> FDocuments;
    bool FReadFailed = false;
    bool FInReadingState = false;
    int FFirstDocumentNumber = 0;
    int FLastDocumentNumber = 0;
    // The last document read, and whether a notice of it waits for the main thread.
    std::atomic<qint64> FReadNumber{0};
    std::atomic<bool> FNoticePending{false};
    // After what the reader uses: destroying the page stops and joins the reader first. Its stop
    // flag is the page's.
    TPageWorker FWorker;
};
