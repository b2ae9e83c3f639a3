/*
 * Tests saving and loading control values in a window through SaveControlParams and
 * LoadControlParams on a QSettings store, plus the TRadioGroup control. Keys join the window name
 * and the names of the enclosing widgets with dots. Values are stored as text, and dates as OLE
 * day counts that read back the same in any time zone. Loading skips values it cannot read and
 * leaves out-of-range combo indexes at the first item. Controls that are read-only or in an
 * unstored panel are neither loaded nor saved. A value unchanged since the last load leaves the
 * file unwritten. The bench store follows SetBenchSettingsFile: a damaged file is reported once,
 * set aside, and replaced by a new one.
 */
#include "ControlParamsFixture.h"
#include "FakeMessageBoxes.h"
#include "TestRegistry.h"
#include "TimeZoneScope.h"
#include "untUtil.h"

#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// QSettings::allKeys gives no order the test should rely on, so both sides are sorted before
// comparing.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// The store of what the user typed and chose in a window.
class TestUntUtil : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedKeysAreTheStoredControlsOfTheWindow();
    void everyKindRoundTrips_data();
    void everyKindRoundTrips();
    void datesAndTimesComeBackAsTypedInAnyZone_data();
    void datesAndTimesComeBackAsTypedInAnyZone();
    void unchangedValuesLeaveTheFileUnwritten_data();
    void unchangedValuesLeaveTheFileUnwritten();
    void longTextKeepsItsFirst4096Characters_data();
    void longTextKeepsItsFirst4096Characters();
    void controlsOutOfTheStoreKeepTheirValue_data();
    void controlsOutOfTheStoreKeepTheirValue();
    void comboIndexOutOfRangeSelectsFirstItem_data();
    void comboIndexOutOfRangeSelectsFirstItem();
    void flagTexts_data();
    void flagTexts();
    void wrongTypeLeavesControlAndLoadsTheRest_data();
    void wrongTypeLeavesControlAndLoadsTheRest();
    void namesSkipUnnamedContainersButNotTabSheets();
    void damagedStoreLoadsNothing_data();
    void damagedStoreLoadsNothing();
    void benchStoreIsTheTestFileWhileSet();

private:
    void SaveFixture(QWidget *form);
    void LoadFixture(QWidget *form);

    // Recreated in init, so each test starts with an empty folder and no store file.
    std::unique_ptr<QTemporaryDir> FDir;
    QString FFile;
    std::unique_ptr<TFakeMessageBoxes> FBoxes;
};

void TestUntUtil::init()
{
    FBoxes = std::make_unique<TFakeMessageBoxes>();
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FFile = FDir->filePath(QStringLiteral("Param.ini"));
}

void TestUntUtil::cleanup()
{
    // Points the bench store back to its usual place, so no later test opens a file in a folder
    // about to be removed.
    SetBenchSettingsFile({});
    FDir.reset();
    FBoxes.reset();
}

void TestUntUtil::SaveFixture(QWidget *form)
{
    // A new QSettings per call, written out when it is destroyed, so the next reader sees the
    // file.
    QSettings settings(FFile, QSettings::IniFormat);
    SaveControlParams(QStringLiteral("fmFixture"), form, settings);
}

void TestUntUtil::LoadFixture(QWidget *form)
{
    QSettings settings(FFile, QSettings::IniFormat);
    LoadControlParams(QStringLiteral("fmFixture"), form, settings);
}

void TestUntUtil::savedKeysAreTheStoredControlsOfTheWindow()
{
    const auto form = MakeFixture();
    SaveFixture(form.get());
    QSettings settings(FFile, QSettings::IniFormat);
    QStringList expected;
    // Fourteen keys, all under pnlMain; the read-only and hidden controls are missing from this
    // list.
    for (const char *name : {"spnCount", "spnAmount", "edtName", "memLines", "memNotes", "cbMode", "cbPort", "chkFlag",
                             "rbFirst", "rbSecond", "rgPort", "dtpStamp", "dtpDate", "dtpTime"})
        expected << QStringLiteral("fmFixture.pnlMain.") + QLatin1String(name);
    QCOMPARE(Sorted(settings.allKeys()), Sorted(expected));
}

