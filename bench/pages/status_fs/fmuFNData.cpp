#include "fmuFNData.h"

#include "BinUtils.h"
#include "DocumentListModel.h"
#include "CodePage.h"
#include "FieldReaders.h"
#include "MemoFile.h"
#include "MessageBoxes.h"
#include "ResultMemo.h"
#include "bench/core/untDriver.h"
#include "fmuSelectFNDocumentRange.h"
#include "gnugettext.h"
#include "untUtil.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// FNReadFiscalDocumentTLV's answer once every block of the document has been read.
constexpr int NoMoreBlocks = 8;

// The reader's progress notices are at least this far apart, in milliseconds.
constexpr qint64 NoticeInterval = 20;

// The widths of the list's columns but the last, which takes the rest.
constexpr int DocumentListWidths[] = {45, 115, 130, 70};
constexpr int DateColumn = 1;

QTreeView *CreateDocumentList(TDocumentListModel *model, QWidget *parent)
{
    auto *list = new QTreeView(parent);
    list->setObjectName(QStringLiteral("lvDocuments"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setModel(model);
    for (int i = 0; i < int(std::size(DocumentListWidths)); ++i)
        list->setColumnWidth(i, DocumentListWidths[i]);
    list->header()->setStretchLastSection(true);
    return list;
}

// The list's heading while no reading runs.
constexpr const char *DocumentsHeading = "Документы ФН:";

} // namespace

TfmFNData::TfmFNData(QWidget *parent) : TPage(parent), FLayout(this), FWorker(this)
{
    auto *data = new QWidget;
    data->setObjectName(QStringLiteral("pnlData"));
    Memo = CreateResultMemo(data, QStringLiteral("Memo"));
    // Hex typed to send, and every answer: one long run of blocks wraps to the memo's width.
    Memo->setReadOnly(false);
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *lblMemo = new QLabel(QStringLiteral("Данные TLV (HEX):"), data);
    lblMemo->setBuddy(Memo);
    lblDocs = new QLabel(QString::fromUtf8(DocumentsHeading), data);
    lblDocs->setObjectName(QStringLiteral("lblDocs"));
    btnUpdateDocuments = new QPushButton(QStringLiteral("Обновить список"), data);
    btnUpdateDocuments->setObjectName(QStringLiteral("btnUpdateDocuments"));
    connect(btnUpdateDocuments, &QPushButton::clicked, this, [this] { btnUpdateDocumentsClick(); });
    FDocumentList = new TDocumentListModel(this);
    lvDocuments = CreateDocumentList(FDocumentList, data);
    connect(lvDocuments->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { lvDocumentsSelectItem(current); });

    auto *listHeading = new QHBoxLayout;
    listHeading->addWidget(lblDocs, 1);
    listHeading->addWidget(btnUpdateDocuments);
    auto *column = new QVBoxLayout(data);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lblMemo);
    column->addWidget(Memo, 1);
    column->addLayout(listHeading);
    column->addWidget(lvDocuments, 1);
    FLayout.AddWide(data);

    TControlColumn &panel = FLayout.Panel();
    edtDocumentNumber = panel.Edit({"edtDocumentNumber", "№Док.", "0", 0, true});
    chbShowTag = panel.Check({"chbShowTag", "Показ. номера тегов", true});
    using P = TfmFNData;
    panel.Buttons<P>(this, {
        {"btnFNSendTLV", "Передать данные TLV", "FNSendTLV", &P::btnFNSendTLVClick},
        {"btnFNSendTLVOperation", "ПередатьTLV прив. к операции", "FNSendTLVOperation",
         &P::btnFNSendTLVOperationClick},
        {"btnFNRequestFiscalDocumentTLV", "Запросить фиск. документ в TLV ", "FNRequestFiscalDocumentTLV",
         &P::btnFNRequestFiscalDocumentTLVClick},
        {"btnReadFiscalDocumentTLV", "Прочитать весь фиск. док. в TLV", "FNRequestFiscalDocumentTLV",
         &P::btnReadFiscalDocumentTLVClick},
        {"btnReadTLVDoc", "Прочитать фиск. документ", "FNGetDocumentAsString", &P::btnReadTLVDocClick},
        {"btnPrintText", "Прочитать и распечатать ФД", "FNPrintDocument", &P::btnPrintTextClick},
        {"btnReadLastDocument", "Прочитать последний документ", "FNGetStatus; FNGetDocumentAsString;",
         &P::btnReadLastDocumentClick},
        {"btnReadAndPrintLastDocument", "Распечатать последний документ", "FNGetStatus; FNPrintDocument;",
         &P::btnReadAndPrintLastDocumentClick},
        {"btnSave", "Сохранить в файл...", "", &P::btnSaveClick},
    });
}

