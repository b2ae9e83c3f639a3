/*
 * Tests the page that tells how many documents the emulated register's fiscal storage still has to
 * send to the operator. init resets the emulator, registers the emulated driver and creates the
 * global driver, and cleanup frees it again. Each test then seeds the register's archive through
 * Unsent and may queue result codes for FNGetInfoExchangeStatus. It shows the page and compares
 * the info label, the error raised and the driver calls recorded. Each status query is recorded
 * followed by a Disconnect call.
 */
#include "Emulator.h"
#include "ErrorText.h"
#include "FakeMessageBoxes.h"
#include "FakeWizardWindow.h"
#include "TestRegistry.h"
#include "fmuFinalMessage.h"
#include "fmuOFDExchangeState.h"
#include "wizard/untDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// The documents the register still has to send to the operator.
class TestOFDExchangeStatePage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shows_data();
    void shows();
    void refreshShowsTheNewCount();
};

namespace {

// The register's archive with `count` documents its storage has not sent yet.
void Unsent(int count)
{
    // The archive and FirstUnsent are changed while the register's mutex is held, the same way the
    // refresh test moves FirstUnsent later.
    const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
    QMutexLocker lock(&device->Lock());
    TRegisterState &state = device->State();
    for (int number = 1; number <= count; ++number) {
        TArchivedDocument document;
        document.Number = number;
        document.Type = 3;
        // The minute follows the number, so with count 3 the documents get the times 12:01, 12:02
        // and 12:03 on the same day.
        document.DateTime = QDateTime(QDate(2026, 6, 1), QTime(12, number));
        state.Archive << document;
    }
    // FirstUnsent of 0 marks every archived document as unsent, so Unsent(3) makes the page report
    // 3. With count 0 the archive stays empty and the "all sent" text is expected.
    state.FirstUnsent = 0;
}

QStringList Calls()
{
    // Only Call lines are kept, so property writes the emulator records stay out of the
    // comparisons.
    return Emulator().Recorder().Lines(TCallRecorder::TKind::Call);
}

} // namespace

void TestOFDExchangeStatePage::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    CreateGlobalDriver();
}

void TestOFDExchangeStatePage::cleanup()
{
    FreeGlobalDriver();
}

void TestOFDExchangeStatePage::shows_data()
{
    // A row gives the unsent count, the code queued for the status query (0 queues nothing), the
    // expected label text and the expected error.
    QTest::addColumn<int>("unsent");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("error");
    QTest::newRow("all sent") << 0 << 0 << "Все документы успешно отправлены в ОФД\r\nНажмите \"Далее\"" << "";
    QTest::newRow("3 waiting") << 3 << 0
                               << "Кол-во неотправленных документов в ОФД: 3\r\nПроверьте настройки соединения с Интернет" << "";
    // When the query returns code 2 the label stays empty, and the error joins the code with the
    // storage's message.
    QTest::newRow("status refused") << 3 << 2 << "" << "Ошибка 2, ФН: Неверное состояние ФН";
}

void TestOFDExchangeStatePage::shows()
{
    QFETCH(int, unsent);
    QFETCH(int, failure);
    QFETCH(QString, info);
    QFETCH(QString, error);
    Unsent(unsent);
    if (failure != 0)
        Emulator().Script().QueueCodes(TTarvinMethod::FNGetInfoExchangeStatus, {failure});
    TFakeWizardWindow window;
    TfmOFDExchangeState page;
    QCOMPARE(ErrorOf([&] { page.FormShow(); }), error);
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("lblInfo"))->text(), info);
    // The call line carries the code the query returned: "= 0" for the first two rows, "= 2" for
    // the refused one. Disconnect follows in every row, even after the refusal.
    QCOMPARE(Calls(), QStringList({QStringLiteral("c1 call FNGetInfoExchangeStatus = %1").arg(failure), "c1 call Disconnect = 0"}));
    // "Далее >" does not wait for the documents to go.
    QVERIFY(window.Switches.isEmpty());
    page.Next();
    QCOMPARE(Controller().NextPageClass, PageClass<TfmFinalMessage>());
}

void TestOFDExchangeStatePage::refreshShowsTheNewCount()
{
    Unsent(3);
    TFakeMessageBoxes boxes;
    TfmOFDExchangeState page;
    page.FormShow();
    {
        const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
        QMutexLocker lock(&device->Lock());
        // Moving FirstUnsent past the three documents marks them all sent before the first
        // refresh.
        device->State().FirstUnsent = 3;
    }
    // Each click queries again: the first refresh gets 0 and shows the "all sent" text, and the
    // second gets 2 and reports the error.
    Emulator().Script().QueueCodes(TTarvinMethod::FNGetInfoExchangeStatus, {0, 2});
    auto *refresh = page.findChild<QPushButton *>(QStringLiteral("btnRefresh"));
    refresh->click();
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("lblInfo"))->text(), "Все документы успешно отправлены в ОФД\r\nНажмите \"Далее\"");
    refresh->click();
    // On a refresh the error is shown in a message box, which the fake boxes collect, instead of
    // going to ErrorOf as in FormShow.
    QCOMPARE(boxes.Errors, QStringList({"Ошибка 2, ФН: Неверное состояние ФН"}));
    // Three query pairs are expected: one from FormShow and one from each click.
    QCOMPARE(Calls(), QStringList({"c1 call FNGetInfoExchangeStatus = 0", "c1 call Disconnect = 0",
                                   "c1 call FNGetInfoExchangeStatus = 0", "c1 call Disconnect = 0",
                                   "c1 call FNGetInfoExchangeStatus = 2", "c1 call Disconnect = 0"}));
}

REGISTER_TEST(TestOFDExchangeStatePage)
#include "tst_fmuOFDExchangeState.moc"
