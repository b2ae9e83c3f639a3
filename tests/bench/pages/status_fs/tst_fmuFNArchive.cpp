/*
 * Tests the page "Архив ФН", which reads the storage's documents into the driver's archive and
 * saves it, and downloads marked-sale notifications to a file, confirming them afterwards. The
 * emulated register is seeded directly: ArchiveDocuments fills its archive, HoldNotifications its
 * notifications, and TNotificationPage resets it to a profile that supports notifications. Save
 * dialogs are answered through SetModalRunner by AnswerSaveDialog or TNotificationDialog, which
 * also keep the proposed names and the calls made before the dialog. Tests then compare the
 * record, the percents collected by WatchPercents, the files written, the notifications left and
 * the message boxes. GetDefaultFileName and GetFFDVersion are also tested directly.
 */
#include "Emulator.h"
#include "ModalDialogs.h"
#include "ModelProfile.h"
#include "PageHarness.h"
#include "SaleNotification.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"
#include "fmuFNArchive.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char ReadArchive[] = "Прочитать и сохранить архив ФН в файл...";
const char SaveNotifications[] = "Выгрузить уведомления в файл...";
using TFault = TEmulatorScript::TNotificationFault;

struct TArchivePage : TPageHarness
{
    TArchivePage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("Архив ФН")) {}

    // Both the bar and the percent label are found by object name each time.
    QProgressBar *Progress() const { return Page()->findChild<QProgressBar *>(QStringLiteral("Progress")); }
    QString Percent() const { return Page()->findChild<QLabel *>(QStringLiteral("lblPercent"))->text(); }
    // Keeps the percent shown at each step of the bar.
    void WatchPercents()
    {
        // The page is the connection's context, so the slot goes with the page. The label is read
        // only when the bar's value changes, so Percents gets no entry for a value set outside the
        // bar's range.
        QObject::connect(Progress(), &QProgressBar::valueChanged, Page(), [this] { Percents << Percent(); });
    }
    QStringList Percents;
};

// The storage's documents 1 to `count`.
void ArchiveDocuments(int count)
{
    // Numbers run from 1 to count, each document of type 3 at the harness clock with the same TLV
    // bytes. A count of 0 adds nothing.
    TRegisterState &state = Emulator().DefaultRegister()->State();
    for (int number = 1; number <= count; ++number) {
        TArchivedDocument document;
        document.Number = number;
        document.Type = 3;
        document.DateTime = TPageHarness::ClockTime();
        document.Tlv = QByteArray::fromHex("FC030200E803");
        state.Archive.append(document);
    }
}

// The page on a register whose format version lies in table 10 (a fresh "fs-new"), its storage's serial
// and registration number in the storage table; the notifications seeded on it are dropped unless kept.
struct TNotificationPage : TArchivePage
{
    explicit TNotificationPage(bool keepSeeded = false)
    {
        // The reset comes after the base constructor has opened the page, then the storage table's
        // fields 3 and 4 of row 1 are written.
        Emulator().Reset(ModelProfile(QStringLiteral("fs-new")));
        TEmulatedRegister &device = *Emulator().DefaultRegister();
        device.Tables().Write(18, 1, 3, OleVariant(QStringLiteral("0000000001045587")));
        device.Tables().Write(18, 1, 4, OleVariant(device.State().FNSerial));
        // The profile seeds notifications of its own. Dropping them lets each test control the
        // numbers through HoldNotifications.
        if (!keepSeeded)
            device.State().Notifications.clear();
    }
};

// The storage holds the notifications `first` to `first` + `count` - 1, of one marked sale each (141
// bytes, three blocks).
void HoldNotifications(int first, int count)
{
    TRegisterState &state = Emulator().DefaultRegister()->State();
    // Setting the last number to first - 1 makes the seeded ones run from first.
    // HoldNotifications(12, 5) holds 12 to 16, as the remaining 15 and 16 confirm in the range
    // test.
    state.LastNotificationNumber = first - 1;
    SeedSaleNotifications(state, count, TPageHarness::ClockTime());
}