void TestUntUtil::everyKindRoundTrips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");
    QTest::newRow("spin box") << "spnCount" << QVariant(-42) << "-42";
    QTest::newRow("double spin box") << "spnAmount" << QVariant(12.75) << "12.75";
    QTest::newRow("line edit") << "edtName" << QVariant("Иванов, И.И.; a=b \"c\"") << "Иванов, И.И.; a=b \"c\"";
    QTest::newRow("plain memo") << "memLines" << QVariant("первая\nsecond\n\tthird") << "первая\nsecond\n\tthird";
    QTest::newRow("rich memo") << "memNotes" << QVariant("@one\ntwo") << "@one\ntwo";
    QTest::newRow("empty text") << "edtName" << QVariant(QString()) << "";
    QTest::newRow("combo box") << "cbMode" << QVariant(4) << "4";
    QTest::newRow("editable combo box") << "cbPort" << QVariant(0) << "0";
    QTest::newRow("check box") << "chkFlag" << QVariant(true) << "1";
    QTest::newRow("radio button checked") << "rbSecond" << QVariant(true) << "1";
    QTest::newRow("radio button unchecked by its neighbour") << "rbFirst" << QVariant(false) << "0";
    QTest::newRow("radio group") << "rgPort" << QVariant(3) << "3";
    // -1 is a group with no item checked, stored as it is.
    QTest::newRow("radio group none") << "rgPort" << QVariant(-1) << "-1";
    // OLE day counts: 15 March 2024 is day 45366, 1 January 2000 (a time edit's date) day 36526.
    QTest::newRow("date-time edit") << "dtpStamp" << QVariant(QDateTime(QDate(2024, 3, 15), QTime(12, 0)))
                                    << "45366.5";
    QTest::newRow("date-time edit before 1900")
        << "dtpStamp" << QVariant(QDateTime(QDate(1899, 12, 29), QTime(6, 0))) << "-1.25";
    QTest::newRow("date edit") << "dtpDate" << QVariant(QDate(2024, 3, 15)) << "45366";
    // 18:00 is 0.75 of a day, added to the day number of the time edit's date.
    QTest::newRow("time edit") << "dtpTime" << QVariant(QTime(18, 0)) << "36526.75";
}

void TestUntUtil::everyKindRoundTrips()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    const auto saved = MakeFixture();
    if (name == u"rbFirst")
        Put(Control(saved.get(), QStringLiteral("rbSecond")), true);
    Put(Control(saved.get(), name), value);
    // Put and ValueOf must agree before saving, so a failure below lies in saving or loading.
    QCOMPARE(ValueOf(Control(saved.get(), name)), value);
    SaveFixture(saved.get());

    QSettings settings(FFile, QSettings::IniFormat);
    // The raw text in the file, separate from whether it loads back.
    QCOMPARE(settings.value(QStringLiteral("fmFixture.pnlMain.") + name).toString(), stored);
    const auto loaded = MakeFixture();
    LoadControlParams(QStringLiteral("fmFixture"), loaded.get(), settings);
    // The whole form is compared, so a load that changes any other control fails too.
    QCOMPARE(Values(loaded.get()), Values(saved.get()));
}

// Qt's date and time edits keep UTC: a value given back in local time moved by the zone's offset
// (a time saved as 18:00 came back 15:00 in Moscow, a date the day before).
void TestUntUtil::datesAndTimesComeBackAsTypedInAnyZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");
    for (const char *zone : {"UTC", "Europe/Moscow", "Asia/Kamchatka", "America/New_York"}) {
        QTest::addRow("date-time edit, %s", zone)
            << QByteArray(zone) << "dtpStamp" << QVariant(QDateTime(QDate(2024, 3, 15), QTime(12, 0))) << "45366.5";
        QTest::addRow("date edit, %s", zone) << QByteArray(zone) << "dtpDate" << QVariant(QDate(2024, 3, 15)) << "45366";
        QTest::addRow("time edit, %s", zone) << QByteArray(zone) << "dtpTime" << QVariant(QTime(18, 0)) << "36526.75";
    }
}

