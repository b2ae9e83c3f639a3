#include "ApplicationFont.h"
#include "CodePage.h"
#include "DriverHold.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"
#include "fmuFNData.h"
#include "fmuSelectFNDocumentRange.h"

#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

const QDateTime Noon(QDate(2026, 5, 20), QTime(12, 0, 5));

struct TDataPage : TPageHarness
{
    TDataPage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("Данные")) {}
    TfmFNData *Data() const { return PageAs<TfmFNData>(); }

    QString Label() const { return Page()->findChild<QLabel *>(QStringLiteral("lblDocs"))->text(); }

    // Each line of the list, its columns joined by " | ".
    QStringList Rows() const
    {
        const QAbstractItemModel *list = Page()->findChild<QTreeView *>(QStringLiteral("lvDocuments"))->model();
        QStringList rows;
        for (int i = 0; i < list->rowCount(); ++i) {
            QStringList columns;
            for (int c = 0; c < list->columnCount(); ++c)
                columns << list->index(i, c).data().toString();
            rows << columns.join(QStringLiteral(" | "));
        }
        return rows;
    }

    // Presses "Обновить список" and waits for the reading to end.
    [[nodiscard]] bool ReadList()
    {
        if (!Press(QStringLiteral("Обновить список")))
            return false;
        return QTest::qWaitFor([&] { return !Data()->Reading(); }, 10000);
    }
};

void Archive(int type, int checkType = 0, Currency summ = {}, int session = 0, const QByteArray &tlv = {})
{
    TArchivedDocument document;
    document.Type = type;
    document.CheckType = checkType;
    document.Summ = summ;
    document.Session = session;
    document.Tlv = tlv;
    document.DateTime = Noon;
    document.FiscalSign = 3000000000u + quint32(Emulator().DefaultRegister()->State().Archive.size());
    ArchiveDocument(*Emulator().DefaultRegister(), document);
}

void ArchiveReceipts(int count)
{
    for (int i = 0; i < count; ++i)
        Archive(3, 1, Currency::FromInt(10));
}

// The range dialog answered with OK: the numbers as offered, or first and last set as given.
// What it offered is kept in `offered` ("В ФН доступно 5 документов: 1-5").
void ChooseRange(QString *offered = nullptr, std::optional<std::pair<int, int>> range = std::nullopt)
{
    SetModalRunner([=](QDialog *dialog) {
        auto *select = qobject_cast<TfmSelectFNDocumentRange *>(dialog);
        if (!select)
            return int(QDialog::Rejected);
        auto *first = select->findChild<QSpinBox *>(QStringLiteral("edtFirstDocumentNumber"));
        auto *last = select->findChild<QSpinBox *>(QStringLiteral("edtLastDocumentNumber"));
        if (offered)
            *offered = QStringLiteral("%1: %2-%3")
                           .arg(select->findChild<QLabel *>(QStringLiteral("lblFNInfo"))->text())
                           .arg(first->value())
                           .arg(last->value());
        if (range) {
            first->setValue(range->first);
            last->setValue(range->second);
        }
        return int(QDialog::Accepted);
    });
}

// A link at 2400 bit/s whose exchanges take their time: a document's read lasts long enough for the test
// to act between two of them.
void SlowLink()
{
    const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
    {
        QMutexLocker lock(&device->Lock());
        device->MoveSerial(device->State().ComNumber, 0);
    }
    Driver().BaudRate = 0;
    Emulator().SetTimedExchanges(true);
}

// The document the label says is being read ("Чтение 3/20"); 0 while none is. A busy machine may
// show several in one turn of the event loop, so a test waits for one at least as far.
int ReadingAt(const QString &label)
{
    const QString prefix = QStringLiteral("Чтение ");
    return label.startsWith(prefix) ? label.mid(prefix.size()).section(QLatin1Char('/'), 0, 0).toInt() : 0;
}