QList<int> HeldNotifications()
{
    QList<int> numbers;
    // The numbers come in storage order, so comparisons check order as well as contents.
    for (const TMarkingNotification &notification : Emulator().DefaultRegister()->State().Notifications)
        numbers << notification.Number;
    return numbers;
}

// The notification range typed: "Выгрузить все уведомления" unticked.
void TypeNotificationRange(TPageHarness &h, const QString &first, const QString &count)
{
    // The box starts ticked, so one click unticks it and enables the two edits; a second call
    // would tick it again.
    h.Page()->findChild<QCheckBox *>(QStringLiteral("chkDownloadAll"))->click();
    h.SetText("edtFirstNotification", first);
    h.SetText("edtNotificationCount", count);
}

// The save dialog answered: the name typed and the filter chosen; the name it proposed kept.
void AnswerSaveDialog(const QString &path, int filter, QString *proposed = nullptr)
{
    SetModalRunner([=](QDialog *dialog) {
        auto *save = qobject_cast<QFileDialog *>(dialog);
        if (!save)
            return int(QDialog::Rejected);
        if (proposed)
            *proposed = QFileInfo(save->selectedFiles().value(0)).fileName();
        // An index past the filters gives an empty filter name through value().
        save->selectNameFilter(save->nameFilters().value(filter));
        save->selectFile(path);
        return int(QDialog::Accepted);
    });
}

// Every save dialog accepted with `path`; what the driver was called for by then and the names the
// dialogs proposed are kept.
struct TNotificationDialog
{
    explicit TNotificationDialog(const QString &path)
    {
        // The runner captures this, so the object must outlive every press it answers. Each dialog
        // adds to Proposed and overwrites Suffix and CallsBefore.
        SetModalRunner([this, path](QDialog *dialog) {
            auto *save = qobject_cast<QFileDialog *>(dialog);
            if (!save)
                return int(QDialog::Rejected);
            Proposed << QFileInfo(save->selectedFiles().value(0)).fileName();
            Suffix = save->defaultSuffix();
            // The snapshot is taken while the dialog is open, which separates the reads made
            // before it from the confirmations made after.
            CallsBefore = Emulator().Recorder().Lines(TCallRecorder::TKind::Call);
            save->selectFile(path);
            return int(QDialog::Accepted);
        });
    }
    QStringList Proposed;
    QString Suffix;
    QStringList CallsBefore;
};

int Count(const QStringList &calls, const char *method)
{
    // Counts lines that contain the text anywhere, so passing "FNConfirmNotificationRead = 0"
    // counts only the calls that succeeded.
    return int(calls.filter(QLatin1String(method)).size());
}

QStringList ReadingOfThree()
{
    // The record for reading documents 1 to 3: status, ResetECR, FNBeginReadArchive, then for each
    // document its number and a read.
    return {"call FNGetStatus = 0", "call ResetECR = 0", "call FNBeginReadArchive = 0",
            "set DocumentNumber := 1", "call FNReadArchiveItem = 0",
            "set DocumentNumber := 2", "call FNReadArchiveItem = 0",
            "set DocumentNumber := 3", "call FNReadArchiveItem = 0"};
}

} // namespace

// The page "Архив ФН": the storage's documents read into the driver's archive and saved by it.
class TestFNArchivePage : public QObject
{
    Q_OBJECT

private slots:
    void readLastDocumentNumber();
    void archiveIsReadAndSaved_data();
    void archiveIsReadAndSaved();
    void halvesOfAPercentRoundToEven();
    void nothingIsReadWithoutANameOrAGoodRange_data();
    void nothingIsReadWithoutANameOrAGoodRange();
    void stopIsTestedBeforeEachDocument_data();
    void stopIsTestedBeforeEachDocument();
    void serialThatIsNoNumberIsAnError();
    void defaultFileName_data();
    void defaultFileName();
    void formatVersionField_data();
    void formatVersionField();
    void notificationRangeEditsFollowTheBox();
    void notificationCountFillsTheEdits();
    void rangeReadsFromTheStoragesFirstAndConfirmsAfterWriting();
    void nothingToReadShowsNoDialog_data();
    void nothingToReadShowsNoDialog();
    void failedWriteConfirmsNothing();
    void freshRegisterOffersItsNotifications();
    void badNotificationAnswersSaveNothingBad_data();
    void badNotificationAnswersSaveNothingBad();
};