void TestUntUtil::datesAndTimesComeBackAsTypedInAnyZone()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    // The row runs under the zone it names, on the save and on the load.
    const TTimeZoneScope scope(zone);
    const auto saved = MakeFixture();
    Put(Control(saved.get(), name), value);
    SaveFixture(saved.get());
    // The stored text is the same in every zone, so a file moves between machines unchanged.
    QCOMPARE(QSettings(FFile, QSettings::IniFormat).value(QStringLiteral("fmFixture.pnlMain.") + name).toString(), stored);
    const auto loaded = MakeFixture();
    LoadFixture(loaded.get());
    QCOMPARE(ValueOf(Control(loaded.get(), name)), value);
    QCOMPARE(Values(loaded.get()), Values(saved.get()));
}

// The file is replaced whole by every write: the same file afterwards is a file nobody wrote.
void TestUntUtil::unchangedValuesLeaveTheFileUnwritten_data()
{
    // The same rows as the round trip, so every kind of control is covered.
    everyKindRoundTrips_data();
}

void TestUntUtil::unchangedValuesLeaveTheFileUnwritten()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    const auto saved = MakeFixture();
    if (name == u"rbFirst")
        Put(Control(saved.get(), QStringLiteral("rbSecond")), true);
    Put(Control(saved.get(), name), value);
    SaveFixture(saved.get());
    const auto identity = [this] {
        // The file's inode number, or 0 if stat fails; a file replaced whole gets a new one, so
        // the same number means no write happened.
        struct stat info {};
        return ::stat(QFile::encodeName(FFile).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t written = identity();
    // The first save must have created the file, or the comparison below would be between two
    // failures.
    QVERIFY(written != 0);
    const auto loaded = MakeFixture();
    LoadFixture(loaded.get());
    SaveFixture(loaded.get());
    QCOMPARE(identity(), written);
    // A value that changed is written, and the others stay as they were.
    Put(Control(loaded.get(), QStringLiteral("spnCount")), ValueOf(Control(loaded.get(), QStringLiteral("spnCount"))).toInt() + 1);
    SaveFixture(loaded.get());
    QVERIFY(identity() != written);
    const auto again = MakeFixture();
    LoadFixture(again.get());
    // Reloading shows the changed value and all the unchanged ones.
    QCOMPARE(Values(again.get()), Values(loaded.get()));
}

void TestUntUtil::longTextKeepsItsFirst4096Characters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kept");
    for (const char *name : {"edtName", "memLines", "memNotes"}) {
        // 4096 characters are kept whole; 4097 and 10000 lose everything after the 4096th.
        QTest::addRow("%s at the limit", name) << name << 4096 << 4096;
        QTest::addRow("%s one over", name) << name << 4097 << 4096;
        QTest::addRow("%s far over", name) << name << 10000 << 4096;
    }
}

void TestUntUtil::longTextKeepsItsFirst4096Characters()
{
    QFETCH(QString, name);
    QFETCH(int, length);
    QFETCH(int, kept);
    QString text;
    // Cycles through 32 letters from а, so the text is non-blank at every position and a cut
    // anywhere changes it.
    for (int i = 0; i < length; ++i)
        text += QChar(u'а' + i % 32);
    const auto saved = MakeFixture();
    Put(Control(saved.get(), name), text);
    SaveFixture(saved.get());

    const auto loaded = MakeFixture();
    LoadFixture(loaded.get());
    QCOMPARE(ValueOf(Control(loaded.get(), name)).toString(), text.left(kept));
}

void TestUntUtil::controlsOutOfTheStoreKeepTheirValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    // Read-only controls keep their design value even when the file holds one for them.
    QTest::newRow("read-only edit") << "edtReadOnly" << "fmFixture.pnlMain.edtReadOnly" << QVariant("loaded");
    QTest::newRow("read-only memo") << "memReadOnly" << "fmFixture.pnlMain.memReadOnly" << QVariant("loaded");
    QTest::newRow("inside a panel not stored") << "edtHidden" << "fmFixture.pnlHidden.edtHidden" << QVariant("loaded");
    // chkHidden sits straight under the window, so its key has no panel part.
    QTest::newRow("tagged itself") << "chkHidden" << "fmFixture.chkHidden" << QVariant(1);
}