void TfmFNData::SendTLV(int (TTarvin::*method)())
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.TLVData = AnsiToString(HexToBytes(Memo->toPlainText()));
        Check((d.*method)());
    });
}

void TfmFNData::btnFNSendTLVClick()
{
    SendTLV(&TTarvin::FNSendTLV);
}

void TfmFNData::btnFNSendTLVOperationClick()
{
    SendTLV(&TTarvin::FNSendTLVOperation);
}

// Fields are read before the memo is cleared: a mistyped number costs the user nothing.
void TfmFNData::btnFNRequestFiscalDocumentTLVClick()
{
    RunAction(this, [&] {
        const int number = ReadInt(edtDocumentNumber);
        Memo->clear();
        TDriver &d = Driver();
        d.DocumentNumber = number;
        Check(d.FNRequestFiscalDocumentTLV());
        Memo->setPlainText(QStringLiteral("Тип документа: %1\nДлина док-та: %2")
                               .arg(d.DocumentType())
                               .arg(d.DataLength()));
    });
}

// Block after block, each shown as it comes, so a failing read keeps the blocks before it.
void TfmFNData::btnReadFiscalDocumentTLVClick()
{
    RunAction(this, [&] {
        const int number = ReadInt(edtDocumentNumber);
        Memo->clear();
        TDriver &d = Driver();
        d.DocumentNumber = number;
        QString text;
        for (;;) {
            const int code = d.FNReadFiscalDocumentTLV();
            if (code == NoMoreBlocks)
                break;
            Check(code);
            const QByteArray block = StringToAnsi(d.TLVData());
            if (block.isEmpty())
                break;
            text += StrToHex(block, true);
            Memo->setPlainText(text);
        }
    });
}

void TfmFNData::ReadTLVDoc()
{
    const int number = ReadInt(edtDocumentNumber);
    Memo->clear();
    TDriver &d = Driver();
    d.RequestDocumentType = 0;
    d.ShowTagNumber = chbShowTag->isChecked();
    d.DocumentNumber = number;
    // A refusal leaves the memo empty: the driver still holds the text read before, perhaps of a storage
    // since taken out.
    if (d.FNGetDocumentAsString() == 0)
        Memo->setPlainText(d.StringForPrinting());
}

void TfmFNData::btnReadTLVDocClick()
{
    RunAction(this, [&] { ReadTLVDoc(); });
}

void TfmFNData::PrintDocument()
{
    TDriver &d = Driver();
    if (d.FNPrintDocument() == 0)
        Memo->setPlainText(d.StringForPrinting());
}

// The print's result is for the info panel only.
void TfmFNData::btnPrintTextClick()
{
    RunAction(this, [&] {
        const int number = ReadInt(edtDocumentNumber);
        Memo->clear();
        TDriver &d = Driver();
        d.RequestDocumentType = 0;
        d.ShowTagNumber = chbShowTag->isChecked();
        d.DocumentNumber = number;
        PrintDocument();
    });
}

void TfmFNData::btnReadLastDocumentClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.RequestDocumentType = 0;
        d.ShowTagNumber = chbShowTag->isChecked();
        Check(d.FNGetStatus());
        edtDocumentNumber->setText(QString::number(d.DocumentNumber()));
        ReadTLVDoc();
    });
}

void TfmFNData::btnReadAndPrintLastDocumentClick()
{
    RunAction(this, [&] {
        Memo->clear();
        TDriver &d = Driver();
        d.RequestDocumentType = 0;
        d.ShowTagNumber = chbShowTag->isChecked();
        Check(d.FNGetStatus());
        // The status leaves the storage's last document there.
        d.DocumentNumber = d.DocumentNumber();
        PrintDocument();
    });
}

void TfmFNData::btnSaveClick()
{
    RunHandler(this, [&] {
        SaveMemoAs(this, Memo, {},
                   {QStringLiteral("Doc") + edtDocumentNumber->text() + QStringLiteral(".hex"), {},
                    {QStringLiteral("Hex files (*.hex)"), QStringLiteral("Все файлы (*.*)")}});
    });
}