void TestFNArchivePage::readLastDocumentNumber()
{
    TArchivePage h;
    ArchiveDocuments(3);
    QVERIFY(h.Press("Прочитать номер последнего ФД"));
    // Only the status call is made, and its last document number, 3, fills the field.
    QCOMPARE(h.Record(), QStringList({"call FNGetStatus = 0"}));
    QCOMPARE(h.Text("seLastDocumentNumber"), QStringLiteral("3"));
}

void TestFNArchivePage::archiveIsReadAndSaved_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("type");
    // Filter 0 writes ".crpt" with archive type 0; filter 1 writes ".txt" with type 1.
    QTest::newRow("archive") << "arc" << 0 << "arc.crpt" << 0;
    // The extension goes on even when the name typed ends so.
    QTest::newRow("text, its extension typed") << "a.txt" << 1 << "a.txt.txt" << 1;
}

void TestFNArchivePage::archiveIsReadAndSaved()
{
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QFETCH(int, type);
    QTemporaryDir dir;
    TArchivePage h;
    ArchiveDocuments(3);
    QString proposed;
    AnswerSaveDialog(dir.filePath(typed), filter, &proposed);
    h.WatchPercents();
    // The first number stays at its default of 1, as ReadingOfThree shows, and the last is 3.
    h.SetText("seLastDocumentNumber", "3");

    QVERIFY(h.Press(ReadArchive));
    // The proposed name joins the storage serial with the first and last numbers, each shown in at
    // least two digits.
    QCOMPARE(proposed, QStringLiteral("Arc_9999078900012345_01_03"));
    // The bar runs over last - first: full after the second document, the percent goes on to the third.
    QCOMPARE(h.Percents, QStringList({"33%", "67%"}));
    QCOMPARE(h.Percent(), QStringLiteral("100%"));
    // The maximum is last - first = 3 - 1 = 2.
    QCOMPARE(h.Progress()->maximum(), 2);
    QCOMPARE(h.Progress()->value(), 2);
    const QStringList saving{QStringLiteral("set FileName := \"%1\"").arg(dir.filePath(written)),
                             QStringLiteral("set FNArchiveType := %1").arg(type), "set MarkingOnly := False",
                             "call FNSaveArchive = 0"};
    // The save comes after all three reads and uses the written name with its extension, the
    // archive type chosen by the filter and MarkingOnly False.
    QCOMPARE(h.Record(), ReadingOfThree() + saving);
    QVERIFY(QFileInfo::exists(dir.filePath(written)));
    QCOMPARE(h.Boxes().Informations.size(), 1);
    QVERIFY(h.Boxes().Informations.constFirst().endsWith(QStringLiteral("Файл успешно сохранен")));
    QVERIFY(h.ButtonsEnabled());
}

void TestFNArchivePage::halvesOfAPercentRoundToEven()
{
    QTemporaryDir dir;
    TArchivePage h;
    ArchiveDocuments(8);
    AnswerSaveDialog(dir.filePath("arc"), 0);
    h.WatchPercents();
    h.SetText("seLastDocumentNumber", "8");
    QVERIFY(h.Press(ReadArchive));
    // After document k of 8 the label shows k/8 with halves rounded to even. So 12.5 gives 12,
    // 37.5 gives 38, 62.5 gives 62 and 87.5 gives 88. The bar's seven in-range values give seven
    // entries, and the label alone reaches 100%.
    QCOMPARE(h.Percents, QStringList({"12%", "25%", "38%", "50%", "62%", "75%", "88%"}));
    QCOMPARE(h.Percent(), QStringLiteral("100%"));
}

void TestFNArchivePage::nothingIsReadWithoutANameOrAGoodRange_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("dialog cancelled") << false << 1 << 3 << QStringList();
    QTest::newRow("last below first")
        << true << 6 << 5 << QStringList{"Номер последнего документа не может быть меньше номера первого документа"};
}