void TestUntUtil::controlsOutOfTheStoreKeepTheirValue()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    const auto form = MakeFixture();
    // The design value, which the load must leave in place.
    const QVariant design = ValueOf(Control(form.get(), name));
    {
        QSettings settings(FFile, QSettings::IniFormat);
        // Written under exactly the key such a control would have, if it were stored.
        settings.setValue(key, stored);
    }
    LoadFixture(form.get());
    QCOMPARE(ValueOf(Control(form.get(), name)), design);

    // The old file is removed, so a key found after saving could only have come from this save.
    QFile::remove(FFile);
    Put(Control(form.get(), name), stored);
    SaveFixture(form.get());
    QSettings settings(FFile, QSettings::IniFormat);
    QVERIFY(!settings.contains(key));
}

void TestUntUtil::comboIndexOutOfRangeSelectsFirstItem_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("selected");
    QTest::newRow("far past the last") << 99 << 0;
    QTest::newRow("one past the last") << 5 << 0;
    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("none") << -1 << 0;
    // Index 4 is the last of the combo's items, so 5 is already out of range and selects 0 like -1
    // does.
    QTest::newRow("last") << 4 << 4;
}

void TestUntUtil::comboIndexOutOfRangeSelectsFirstItem()
{
    QFETCH(int, stored);
    QFETCH(int, selected);
    {
        QSettings settings(FFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("fmFixture.pnlMain.cbMode"), stored);
    }
    const auto form = MakeFixture();
    LoadFixture(form.get());
    QCOMPARE(qobject_cast<QComboBox *>(Control(form.get(), QStringLiteral("cbMode")))->currentIndex(), selected);
}

void TestUntUtil::flagTexts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("checked");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("false") << "false" << false;
    // Case does not matter: True is read as true.
    QTest::newRow("capitalised") << "True" << true;
}

void TestUntUtil::flagTexts()
{
    QFETCH(QString, stored);
    QFETCH(bool, checked);
    {
        QSettings settings(FFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("fmFixture.pnlMain.chkFlag"), stored);
    }
    const auto form = MakeFixture();
    auto *flag = qobject_cast<QCheckBox *>(Control(form.get(), QStringLiteral("chkFlag")));
    // Set to the opposite first, so a load that did nothing fails the check.
    flag->setChecked(!checked);
    LoadFixture(form.get());
    QCOMPARE(flag->isChecked(), checked);
}

void TestUntUtil::wrongTypeLeavesControlAndLoadsTheRest_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::newRow("spin box text") << "spnCount" << "abc";
    QTest::newRow("spin box fraction") << "spnCount" << "12.5";
    QTest::newRow("spin box empty") << "spnCount" << "";
    // 99999999999 is beyond the int maximum of 2147483647.
    QTest::newRow("spin box beyond int") << "spnCount" << "99999999999";
    QTest::newRow("double decimal comma") << "spnAmount" << "1,5";
    QTest::newRow("double not a number") << "spnAmount" << "nan";
    QTest::newRow("combo text") << "cbMode" << "two";
    QTest::newRow("check box yes") << "chkFlag" << "yes";
    QTest::newRow("check box 2") << "chkFlag" << "2";
    QTest::newRow("radio button on") << "rbSecond" << "on";
    QTest::newRow("radio group text") << "rgPort" << "COM2";
    QTest::newRow("date as text") << "dtpStamp" << "15.03.2024";
    QTest::newRow("date infinite") << "dtpStamp" << "inf";
    // 1e300 days is far past 31 December 9999, day 2958465.
    QTest::newRow("date past year 9999") << "dtpStamp" << "1e300";
    // -700000 days is about 1916 years before 1899, so before year 100.
    QTest::newRow("date before year 100") << "dtpDate" << "-700000";
}