void TfmFNData::btnUpdateDocumentsClick()
{
    if (FInReadingState) {
        FWorker.Stop();
        return;
    }
    bool found = false;
    RunAction(this, [&] {
        TDriver &d = Driver();
        Check(d.FNGetStatus());
        FLastDocumentNumber = d.DocumentNumber();
        found = true;
    });
    if (!found)
        return;
    RunHandler(this, [&] {
        // No range to offer: the list of a storage taken out goes with it.
        if (FLastDocumentNumber == 0) {
            ClearDocuments();
            MessageBoxes().ShowMessage(this, GetRes("В ФН нет документов"), ApplicationTitle());
        } else if (QuerySelectFNDocumentRange(this, FFirstDocumentNumber, FLastDocumentNumber)) {
            StartReading();
        }
    });
}

void TfmFNData::ClearDocuments()
{
    FDocuments.clear();
    FReadFailed = false;
    FDocumentList->SetDocuments(FDocuments);
}

void TfmFNData::StartReading()
{
    ClearDocuments();
    // Switched before the worker starts: switching lets queued notices run, the end step among them.
    EnableButtons(false);
    FInReadingState = true;
    FNoticePending = false;
    UpdateReadingState(QString());
    try {
        FWorker.Start([this] { ThreadReadingDocumentsProc(); }, [this] { FinishReadingDocumentsProc(); });
    } catch (...) {
        FInReadingState = false;
        UpdateReadingState(QString());
        EnableButtons(true);
        throw;
    }
    btnUpdateDocuments->setEnabled(true);
}

// On the worker: the page's controls are left to the notices it queues.
void TfmFNData::ThreadReadingDocumentsProc()
{
    if (FLastDocumentNumber < FFirstDocumentNumber)
        return;
    TDriver &d = Driver();
    QElapsedTimer clock;
    clock.start();
    qint64 lastNotice = -NoticeInterval;  // the first document is told at once
    for (qint64 number = FFirstDocumentNumber; number <= FLastDocumentNumber && !FWorker.Stopped(); ++number) {
        try {
            FDocuments.append(ReadDocument(d, quint32(number)));
        } catch (...) {
            FReadFailed = true;
            throw;
        }
        FReadNumber = number;
        // Documents come far faster than anyone reads a label, and waking the main thread for each
        // would cost the reading as much as the documents do: a notice goes at most every NoticeInterval,
        // and only once the page has taken the one before. The end step shows the last number anyway.
        if (clock.elapsed() - lastNotice >= NoticeInterval && !FNoticePending.exchange(true)) {
            FWorker.Queue([this] { OnReadEvent(); });
            lastNotice = clock.elapsed();
        }
    }
}

void TfmFNData::OnReadEvent()
{
    FNoticePending = false;
    UpdateReadingState(QString::number(FReadNumber));
}

void TfmFNData::FinishReadingDocumentsProc()
{
    FInReadingState = false;
    UpdateReadingState(QString());
    EnableButtons(true);
    UpdateDocumentsView();
    // A reading a driver step ended keeps its failure in the info panel: showing the first document
    // would put that read's result over it, and the user would take the list for whole.
    if (FDocumentList->rowCount() > 0 && !FReadFailed)
        lvDocuments->setCurrentIndex(FDocumentList->index(0, 0));
}

void TfmFNData::UpdateReadingState(const QString &text)
{
    if (FInReadingState) {
        btnUpdateDocuments->setText(QStringLiteral("Прервать"));
        lblDocs->setText(QStringLiteral("Чтение ") + text + QLatin1Char('/') + QString::number(FLastDocumentNumber));
    } else {
        btnUpdateDocuments->setText(QStringLiteral("Обновить список"));
        lblDocs->setText(QString::fromUtf8(DocumentsHeading));
    }
}

void TfmFNData::UpdateDocumentsView()
{
    // A reset chooses no line: only the line chosen afterwards reads its document.
    FDocumentList->SetDocuments(FDocuments);
    // The date as designed, or as wide as the list needs to show its rows' dates and times whole in
    // its font (the view's measure of the column: its text and the margins its items draw).
    const QAbstractItemView *view = lvDocuments;
    lvDocuments->setColumnWidth(DateColumn, std::max(DocumentListWidths[DateColumn], view->sizeHintForColumn(DateColumn)));
}

void TfmFNData::lvDocumentsSelectItem(const QModelIndex &current)
{
    if (!current.isValid())
        return;
    edtDocumentNumber->setText(QString::number(FDocumentList->DocumentNumber(current.row())));
    RunAction(this, [&] { ReadTLVDoc(); });
}