// A new storage put in the register, as a service engineer swaps one: it holds no documents.
void ReplaceStorage()
{
    const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
    QMutexLocker lock(&device->Lock());
    device->ReplaceStorage();
}

int Count(const QStringList &calls, const QString &method)
{
    return int(calls.filter(QRegularExpression(QLatin1Char('^') + method + QLatin1String(" = "))).size());
}

} // namespace

// The page "Данные": TLV to and from the storage, a document as text and on paper, and the list of
// the storage's documents read on a worker.
class TestFNDataPage : public QObject
{
    Q_OBJECT

private slots:
    void pageHasItsControls();
    void buttons_data();
    void buttons();
    void documentTextShowsOnlyTheDocumentAsked_data();
    void documentTextShowsOnlyTheDocumentAsked();
    void hexTypedIsSentAsBytes();
    void wholeDocumentIsReadBlockByBlock();
    void listShowsEachDocumentOfTheRange();
    void dateColumnShowsItsRowsWhole_data();
    void dateColumnShowsItsRowsWhole();
    void rangeEdges_data();
    void rangeEdges();
    void emptyStorageOffersNoRange_data();
    void emptyStorageOffersNoRange();
    void stopEndsAfterTheDocumentBeingRead();
    void failingDocumentEndsTheListKeepingTheOnesBefore();
    void destroyingThePageMidReadStopsTheReader();
    void saveProposesTheDocumentsFile();
    void mistypedNumberKeepsTheMemo();
};

void TestFNDataPage::pageHasItsControls()
{
    TDataPage h;
    QCOMPARE(h.Captions(), QStringList({"Передать данные TLV", "ПередатьTLV прив. к операции",
                                        "Запросить фиск. документ в TLV ", "Прочитать весь фиск. док. в TLV",
                                        "Прочитать фиск. документ", "Прочитать и распечатать ФД",
                                        "Прочитать последний документ", "Распечатать последний документ",
                                        "Сохранить в файл...", "Обновить список"}));
    QCOMPARE(h.Button("Прочитать весь фиск. док. в TLV")->toolTip(), QStringLiteral("FNRequestFiscalDocumentTLV"));
    QCOMPARE(h.Button("Распечатать последний документ")->toolTip(), QStringLiteral("FNGetStatus; FNPrintDocument;"));
    QVERIFY(h.Button("Обновить список")->toolTip().isEmpty());
    QCOMPARE(h.Text("edtDocumentNumber"), QStringLiteral("0"));
    QCOMPARE(h.Label(), QStringLiteral("Документы ФН:"));
    const auto *list = h.Page()->findChild<QTreeView *>(QStringLiteral("lvDocuments"));
    QCOMPARE(list->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("ФП"));
    QCOMPARE(list->columnWidth(1), 115);  // the date column as designed, till rows come
    auto *memo = h.Page()->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
    QVERIFY(!memo->isReadOnly() && memo->font().fixedPitch());
}

// Document 1 a receipt, the storage's last; the memo held "earlier".
void TestFNDataPage::buttons_data()
{
    AddPressRows({
        {"Запросить фиск. документ в TLV ", {"set DocumentNumber := 1", "call FNRequestFiscalDocumentTLV = 0"},
         "Тип документа: 3\nДлина док-та: 52", {{"edtDocumentNumber", "1"}}},
        // No such document: the memo is cleared and the code goes to the info panel.
        {"Запросить фиск. документ в TLV ", {"set DocumentNumber := 9", "call FNRequestFiscalDocumentTLV = 8"}, "",
         {{"edtDocumentNumber", "9"}}},
        // A refused text: the memo is left empty, the code goes to the info panel.
        {"Прочитать фиск. документ",
         {"set RequestDocumentType := 0", "set ShowTagNumber := True", "set DocumentNumber := 9",
          "call FNGetDocumentAsString = 8"},
         "", {{"edtDocumentNumber", "9"}}},
        {"Прочитать и распечатать ФД",
         {"set RequestDocumentType := 0", "set ShowTagNumber := True", "set DocumentNumber := 9",
          "call FNPrintDocument = 8"},
         "", {{"edtDocumentNumber", "9"}}},
    });
}