void TestUntUtil::wrongTypeLeavesControlAndLoadsTheRest()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    {
        QSettings settings(FFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("fmFixture.pnlMain.") + name, stored);
        // A readable value beside the bad one shows that loading goes on past the failure.
        settings.setValue(QStringLiteral("fmFixture.pnlMain.edtName"), QStringLiteral("loaded"));
    }
    const auto form = MakeFixture();
    QVariantMap expected = Values(form.get());
    // Expected is the design form with only edtName changed.
    expected[QStringLiteral("edtName")] = QStringLiteral("loaded");
    LoadFixture(form.get());
    QCOMPARE(Values(form.get()), expected);
}

void TestUntUtil::namesSkipUnnamedContainersButNotTabSheets()
{
    // Main window > splitter > scroll area > tabbed page > an unnamed tab sheet holding a page, a named sheet.
    const auto make = [] {
        auto main = std::make_unique<QWidget>();
        main->setObjectName(QStringLiteral("fmMain"));
        auto *splitter = Add<QSplitter>(Add<QWidget>(main.get(), "pnlMain"), "Splitter");
        Add<QWidget>(splitter, "pnlTree");
        auto *site = Add<QScrollArea>(splitter, "pnlSite");
        // Made without a parent and then put in the scroll area, as a page inside a site.
        auto *tabbed = Add<QWidget>(nullptr, "fmTabbedPage");
        site->setWidget(tabbed);
        auto *pages = Add<QTabWidget>(tabbed, "PageControl");
        // An unnamed tab sheet, which still takes a place in the key as an empty name.
        auto *sheet = new QWidget;
        auto *status = Add<QWidget>(sheet, "fmDeviceStatus");
        auto *box = new QWidget(status);  // a plain container left unnamed
        Add<QLineEdit>(box, "edtX");
        new QLineEdit(box);  // nothing of its own to be stored under
        Add<QSpinBox>(status, "spnY");
        pages->addTab(sheet, QStringLiteral("Status"));
        auto *named = Add<QWidget>(nullptr, "tsNamed");
        Add<QCheckBox>(named, "chkZ");
        // A scroll area's content, and the page of a plain page stack: unnamed, but no tab sheets.
        auto *list = Add<QScrollArea>(named, "scrlbx");
        list->setWidget(new QWidget);
        Add<QCheckBox>(list->widget(), "chkW");
        auto *stack = Add<QStackedWidget>(named, "stkPages");
        stack->addWidget(new QWidget);
        Add<QCheckBox>(stack->widget(0), "chkV");
        pages->addTab(named, QStringLiteral("Named"));
        return main;
    };
    const auto saved = make();
    saved->findChild<QLineEdit *>(QStringLiteral("edtX"))->setText(QStringLiteral("typed"));
    saved->findChild<QSpinBox *>(QStringLiteral("spnY"))->setValue(5);
    for (const char *name : {"chkZ", "chkW", "chkV"})
        saved->findChild<QCheckBox *>(QLatin1String(name))->setChecked(true);
    {
        QSettings settings(FFile, QSettings::IniFormat);
        SaveControlParams(QStringLiteral("fmMain"), saved.get(), settings);
    }

    QSettings settings(FFile, QSettings::IniFormat);
    // The unnamed tab sheet gives an empty name between two dots, while the unnamed box, scroll
    // content and stack page add no part at all.
    QCOMPARE(Sorted(settings.allKeys()),
             QStringList({"fmMain.pnlMain.Splitter.pnlSite.fmTabbedPage.PageControl..fmDeviceStatus.edtX",
                          "fmMain.pnlMain.Splitter.pnlSite.fmTabbedPage.PageControl..fmDeviceStatus.spnY",
                          "fmMain.pnlMain.Splitter.pnlSite.fmTabbedPage.PageControl.tsNamed.chkZ",
                          "fmMain.pnlMain.Splitter.pnlSite.fmTabbedPage.PageControl.tsNamed.scrlbx.chkW",
                          "fmMain.pnlMain.Splitter.pnlSite.fmTabbedPage.PageControl.tsNamed.stkPages.chkV"}));
    const auto loaded = make();
    LoadControlParams(QStringLiteral("fmMain"), loaded.get(), settings);
    // The whole tree round trips, including the controls behind unnamed containers.
    QCOMPARE(Values(loaded.get()), Values(saved.get()));
}