void TestFNArchivePage::nothingIsReadWithoutANameOrAGoodRange()
{
    QFETCH(bool, accepted);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, errors);
    QTemporaryDir dir;
    TArchivePage h;
    ArchiveDocuments(6);
    // Only the accepting row sets an answer; the other row expects the dialog not to be accepted.
    if (accepted)
        AnswerSaveDialog(dir.filePath("arc"), 0);
    h.SetText("seFirstDocumentNumber", QString::number(first));
    h.SetText("seLastDocumentNumber", QString::number(last));

    QVERIFY(h.Press(ReadArchive));
    // In both rows the status call comes first and no document is read.
    QCOMPARE(h.Record(), QStringList({"call FNGetStatus = 0"}));
    QCOMPARE(h.Boxes().Errors, errors);
    QVERIFY(h.ButtonsEnabled());
}

// "Прервать" clicked as the first document has been read: a document still to come is not read and
// nothing is saved; when it was the last one, what was read is saved.
void TestFNArchivePage::stopIsTestedBeforeEachDocument_data()
{
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("saved");
    QTest::newRow("documents to come") << 3 << false;
    QTest::newRow("the last read") << 1 << true;
}

void TestFNArchivePage::stopIsTestedBeforeEachDocument()
{
    QFETCH(int, last);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    TArchivePage h;
    ArchiveDocuments(3);
    AnswerSaveDialog(dir.filePath("arc"), 0);
    h.SetText("seLastDocumentNumber", QString::number(last));
    QPushButton *stop = h.Button("Прервать");
    // The stop button is on only while reading.
    QVERIFY(!stop->isEnabled());
    // The click comes when the bar reaches 1, which in the three-document row follows the read of
    // document 1, per the first five lines of the expected record.
    QObject::connect(h.Progress(), &QProgressBar::valueChanged, stop, [stop](int value) {
        if (value == 1)
            stop->click();
    });

    QVERIFY(h.Press(ReadArchive));
    const QStringList saving{QStringLiteral("set FileName := \"%1\"").arg(dir.filePath("arc.crpt")),
                             "set FNArchiveType := 0", "set MarkingOnly := False", "call FNSaveArchive = 0"};
    QCOMPARE(h.Record(), ReadingOfThree().mid(0, 5) + (saved ? saving : QStringList()));
    QCOMPARE(h.Boxes().Informations.size(), saved ? 1 : 0);
    QCOMPARE(QFileInfo::exists(dir.filePath("arc.crpt")), saved);
    // Once reading ends, stop is off again and the other buttons are back on.
    QVERIFY(!stop->isEnabled());
    QVERIFY(h.ButtonsEnabled());
}

void TestFNArchivePage::serialThatIsNoNumberIsAnError()
{
    TArchivePage h;
    Emulator().DefaultRegister()->State().FNSerial = QStringLiteral("ФН-1");
    int dialogs = 0;
    // The comma operator counts the dialog and then returns Rejected.
    SetModalRunner([&](QDialog *) { return ++dialogs, int(QDialog::Rejected); });
    QVERIFY(h.Press(ReadArchive));
    QCOMPARE(dialogs, 0);
    // The serial is checked before any dialog opens, and the error quotes it as typed.
    QCOMPARE(h.Boxes().Errors, QStringList({"\"ФН-1\" не является целым числом"}));
}

void TestFNArchivePage::defaultFileName_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("name");
    // The serial is trimmed and padded with zeros on the left to 16 digits, and the numbers get at
    // least two digits. For example, "1234" with 1 and 25 gives Arc_0000000000001234_01_25.
    QTest::newRow("short serial") << "1234" << 1 << 25 << "Arc_0000000000001234_01_25";
    QTest::newRow("blanks round it") << " 1234 " << 5 << 5 << "Arc_0000000000001234_05_05";
    // A serial of 17 digits and numbers already longer than two digits, up to 2147483647, are kept
    // whole.
    QTest::newRow("wider than its width") << "12345678901234567" << 100 << 2147483647
                                          << "Arc_12345678901234567_100_2147483647";
}