void TestFNDataPage::buttons()
{
    QFETCH(TPress, press);
    TDataPage h;
    Archive(3, 1, Currency::FromInt(5), 0, QByteArray::fromHex("e8030200aabb"));
    h.SetMemo({"earlier"});
    h.Verify(press);
}

// The three ways to a document's text, each after document 1 has been shown. A refused read leaves the
// memo empty: the text the driver still holds is of another document, perhaps of another storage.
void TestFNDataPage::documentTextShowsOnlyTheDocumentAsked_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("number");  // typed in "№Док.", or the list's line chosen
    QTest::addColumn<bool>("replaced");   // a new storage put in before the read
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("memo");
    const QString receipt2 = QStringLiteral("(3) КАССОВЫЙ ЧЕК\n(1041) НОМЕР ФН: 9999078900012345\n(1040) НОМЕР ФД: 2\n"
                                            "(1012) ДАТА, ВРЕМЯ: 20.05.2026 12:00\n(1077) ФПД: 3000000001");
    const QString receipt3 = QStringLiteral("(3) КАССОВЫЙ ЧЕК\n(1041) НОМЕР ФН: 9999078900012345\n(1040) НОМЕР ФД: 3\n"
                                            "(1012) ДАТА, ВРЕМЯ: 20.05.2026 12:00\n(1077) ФПД: 3000000002");
    const QString button = QStringLiteral("Прочитать фиск. документ");
    const QString last = QStringLiteral("Прочитать последний документ");
    const QString line = QStringLiteral("line");
    QTest::newRow("document") << button << "2" << false << "FNGetDocumentAsString = 0" << receipt2;
    QTest::newRow("document past the last") << button << "7" << false << "FNGetDocumentAsString = 8" << "";
    QTest::newRow("document 0") << button << "0" << false << "FNGetDocumentAsString = 8" << "";
    QTest::newRow("document of the storage taken out") << button << "2" << true << "FNGetDocumentAsString = 8" << "";
    QTest::newRow("last document") << last << "" << false << "FNGetDocumentAsString = 0" << receipt3;
    QTest::newRow("last document of a new storage") << last << "" << true << "FNGetDocumentAsString = 8" << "";
    QTest::newRow("list line") << line << "2" << false << "FNGetDocumentAsString = 0" << receipt2;
    QTest::newRow("list line of the storage taken out") << line << "2" << true << "FNGetDocumentAsString = 8" << "";
}

void TestFNDataPage::documentTextShowsOnlyTheDocumentAsked()
{
    QFETCH(QString, way);
    QFETCH(QString, number);
    QFETCH(bool, replaced);
    QFETCH(QString, result);
    QFETCH(QString, memo);
    TDataPage h;
    Archive(2, 0, {}, 1);
    Archive(3, 1, Currency::FromInt(10));
    Archive(3, 1, Currency::FromInt(25));
    if (way == u"line") {
        ChooseRange();
        QVERIFY(h.ReadList());  // its first line chosen: document 1 shown
    } else {
        h.SetText("edtDocumentNumber", "1");
        QVERIFY(h.Press("Прочитать фиск. документ"));
    }
    QVERIFY(h.MemoText().startsWith(QStringLiteral("(2) ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ\n")));
    if (replaced)
        ReplaceStorage();
    if (way == u"line") {
        Emulator().Recorder().Clear();
        auto *list = h.Page()->findChild<QTreeView *>(QStringLiteral("lvDocuments"));
        list->setCurrentIndex(list->model()->index(number.toInt() - 1, 0));
    } else {
        if (!number.isEmpty())
            h.SetText("edtDocumentNumber", number);
        QVERIFY(h.Press(way));
    }
    QCOMPARE(h.Calls().last(), result);
    QCOMPARE(h.MemoText(), memo);
    QVERIFY(h.ButtonsEnabled());
}