void TestUntUtil::damagedStoreLoadsNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("boxes");
    // The value before the broken section is not loaded either; one error box is shown.
    QTest::newRow("unclosed section after a value")
        << QByteArray("[General]\nfmFixture.pnlMain.edtName=loaded\n[broken\n") << false << 1;
    // Read whole as keys of no control: kept as they are beside what the run stores, so nothing to tell.
    QTest::newRow("binary") << QByteArray("\x00\x01\xff[\xfe\x80=\n\x02=\x03", 11) << false << 0;
    // A folder at the file's path cannot be read as a store; one box is shown.
    QTest::newRow("folder in its place") << QByteArray() << true << 1;
}

void TestUntUtil::damagedStoreLoadsNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, folder);
    QFETCH(int, boxes);
    if (folder) {
        // mkpath makes FFile itself a directory.
        QVERIFY(QDir().mkpath(FFile));
    } else {
        QFile file(FFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // From here, OpenBenchSettings works on this file.
    SetBenchSettingsFile(FFile);
    const auto form = MakeFixture();
    const QVariantMap design = Values(form.get());
    // Even edtName=loaded from the readable part is left out; the form keeps its design values.
    LoadControlParams(QStringLiteral("fmFixture"), form.get(), *OpenBenchSettings());
    QCOMPARE(Values(form.get()), design);
    // Told once, and never written over unseen: a damaged file is kept aside as it was, and what the
    // run stores goes to a new one.
    QCOMPARE(FBoxes->Errors.size(), boxes);
    if (boxes)
        QVERIFY2(FBoxes->Errors.first().contains(FFile), qPrintable(FBoxes->Errors.first()));
    Put(Control(form.get(), QStringLiteral("edtName")), QStringLiteral("typed"));
    {
        const auto settings = OpenBenchSettings();
        SaveControlParams(QStringLiteral("fmFixture"), form.get(), *settings);
        SyncBenchSettings(*settings);
    }
    // Saving to a damaged store adds no second box.
    QCOMPARE(FBoxes->Errors.size(), boxes);
    // A folder is not moved aside, so the remaining checks only apply to files.
    if (folder)
        return;
    QFile aside(FFile + QStringLiteral(".damaged"));
    // The .damaged copy exists exactly when an error was shown, and holds the file's bytes
    // unchanged.
    QCOMPARE(aside.exists(), boxes == 1);
    if (aside.open(QIODevice::ReadOnly))
        QCOMPARE(aside.readAll(), content);
    const auto loaded = MakeFixture();
    LoadControlParams(QStringLiteral("fmFixture"), loaded.get(), *OpenBenchSettings());
    // The new store reads back what was typed after the damage was found.
    QCOMPARE(ValueOf(Control(loaded.get(), QStringLiteral("edtName"))), QVariant("typed"));
}

void TestUntUtil::benchStoreIsTheTestFileWhileSet()
{
    SetBenchSettingsFile(FFile);
    const auto saved = MakeFixture();
    Put(Control(saved.get(), QStringLiteral("edtName")), QStringLiteral("typed"));
    SaveControlParams(QStringLiteral("fmFixture"), saved.get(), *OpenBenchSettings());
    const auto loaded = MakeFixture();
    LoadControlParams(QStringLiteral("fmFixture"), loaded.get(), *OpenBenchSettings());
    QCOMPARE(ValueOf(Control(loaded.get(), QStringLiteral("edtName"))), QVariant("typed"));
    // The store is the test file itself, not a copy.
    QCOMPARE(OpenBenchSettings()->fileName(), FFile);

    SetBenchSettingsFile({});
    const auto store = OpenBenchSettings();
#ifdef Q_OS_WIN
    // On Windows the usual store uses the native format rather than a file.
    QCOMPARE(store->format(), QSettings::NativeFormat);
#else
    QCOMPARE(store->format(), QSettings::IniFormat);
    // Elsewhere it is an ini file whose path ends in the bench's own folders.
    QVERIFY2(store->fileName().endsWith(u"/Ondrel/Tests/Morvex/A4/Param.ini"), qPrintable(store->fileName()));
#endif
}

// The radio group's item index and its buttons.
class TestRadioGroup : public QObject
{
    Q_OBJECT

private slots:
    void setItemIndex_data();
    void setItemIndex();
    void clickingAButtonSetsTheIndex();
    void setItems_data();
    void setItems();
};

namespace {

// Check states in the order findChildren returns the buttons, which these tests take as item
// order.
QList<bool> CheckedButtons(const TRadioGroup &group)
{
    QList<bool> checked;
    for (const QRadioButton *button : group.findChildren<QRadioButton *>())
        checked << button->isChecked();
    return checked;
}

} // namespace

void TestRadioGroup::setItemIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("itemIndex");
    QTest::addColumn<QList<bool>>("checked");
    QTest::newRow("first") << 0 << 0 << QList<bool>{true, false, false};
    QTest::newRow("last") << 2 << 2 << QList<bool>{false, false, true};
    QTest::newRow("same") << 1 << 1 << QList<bool>{false, true, false};
    QTest::newRow("none") << -1 << -1 << QList<bool>{false, false, false};
    QTest::newRow("past the last") << 3 << -1 << QList<bool>{false, false, false};
    // An index below -1 or past the last item becomes -1, with no button checked.
    QTest::newRow("negative") << -5 << -1 << QList<bool>{false, false, false};
}