void TestFNArchivePage::defaultFileName()
{
    QFETCH(QString, serial);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, name);
    QCOMPARE(GetDefaultFileName(serial, first, last), name);
}

// Each place of the version holds its own value: 2 in table 10 field 4, 3 in its field 29, 4 in table
// 17 field 17.
void TestFNArchivePage::formatVersionField_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("version");
    QTest::newRow("model 19") << 19 << 2;
    QTest::newRow("type 2") << 16 << 3;
    QTest::newRow("model 37") << 37 << 4;
    QTest::newRow("not type 2") << 25 << 4;
}

void TestFNArchivePage::formatVersionField()
{
    QFETCH(int, model);
    QFETCH(int, version);
    TArchivePage h;
    TModelProfile profile = ModelProfile(QStringLiteral("fs-new"));
    // The profile's parameter 32 is set before the reset. The three places hold distinct values,
    // so the number returned shows which one was read.
    profile.Params[32] = model;
    Emulator().Reset(profile);
    TDriver &d = Driver();
    d.WriteTableInt(10, 1, 4, 2);
    d.WriteTableInt(10, 1, 29, 3);
    d.WriteTableInt(17, 1, 17, 4);
    QCOMPARE(GetFFDVersion(d), version);
}

void TestFNArchivePage::notificationRangeEditsFollowTheBox()
{
    TNotificationPage h;
    auto *all = h.Page()->findChild<QCheckBox *>(QStringLiteral("chkDownloadAll"));
    auto *first = h.Page()->findChild<QLineEdit *>(QStringLiteral("edtFirstNotification"));
    auto *count = h.Page()->findChild<QLineEdit *>(QStringLiteral("edtNotificationCount"));
    QVERIFY(all->isChecked());
    // The first-notification edit takes at most 25 characters.
    QCOMPARE(first->maxLength(), 25);
    QCOMPARE(QList<bool>({first->isEnabled(), count->isEnabled()}), QList<bool>({false, false}));
    all->click();
    QCOMPARE(QList<bool>({first->isEnabled(), count->isEnabled()}), QList<bool>({true, true}));
    // An action switches the buttons only.
    QVERIFY(h.Press("Запросить кол-во уведомлений"));
    QVERIFY(first->isEnabled());
    all->click();
    QVERIFY(!first->isEnabled());
}

void TestFNArchivePage::notificationCountFillsTheEdits()
{
    TNotificationPage h;
    // With notifications 12 to 16 held, one FNBeginReadNotifications call fills first 12 and count
    // 5.
    HoldNotifications(12, 5);
    QCOMPARE(h.Button("Запросить кол-во уведомлений")->toolTip(), QStringLiteral("Запросить количество уведомлений"));
    QVERIFY(h.Press("Запросить кол-во уведомлений"));
    QCOMPARE(h.Record(), QStringList({"call FNBeginReadNotifications = 0"}));
    QCOMPARE(h.Text("edtFirstNotification"), QStringLiteral("12"));
    QCOMPARE(h.Text("edtNotificationCount"), QStringLiteral("5"));
}