// Mixed case and a byte above 0x7F: the driver gets the bytes, one character each.
void TestFNDataPage::hexTypedIsSentAsBytes()
{
    TDataPage h;
    h.SetMemo({"0A 1b 98"});
    QVERIFY(h.Press("Передать данные TLV"));
    QCOMPARE(StringToAnsi(Driver().TLVData()), QByteArray("\x0A\x1B\x98"));
    QCOMPARE(h.Calls().value(0).section(" = ", 0, 0), QStringLiteral("FNSendTLV"));
    QCOMPARE(h.MemoText(), QStringLiteral("0A 1b 98"));
}

void TestFNDataPage::wholeDocumentIsReadBlockByBlock()
{
    TDataPage h;
    Archive(3, 1, Currency::FromInt(5), 0, QByteArray::fromHex("e8030200aabb" "0c04010005" "f1030300313233"));
    // Its own tags, then the storage's: its number, the document's, 20.05.2026 12:00:05, the sign.
    h.Verify({"Прочитать весь фиск. док. в TLV",
              {"set DocumentNumber := 1", "call FNReadFiscalDocumentTLV = 0", "call FNReadFiscalDocumentTLV = 0",
               "call FNReadFiscalDocumentTLV = 0", "call FNReadFiscalDocumentTLV = 0", "call FNReadFiscalDocumentTLV = 0",
               "call FNReadFiscalDocumentTLV = 0", "call FNReadFiscalDocumentTLV = 0", "call FNReadFiscalDocumentTLV = 8"},
              "E8 03 02 00 AA BB 0C 04 01 00 05 F1 03 03 00 31 32 33 "
              "11 04 10 00 39 39 39 39 30 37 38 39 30 30 30 31 32 33 34 35 10 04 04 00 01 00 00 00 "
              "F4 03 04 00 45 A2 0D 6A 35 04 06 00 00 00 B2 D0 5E 00 ",
              {{"edtDocumentNumber", "1"}}});
}

