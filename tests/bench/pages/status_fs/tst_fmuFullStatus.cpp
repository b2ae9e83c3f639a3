#include "Clock.h"
#include "EmulatedRegister.h"
#include "Emulator.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "SmallRegister.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"

#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The page "Полное состояние" on the small register of SmallRegister.h.
struct TFullStatusPage : TPageHarness
{
    TFullStatusPage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("Полное состояние"))
    {
        Emulator().Reset(SmallRegister());
    }
    QPushButton *Stop() const { return Button(QStringLiteral("Прервать")); }
};

const QString PageSeparator = QStringLiteral(" ----------------------------------------------------");

} // namespace

// The page "Полное состояние": the whole report as the user sees it, its stop, its lines while it
// runs and its file.
class TestFullStatusPage : public QObject
{
    Q_OBJECT

private slots:
    void pageHasItsControls();
    void reportOfASmallRegisterIsTheGolden();
    void reportRunsToItsEndOnEveryModel_data();
    void reportRunsToItsEndOnEveryModel();
    void stopEndsTheReportWithItsLine();
    void linesShowWhileTheReportRuns();
    void saveWritesTheMemoInTheSystemCodePage();
};

void TestFullStatusPage::pageHasItsControls()
{
    TFullStatusPage h;
    QCOMPARE(h.Captions(), QStringList({"Получить", "Прервать", "Сохранить"}));
    QCOMPARE(h.Button("Получить")->objectName(), QStringLiteral("btnFullEcrStatus"));
    QCOMPARE(h.Stop()->objectName(), QStringLiteral("btnInterrupt"));
    QCOMPARE(h.Button("Сохранить")->objectName(), QStringLiteral("btnSaveToFile"));
    QVERIFY(!h.Button("Сохранить")->icon().isNull());
    QVERIFY(!h.Stop()->isEnabled());
    auto *memo = h.Page()->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
    QVERIFY(memo && memo->isReadOnly() && memo->font().fixedPitch());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
}

// Two tables, the second without rows, and table 3 past the last; a cash register and an operation
// register that hold something. The golden file keeps the blanks at the ends of its lines.
void TestFullStatusPage::reportOfASmallRegisterIsTheGolden()
{
    TFullStatusPage h;
    Emulator().DefaultRegister()->State().CashRegisters[241] = Currency::FromRaw(12345000);
    Emulator().DefaultRegister()->State().OperationRegisters[5] = 7;
    QVERIFY(h.Press(QStringLiteral("Получить")));
    QFile golden(QFINDTESTDATA("FullStatus.golden.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
    const QStringList memo = h.Memo();
    for (int line = 0; line < qMin(memo.size(), expected.size()); ++line)
        QVERIFY2(memo[line] == expected[line],
                 qPrintable(QStringLiteral("line %1: \"%2\", expected \"%3\"").arg(line + 1).arg(memo[line], expected[line])));
    QCOMPARE(memo.size(), expected.size());
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// Each model's own tables, to the end of the report.
void TestFullStatusPage::reportRunsToItsEndOnEveryModel_data()
{
    QTest::addColumn<QString>("model");
    for (const TModelProfile &profile : ModelProfiles())
        QTest::newRow(qPrintable(profile.Key)) << profile.Key;
}

void TestFullStatusPage::reportRunsToItsEndOnEveryModel()
{
    QFETCH(QString, model);
    TFullStatusPage h;
    Emulator().Reset(ModelProfile(model));
    QVERIFY(h.Press(QStringLiteral("Получить")));
    const QStringList memo = h.Memo();
    QVERIFY(!memo.filter(QRegularExpression(QStringLiteral("^ ТАБЛИЦА 1\\. "))).isEmpty());
    QVERIFY(memo.contains(QStringLiteral(" ОПЕРАЦИОННЫЕ РЕГИСТРЫ:")));
    QCOMPARE(memo.constLast(), PageSeparator);
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// "Прервать" is taken as the first driver step lets the window's messages run.
void TestFullStatusPage::stopEndsTheReportWithItsLine()
{
    TFullStatusPage h;
    QTimer::singleShot(0, h.Stop(), &QPushButton::click);
    QVERIFY(h.Press(QStringLiteral("Получить")));
    QCOMPARE(h.Calls(), QStringList({"GetDeviceMetrics = 0"}));
    QCOMPARE(h.Memo(), QStringList({"", PageSeparator, " Полное состояние", PageSeparator, "<Прервано пользователем>"}));
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// The memo shows the lines written so far whenever the window's messages run a while after it last did.
void TestFullStatusPage::linesShowWhileTheReportRuns()
{
    TFullStatusPage h;
    qint64 tick = 0;
    SetTickFunction([&tick] { return tick += 1000; });
    QStringList shown;
    QTimer::singleShot(0, h.Stop(), [&] {
        shown = h.Memo();
        h.Stop()->click();
    });
    QVERIFY(h.Press(QStringLiteral("Получить")));
    SetTickFunction({});
    QCOMPARE(shown, QStringList({"", PageSeparator, " Полное состояние", PageSeparator}));
}

void TestFullStatusPage::saveWritesTheMemoInTheSystemCodePage()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("status.txt"));
    TFullStatusPage h;
    h.SetMemo({" Полное состояние", " Дата : 01.06.2026"});
    SetModalRunner([&](QDialog *dialog) {
        auto *dlgSave = qobject_cast<QFileDialog *>(dialog);
        if (!dlgSave || dlgSave->objectName() != QLatin1String("dlgSave"))
            return int(QDialog::Rejected);
        dlgSave->selectFile(fileName);
        return int(QDialog::Accepted);
    });
    QVERIFY(h.Press(QStringLiteral("Сохранить")));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(" \xCF\xEE\xEB\xED\xEE\xE5 \xF1\xEE\xF1\xF2\xEE\xFF\xED\xE8\xE5\r\n"
                                        " \xC4\xE0\xF2\xE0 : 01.06.2026\r\n"));
    QCOMPARE(h.Record(), QStringList());
}

REGISTER_TEST(TestFullStatusPage)

#include "tst_fmuFullStatus.moc"