// Notifications 10 and 11 are gone already: of the five asked for, 12 to 14 are read, written and only
// then confirmed, one step each.
void TestFNArchivePage::rangeReadsFromTheStoragesFirstAndConfirmsAfterWriting()
{
    QTemporaryDir dir;
    TNotificationPage h;
    HoldNotifications(12, 5);
    TNotificationDialog dialog(dir.filePath("report.crpt2"));
    h.WatchPercents();
    // The request is for 10 to 14, but the storage starts at 12, so only 12, 13 and 14 are read.
    TypeNotificationRange(h, "10", "5");

    QVERIFY(h.Press(SaveNotifications));
    QCOMPARE(dialog.Proposed, QStringList({"9999078900012345_12_14.crpt2"}));
    QCOMPARE(dialog.Suffix, QStringLiteral("crpt2"));
    // Three notifications at three blocks each make 9 reads, all before the dialog, with no
    // confirmation yet.
    QCOMPARE(Count(dialog.CallsBefore, "FNReadNotificationBlock"), 9);
    QCOMPARE(Count(dialog.CallsBefore, "FNConfirmNotificationRead"), 0);
    const QStringList record = h.Record();
    // Takes the record from the first setting of number 12 onward.
    const QStringList confirming = record.mid(record.indexOf("set NotificationNumber := 12"));
    QCOMPARE(confirming.filter("NotificationNumber"), QStringList({"set NotificationNumber := 12", "set NotificationNumber := 13",
                                                                   "set NotificationNumber := 14"}));
    QCOMPARE(Count(confirming, "call FNConfirmNotificationRead = 0"), 3);
    // Only the confirmed ones are removed, so 15 and 16 remain.
    QCOMPARE(HeldNotifications(), QList<int>({15, 16}));
    // The file holds 375 bytes plus 4 + 141 for each of the three notifications, 810 in all.
    QCOMPARE(QFileInfo(dir.filePath("report.crpt2")).size(), 375 + 3 * (4 + 141));
    // Three reads and three confirmations make six steps at k/6: 17, 33, 50, 67, 83 and 100.
    QCOMPARE(h.Percents, QStringList({"17%", "33%", "50%", "67%", "83%", "100%"}));
    QCOMPARE(h.Boxes().Informations.size(), 1);
    QVERIFY(h.Boxes().Informations.constFirst().endsWith(QStringLiteral("Файл успешно сохранен")));
    QVERIFY(h.ButtonsEnabled());
}

void TestFNArchivePage::nothingToReadShowsNoDialog_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("reads");
    // With no range typed, the box stays ticked and everything held is asked for.
    QTest::newRow("none stored") << 0 << QString() << QString() << 0;
    // 2 - (12 - 1) is below 1: the whole range is gone already.
    QTest::newRow("range before the storage's first") << 5 << "1" << "2" << 0;
    // Notifications 20 and 21 lie past the last held, 16. All five held are read at three blocks
    // each, plus one more call, and nothing is written.
    QTest::newRow("range past the storage's last") << 5 << "20" << "2" << 5 * 3 + 1;
}

void TestFNArchivePage::nothingToReadShowsNoDialog()
{
    QFETCH(int, held);
    QFETCH(QString, first);
    QFETCH(QString, count);
    QFETCH(int, reads);
    TNotificationPage h;
    HoldNotifications(12, held);
    int dialogs = 0;
    SetModalRunner([&](QDialog *) { return ++dialogs, int(QDialog::Accepted); });
    if (!first.isEmpty())
        TypeNotificationRange(h, first, count);

    QVERIFY(h.Press(SaveNotifications));
    QCOMPARE(dialogs, 0);
    QCOMPARE(Count(h.Calls(), "FNReadNotificationBlock"), reads);
    QCOMPARE(Count(h.Calls(), "FNConfirmNotificationRead"), 0);
    // Nothing is confirmed, so every notification held stays.
    QCOMPARE(int(HeldNotifications().size()), held);
    QCOMPARE(h.Boxes().Errors, QStringList());
    QCOMPARE(h.Boxes().Informations, QStringList());
}

void TestFNArchivePage::failedWriteConfirmsNothing()
{
    QTemporaryDir dir;
    TNotificationPage h;
    HoldNotifications(1, 2);
    // The "missing" subdirectory does not exist, so writing fails after the notifications are
    // read.
    TNotificationDialog dialog(dir.filePath("missing/report.crpt2"));
    QVERIFY(h.Press(SaveNotifications));
    QCOMPARE(h.Boxes().Errors.size(), 1);
    QCOMPARE(Count(h.Calls(), "FNConfirmNotificationRead"), 0);
    // Confirmation comes only after a successful write, so 1 and 2 are still held.
    QCOMPARE(HeldNotifications(), QList<int>({1, 2}));
    QVERIFY(h.ButtonsEnabled());
}