// Read to the end, then the first line chosen: its document shown as text.
void TestFNDataPage::listShowsEachDocumentOfTheRange()
{
    TDataPage h;
    Archive(2, 0, {}, 12);
    Archive(3, 2, Currency::FromRaw(1505000));
    Archive(99);
    Archive(5, 0, {}, 12);
    Archive(31, 1, Currency::FromInt(7));
    QString offered;
    ChooseRange(&offered);
    QVERIFY(h.ReadList());
    QCOMPARE(offered, QStringLiteral("В ФН доступно 5 документов: 1-5"));
    QCOMPARE(h.Rows(), QStringList({
                           "1 | 20.05.2026 12:00:05 | откр. смены №12 | - | 3000000000",
                           "2 | 20.05.2026 12:00:05 | чек возвр. прихода | 150,50 | 3000000001",
                           "3 | 20.05.2026 12:00:05 | неизв. | - | 3000000002",
                           "4 | 20.05.2026 12:00:05 | закр. смены №12 | - | 3000000003",
                           "5 | 20.05.2026 12:00:05 | чек корр. прихода | 7,00 | 3000000004",
                       }));
    const QStringList calls = h.Calls();
    QCOMPARE(calls.first(), QStringLiteral("FNGetStatus = 0"));
    QCOMPARE(Count(calls, "FNFindDocument"), 5);
    QCOMPARE(calls.last(), QStringLiteral("FNGetDocumentAsString = 0"));
    QCOMPARE(h.Text("edtDocumentNumber"), QStringLiteral("1"));
    QVERIFY(!h.MemoText().isEmpty());
    QCOMPARE(h.Label(), QStringLiteral("Документы ФН:"));
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(!DriverHold().Held());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestFNDataPage::dateColumnShowsItsRowsWhole_data()
{
    AddFontRows();
}

// What the list needs to show its rows' dates and times whole, in the application's font or a wider one.
void TestFNDataPage::dateColumnShowsItsRowsWhole()
{
    QFETCH(double, scale);
    const TApplicationFont font(scale);
    TDataPage h;
    Archive(2, 0, {}, 12);
    Archive(3, 2, Currency::FromRaw(1505000));
    ChooseRange();
    QVERIFY(h.ReadList());
    const auto *list = h.Page()->findChild<QTreeView *>(QStringLiteral("lvDocuments"));
    const int width = list->columnWidth(1);
    // The view's own measure of the column's rows (protected in the tree view).
    const int needed = static_cast<const QAbstractItemView *>(list)->sizeHintForColumn(1);
    QVERIFY(needed > 0);
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 of %2").arg(width).arg(needed)));
}

void TestFNDataPage::rangeEdges_data()
{
    QTest::addColumn<int>("documents");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<int>("read");
    QTest::newRow("one document") << 5 << 2 << 2 << "В ФН доступно 5 документов: 1-5" << 1;
    QTest::newRow("first above last") << 5 << 4 << 2 << "В ФН доступно 5 документов: 1-5" << 0;
}

void TestFNDataPage::rangeEdges()
{
    QFETCH(int, documents);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, offered);
    QFETCH(int, read);
    TDataPage h;
    ArchiveReceipts(documents);
    QString shown;
    ChooseRange(&shown, std::make_pair(first, last));
    QVERIFY(h.ReadList());
    QCOMPARE(shown, offered);
    QCOMPARE(Count(h.Calls(), "FNFindDocument"), read);
    QCOMPARE(h.Rows().size(), read);
    if (read > 0)
        QCOMPARE(h.Text("edtDocumentNumber"), QString::number(first));
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Button("Обновить список")->text(), QStringLiteral("Обновить список"));
}

// A storage without documents, one never used or one just put in after a list was read: no range is offered
// and nothing is read; the list is left empty.
void TestFNDataPage::emptyStorageOffersNoRange_data()
{
    QTest::addColumn<bool>("listedBefore");
    QTest::newRow("unused storage") << false;
    QTest::newRow("storage put in after a list") << true;
}

void TestFNDataPage::emptyStorageOffersNoRange()
{
    QFETCH(bool, listedBefore);
    TDataPage h;
    if (listedBefore) {
        ArchiveReceipts(2);
        ChooseRange();
        QVERIFY(h.ReadList());
        QCOMPARE(h.Rows().size(), 2);
        ReplaceStorage();
    }
    int dialogs = 0;
    SetModalRunner([&](QDialog *) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    QVERIFY(h.Press("Обновить список"));
    QCOMPARE(dialogs, 0);
    QVERIFY(!h.Data()->Reading());
    QCOMPARE(h.Calls(), QStringList({"FNGetStatus = 0"}));
    QCOMPARE(h.Boxes().Messages, QStringList({ApplicationTitle() + QStringLiteral(": В ФН нет документов")}));
    QCOMPARE(h.Rows(), QStringList());
    QCOMPARE(h.Label(), QStringLiteral("Документы ФН:"));
    QCOMPARE(h.Button("Обновить список")->text(), QStringLiteral("Обновить список"));
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(!DriverHold().Held());
}

// "Прервать" once document 3 or a later one is shown: the document being read then is finished first.
void TestFNDataPage::stopEndsAfterTheDocumentBeingRead()
{
    TDataPage h;
    ArchiveReceipts(20);
    SlowLink();
    ChooseRange();
    QVERIFY(h.Press("Обновить список"));
    QVERIFY(h.Data()->Reading());
    QVERIFY(!h.Button("Прочитать фиск. документ")->isEnabled());
    QVERIFY(DriverHold().Held());
    // Watched closely: the next document is read meanwhile.
    QVERIFY(QTest::qWaitFor([&] { return ReadingAt(h.Label()) >= 3; }, 10000));
    const int shown = ReadingAt(h.Label());
    h.Button("Прервать")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!h.Data()->Reading(), 10000);
    // The one shown is finished; the reader may have begun the next ones before the click reached it
    // (the label follows it through the event loop), but stops well before the end.
    const qsizetype rows = h.Rows().size();
    QVERIFY2(rows >= shown && rows < 20, qPrintable(QStringLiteral("%1 of %2").arg(rows).arg(shown)));
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(!DriverHold().Held());
}