void TestRadioGroup::setItemIndex()
{
    QFETCH(int, index);
    QFETCH(int, itemIndex);
    QFETCH(QList<bool>, checked);
    TRadioGroup group(QStringLiteral("Port"));
    group.SetItems({"A", "B", "C"});
    // Starting at 1 makes the row "same" a no-op that emits no signal.
    group.SetItemIndex(1);
    QSignalSpy changes(&group, &TRadioGroup::ItemIndexChanged);

    group.SetItemIndex(index);
    QCOMPARE(group.ItemIndex(), itemIndex);
    QCOMPARE(CheckedButtons(group), checked);
    // A signal carrying the new index only when the index actually changed.
    const QList<QList<QVariant>> expected =
        itemIndex == 1 ? QList<QList<QVariant>>() : QList<QList<QVariant>>{{itemIndex}};
    QCOMPARE(changes, expected);

    group.SetItemIndex(1);  // checkable again after none was checked
    QCOMPARE(CheckedButtons(group), QList<bool>({false, true, false}));
}

void TestRadioGroup::clickingAButtonSetsTheIndex()
{
    TRadioGroup group;
    group.SetItems({"A", "B", "C"});
    group.SetItemIndex(0);
    QSignalSpy changes(&group, &TRadioGroup::ItemIndexChanged);
    // Clicking the third button sets the index to 2 and emits it once.
    group.findChildren<QRadioButton *>().at(2)->click();
    QCOMPARE(group.ItemIndex(), 2);
    QCOMPARE(changes, QList<QList<QVariant>>({{2}}));
}

void TestRadioGroup::setItems_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("itemIndex");
    QTest::newRow("index still an item") << QStringList{"X", "Y"} << 1;
    // Index 1 is past a one-item list, so it becomes -1.
    QTest::newRow("index past the new items") << QStringList{"X"} << -1;
    QTest::newRow("no items") << QStringList{} << -1;
}

void TestRadioGroup::setItems()
{
    QFETCH(QStringList, items);
    QFETCH(int, itemIndex);
    TRadioGroup group;
    group.SetItems({"A", "B", "C"});
    group.SetItemIndex(1);

    group.SetItems(items);
    QCOMPARE(group.Items(), items);
    QCOMPARE(group.ItemIndex(), itemIndex);
    QStringList texts;
    for (const QRadioButton *button : group.findChildren<QRadioButton *>()) {
        // Every button carries this fixed object name.
        QCOMPARE(button->objectName(), QStringLiteral("qt_radiogroup_item"));
        // Only the button at the item index is checked; with -1, none is.
        QCOMPARE(button->isChecked(), texts.size() == itemIndex);
        texts << button->text();
    }
    QCOMPARE(texts, items);
}

REGISTER_TEST(TestUntUtil)
REGISTER_TEST(TestRadioGroup)

#include "tst_untUtil.moc"