// Its storage holds the sales of three marked items: all of them are saved and confirmed at once.
void TestFNArchivePage::freshRegisterOffersItsNotifications()
{
    QTemporaryDir dir;
    // Keeping the profile's seeded notifications leaves the three sales, numbered 1 to 3.
    TNotificationPage h(true);
    TNotificationDialog dialog(dir.filePath("fresh"));
    QVERIFY(h.Press(SaveNotifications));
    QCOMPARE(dialog.Proposed, QStringList({"9999078900012345_1_3.crpt2"}));
    // All three are confirmed after the one save and the storage is left empty.
    QCOMPARE(Count(h.Calls(), "FNConfirmNotificationRead = 0"), 3);
    QVERIFY(HeldNotifications().isEmpty());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// Three notifications held; a reading ends within 141 / 64 + 2 block reads of its notification, and a
// notification too long or with a spoilt check sum is neither written nor confirmed.
void TestFNArchivePage::badNotificationAnswersSaveNothingBad_data()
{
    // 141 / 64 + 2 is 4 in integer arithmetic. An overlong block ends the reading after 1 read
    // with an error naming the 141-byte size. A spoilt check sum shows only after all 3 blocks. An
    // empty block or a first block not at the start ends after 1 read with no box.
    QTest::addColumn<QList<TFault>>("faults");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<int>>("saved");
    QTest::newRow("block past the size") << QList<TFault>{TFault::OverlongBlock} << QList<int>() << 1
                                         << "Уведомление 1: блок данных выходит за размер уведомления (141 байт)"
                                         << QList<int>();
    QTest::newRow("check sum spoilt") << QList<TFault>{TFault::BadCheckSum} << QList<int>() << 3
                                      << "Notification 1: Invalid CRC" << QList<int>();
    QTest::newRow("empty block") << QList<TFault>{TFault::EmptyBlock} << QList<int>() << 1 << QString() << QList<int>();
    QTest::newRow("first block past the start")
        << QList<TFault>{TFault::NonZeroFirstOffset} << QList<int>() << 1 << QString() << QList<int>();
    // The codes answer successive block reads. Here the second read answers 8, so notification 1
    // is incomplete and nothing is saved.
    QTest::newRow("no more data midway") << QList<TFault>() << QList<int>{0, 8} << 2 << QString() << QList<int>();
    // What was read whole before is kept.
    QTest::newRow("no more data in the second")
        << QList<TFault>() << QList<int>{0, 0, 0, 0, 8} << 5 << QString() << QList<int>{1};
}

void TestFNArchivePage::badNotificationAnswersSaveNothingBad()
{
    QFETCH(QList<TFault>, faults);
    QFETCH(QList<int>, codes);
    QFETCH(int, reads);
    QFETCH(QString, error);
    QFETCH(QList<int>, saved);
    QTemporaryDir dir;
    TNotificationPage h;
    HoldNotifications(1, 3);
    TNotificationDialog dialog(dir.filePath("report"));
    // Faults apply to the notifications' reads in the order queued; codes answer the
    // FNReadNotificationBlock calls in turn.
    h.Script().QueueNotificationFaults(faults);
    h.Script().QueueCodes(TTarvinMethod::FNReadNotificationBlock, codes);

    QVERIFY(h.Press(SaveNotifications));
    QCOMPARE(Count(h.Calls(), "FNReadNotificationBlock"), reads);
    QCOMPARE(h.Boxes().Errors, error.isEmpty() ? QStringList() : QStringList({error}));
    // The name typed, "report", gets ".crpt2" added. The file and its dialog appear only when
    // something whole was read.
    QCOMPARE(QFileInfo::exists(dir.filePath("report.crpt2")), !saved.isEmpty());
    QCOMPARE(dialog.Proposed.size(), saved.isEmpty() ? 0 : 1);
    QCOMPARE(Count(h.Calls(), "FNConfirmNotificationRead"), int(saved.size()));
    // Each saved notification is confirmed and leaves the storage; the rest stay.
    QCOMPARE(int(HeldNotifications().size()), 3 - int(saved.size()));
    QVERIFY(h.ButtonsEnabled());
}

REGISTER_TEST(TestFNArchivePage)

#include "tst_fmuFNArchive.moc"