void TestFNDataPage::failingDocumentEndsTheListKeepingTheOnesBefore()
{
    TDataPage h;
    ArchiveReceipts(5);
    h.Script().QueueCodes(TTarvinMethod::FNFindDocument, {0, 0, 0, 2});
    ChooseRange();
    QVERIFY(h.ReadList());
    QCOMPARE(Count(h.Calls(), "FNFindDocument"), 4);
    QCOMPARE(h.Rows().size(), 3);
    QVERIFY(h.Boxes().Errors.isEmpty());
    QVERIFY(h.ButtonsEnabled());
    // The failure stays in the info panel: no document is read over it, so the list is not taken for
    // whole.
    QCOMPARE(h.Calls().last(), QStringLiteral("FNFindDocument = 2"));
    QCOMPARE(h.LastResult(), 2);
    QVERIFY(h.MemoText().isEmpty());
}

// Freeing the page stops its reader and waits for it: nothing of it runs afterwards.
void TestFNDataPage::destroyingThePageMidReadStopsTheReader()
{
    auto h = std::make_unique<TDataPage>();
    ArchiveReceipts(20);
    SlowLink();
    ChooseRange();
    QVERIFY(h->Press("Обновить список"));
    QTRY_VERIFY_WITH_TIMEOUT(ReadingAt(h->Label()) > 0 && ReadingAt(h->Label()) < 20, 10000);
    h.reset();
    QVERIFY(!DriverHold().Held());
    const qsizetype calls = Emulator().Recorder().Records().size();
    QTest::qWait(100);
    QCOMPARE(Emulator().Recorder().Records().size(), calls);
}

// The memo in the system's code page, each line ended by CR LF.
void TestFNDataPage::saveProposesTheDocumentsFile()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("saved.hex"));
    TDataPage h;
    h.SetMemo({"Тип документа: 3", "0A 1B"});
    QString proposed;
    SetModalRunner([&](QDialog *dialog) {
        auto *dlgSave = qobject_cast<QFileDialog *>(dialog);
        proposed = QFileInfo(dlgSave->selectedFiles().value(0)).fileName() + QLatin1Char(' ')
                   + dlgSave->nameFilters().join(QLatin1Char(';'));
        dlgSave->selectFile(fileName);
        return int(QDialog::Accepted);
    });
    QVERIFY(h.Press("Сохранить в файл..."));
    QCOMPARE(proposed, QStringLiteral("Doc0.hex Hex files (*.hex);Все файлы (*.*)"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xD2\xE8\xEF \xE4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xE0: 3\r\n0A 1B\r\n"));
    QCOMPARE(h.Record(), QStringList());
}

void TestFNDataPage::mistypedNumberKeepsTheMemo()
{
    TDataPage h;
    h.SetMemo({"earlier"});
    h.SetText("edtDocumentNumber", "12a");
    QVERIFY(h.Press("Прочитать весь фиск. док. в TLV"));
    QCOMPARE(h.Calls(), QStringList());
    QCOMPARE(h.Boxes().Errors, QStringList({"Некорректное значение в поле \"№Док.\"\r\n"
                                            "\"12a\" не является целым числом"}));
    QCOMPARE(h.MemoText(), QStringLiteral("earlier"));
}

REGISTER_TEST(TestFNDataPage)

#include "tst_fmuFNData.moc"
