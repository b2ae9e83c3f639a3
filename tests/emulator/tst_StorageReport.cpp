/*
 * Drives an emulated fiscal register through a TTarvin driver to make the storage's reports, then
 * checks each report twice: as its tags, read back as numbered text lines, and as the paper on the
 * emulator's tape. Every helper reaches the emulator's default register. The namespace-scope
 * Moment is the only clock the emulator sees, so a test moves time by changing Moment between
 * commands. init gives each test a fiscal register whose operator link is cut and whose storage
 * term ends a year away. Tests clear the tape just before the report they check, so Printed holds
 * that report's paper alone.
 */
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "ReceiptSale.h"
#include "RegisterSteps.h"
#include "TableFields.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QTest>

#include <algorithm>

namespace {

// The time every command is stamped with. The clock lambda reads it on each call rather than
// copying it, so a change after init shows in the next document.
QDateTime Moment;

TEmulatedRegister &Register()
{
    // Dereferences the emulator's default register without a check, so it is only called once init
    // has set the emulator up.
    return *Emulator().DefaultRegister();
}

QStringList Printed()
{
    // Everything printed since the tape was last cleared or the emulator reset, one entry per
    // paper line.
    return Register().Tape().Text();
}

// The text of the last document the register made, with the tags' numbers.
QStringList LastDocumentText(TTarvin &driver)
{
    // Type 0 with the driver's own last document number asks for the document the previous command
    // made. Setting the tag-number flag gives every line its "(tag)" prefix, which the tests
    // compare against. Ok fails the test if the register refuses.
    driver.RequestDocumentType = 0;
    driver.DocumentNumber = driver.DocumentNumber();
    driver.ShowTagNumber = true;
    Ok(driver.FNGetDocumentAsString());
    return driver.StringForPrinting().split(u'\n');
}

// The document's lines outside its structures.
QStringList TopLines(const QStringList &text)
{
    // A structure's members are indented by two spaces for each level, so this keeps the top-level
    // tags and each structure's header line, for example "(1194) СЧЕТЧИКИ ИТОГОВ СМЕНЫ:", and
    // drops what the structure holds.
    QStringList top;
    for (const QString &line : text)
        if (!line.startsWith(u' '))
            top << line;
    return top;
}

// `count` lines of the text from the first that starts with `start`.
QStringList Structure(const QStringList &text, const QString &start, int count)
{
    // If no line has the prefix, the result is an empty list, so the comparison fails instead of
    // reading past the end. mid also stops at the text's end when fewer than count lines follow.
    const auto found = std::find_if(text.cbegin(), text.cend(), [&](const QString &line) { return line.startsWith(start); });
    return found != text.cend() ? text.mid(found - text.cbegin(), count) : QStringList();
}

// The last line of a report's paper: its document's number and fiscal sign as the register answered.
QString SignLine(TTarvin &driver)
{
    // Built from what the driver answered after the report's command, so it matches whatever
    // number and sign the register gave.
    return QStringLiteral("ФД:%1 ФП:%2").arg(driver.DocumentNumber()).arg(driver.FiscalSignAsString());
}

// A receipt of 100 for one item at 20%, paid in cash or by card.
void Sell(TTarvin &driver, bool card = false)
{
    // Cash goes in Summ1 and card in Summ2, so a receipt puts 100 under exactly one payment. At
    // the 20% rate each receipt carries 16.67 of VAT (100 × 20 / 120, rounded), and two receipts
    // total 33.34.
    Ok(SellItemOf100(driver));
    driver.Summ1 = Currency::FromInt(card ? 0 : 100);
    driver.Summ2 = Currency::FromInt(card ? 100 : 0);
    driver.TaxType = 1;
    Ok(driver.FNCloseCheckEx());
}

// These wrappers share one signature, so the data rows can hold them as TCall and the test can
// call whichever report its row names.
int OpenShift(TTarvin &driver)
{
    return driver.FNOpenSession();
}

int SettlementReport(TTarvin &driver)
{
    return driver.FNBuildCalculationStateReport();
}

int CloseStorage(TTarvin &driver)
{
    return driver.FNCloseFiscalMode();
}

// The register's operator link is cut: every document waits for it.
const QStringList NothingSent{"Непереданных ФД: 0", "Непереданных уведомлений: 0"};

} // namespace

// The storage's reports (a shift's opening and closing, the state of settlements, the storage's
// closing) as the register makes them: their tags read back as text, and their paper.
class TestStorageReport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each _data slot first, then runs its matching test once for every row it adds.
    void init();
    void cleanup();

    void shiftClosingCountsTheShift();
    void storageCountersOutliveTheShift();
    void storageWarningsFollowTheirConditions_data();
    void storageWarningsFollowTheirConditions();
    void reportsPrintTheirDocument_data();
    void reportsPrintTheirDocument();
    void settlementReportCountsWhatWaits_data();
    void settlementReportCountsWhatWaits();
    void userAndPlaceComeFromTheRegistersTables();
    void cashierIsTheOneSentOrNoneInAnAutomat_data();
    void cashierIsTheOneSentOrNoneInAnAutomat();
    void storageClosingNamesTheOperatorOfItsPassword_data();
    void storageClosingNamesTheOperatorOfItsPassword();
};

void TestStorageReport::init()
{
    // The time is fixed before the clock hook is installed, so the first document made in any test
    // is stamped 01.06.2026 12:00.
    Moment = QDateTime(QDate(2026, 6, 1), QTime(12, 0));
    SetNowFunction([] { return Moment; });
    // The emulator is reset before the driver is registered and the register made fiscal. Each
    // test therefore starts with fresh counters, document numbers and tables.
    Emulator().Reset();
    RegisterEmulatedTarvin();
    MakeRegisterFiscal(Register());
    // With the link cut nothing is sent, so every document stays unsent and the counts of unsent
    // documents are predictable. The storage term a year away keeps flags 1050 and 1051 at 0
    // unless a test moves it.
    Register().State().OperatorLinkCut = true;
    Register().State().FNExpiry = QDate(2027, 6, 1);
}

void TestStorageReport::cleanup()
{
    // The clock hook is replaced with an empty function and the emulator is reset again, so no
    // clock or state from this class carries into the tests that run after it.
    SetNowFunction({});
    Emulator().Reset();
}

// The shift's opening, a receipt paid in cash and one by card: the closing counts the shift's documents
// and receipts, what waits for the operator since when, and the receipts' sums by type, payment and rate.
void TestStorageReport::shiftClosingCountsTheShift()
{
    TTarvin driver;
    Ok(driver.FNOpenSession());
    // Ten minutes pass between the opening and the sales, and ten more before the closing. That
    // gives the closing its time of 12:20, while the first unsent document keeps the opening's
    // 12:00.
    Moment = Moment.addSecs(600);
    Sell(driver);
    Sell(driver, true);
    // Cleared here so the tape holds the closing's paper alone.
    Register().Tape().Clear();
    Moment = Moment.addSecs(600);
    Ok(driver.FNCloseSession());

    const QStringList text = LastDocumentText(driver);
    // Four documents: the opening, two receipts and the closing. Only the first three are unsent
    // when the closing is built, which is why 1097 is 3 and 1040 is 4. Tag 1209 reads 4 while the
    // paper prints the format as 1.2.
    QCOMPARE(TopLines(text), QStringList({"(5) ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ",
                                          "(1118) КОЛИЧЕСТВО КАССОВЫХ ЧЕКОВ (БСО) ЗА СМЕНУ: 2",
                                          "(1111) ОБЩЕЕ КОЛИЧЕСТВО ФД ЗА СМЕНУ: 4",
                                          "(1194) СЧЕТЧИКИ ИТОГОВ СМЕНЫ:",
                                          "(1157) СЧЕТЧИКИ ИТОГОВ ФН:",
                                          "(1097) КОЛИЧЕСТВО НЕПЕРЕДАННЫХ ФД: 3",
                                          "(1098) ДАТА ПЕРВОГО ИЗ НЕПЕРЕДАННЫХ ФД: 01.06.2026 12:00",
                                          "(2104) КОЛИЧЕСТВО НЕПЕРЕДАННЫХ УВЕДОМЛЕНИЙ: 0",
                                          "(1050) ПРИЗНАК ИСЧЕРПАНИЯ РЕСУРСА ФН: 0",
                                          "(1051) ПРИЗНАК НЕОБХОДИМОСТИ СРОЧНОЙ ЗАМЕНЫ ФН: 0",
                                          "(1052) ПРИЗНАК ЗАПОЛНЕНИЯ ПАМЯТИ ФН: 0",
                                          "(1053) ПРИЗНАК ПРЕВЫШЕНИЯ ВРЕМЕНИ ОЖИДАНИЯ ОТВЕТА ОФД: 0",
                                          "(1018) ИНН ПОЛЬЗОВАТЕЛЯ: 7700000000",
                                          "(1037) РЕГ. НОМЕР ККТ: 0000000001045587",
                                          "(1209) ВЕРСИЯ ФФД: 4",
                                          "(1038) НОМЕР СМЕНЫ: 1",
                                          "(1041) НОМЕР ФН: 9999078900012345",
                                          "(1040) НОМЕР ФД: 4",
                                          "(1012) ДАТА, ВРЕМЯ: 01.06.2026 12:20",
                                          "(1077) ФПД: " + driver.FiscalSignAsString()}));
    // Seventeen lines reach from the header to the return counters' header. Each sale adds 100 to
    // its payment line, and the VAT line is 2 × 16.67 = 33.34.
    QCOMPARE(Structure(text, "(1194) СЧЕТЧИКИ ИТОГОВ СМЕНЫ:", 17),
             QStringList({"(1194) СЧЕТЧИКИ ИТОГОВ СМЕНЫ:",
                          "  (1134) КОЛИЧЕСТВО ЧЕКОВ (БСО) И ЧЕКОВ КОРРЕКЦИИ (БСО КОРРЕКЦИИ) СО ВСЕМИ ПРИЗНАКАМИ РАСЧЕТОВ: 2",
                          "  (1129) СЧЕТЧИКИ ОПЕРАЦИЙ «ПРИХОД»:",
                          "    (1135) КОЛИЧЕСТВО ЧЕКОВ (БСО) ПО ПРИЗНАКУ РАСЧЕТОВ: 2",
                          "    (1136) ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) НАЛИЧНЫМИ: 100.00",
                          "    (1138) ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) БЕЗНАЛИЧНЫМИ: 100.00",
                          "    (1218) ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) ПРЕДОПЛАТАМИ (АВАНСАМИ): 0.00",
                          "    (1219) ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) ПОСТОПЛАТАМИ (КРЕДИТАМИ): 0.00",
                          "    (1220) ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) ВСТРЕЧНЫМИ ПРЕДОСТАВЛЕНИЯМИ: 0.00",
                          "    (1139) СУММА НДС ПО СТАВКЕ 20%: 33.34",
                          "    (1140) СУММА НДС ПО СТАВКЕ 10%: 0.00",
                          "    (1141) СУММА НДС ПО РАСЧ. СТАВКЕ 20/120: 0.00",
                          "    (1142) СУММА НДС ПО РАСЧ. СТАВКЕ 10/110: 0.00",
                          "    (1143) СУММА РАСЧЕТОВ С НДС ПО СТАВКЕ 0%: 0.00",
                          "    (1183) СУММА РАСЧЕТОВ БЕЗ НДС: 0.00",
                          "    (1201) ОБЩАЯ ИТОГОВАЯ СУММА В ЧЕКАХ (БСО): 200.00",
                          "  (1130) СЧЕТЧИКИ ОПЕРАЦИЙ «ВОЗВРАТ ПРИХОДА»:"}));

    // Only the cash receipt adds to the cash in the drawer, so 100 of the 200 taken shows there.
    QCOMPARE(Printed(), QStringList({"ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ",
                                     "Смена: 1",
                                     "ПРИХОД =200.00",
                                     "ВОЗВРАТ ПРИХОДА =0.00",
                                     "РАСХОД =0.00",
                                     "ВОЗВРАТ РАСХОДА =0.00",
                                     "НАЛИЧНОСТЬ В КАССЕ =100.00",
                                     "Количество чеков прихода: 2",
                                     "Количество чеков возврата прихода: 0",
                                     "Количество чеков расхода: 0",
                                     "Количество чеков возврата расхода: 0",
                                     "Чеков за смену: 2",
                                     "ФД за смену: 4",
                                     "Счетчики итогов смены",
                                     "Чеков всего: 2",
                                     "ПРИХОД: ЧЕКОВ 2 =200.00",
                                     "Счетчики итогов ФН",
                                     "Чеков всего: 2",
                                     "ПРИХОД: ЧЕКОВ 2 =200.00",
                                     "Непереданных ФД: 3",
                                     "Первый непереданный ФД: 01.06.26 12:00",
                                     "Непереданных уведомлений: 0",
                                     "ИНН: 7700000000",
                                     "РН ККТ: 0000000001045587",
                                     "ФФД: 1.2",
                                     "ФН: 9999078900012345",
                                     "01.06.26 12:20",
                                     SignLine(driver)}));
}

// The next shift's closing counts its own receipts alone, and the storage's counters carry on from
// the last closing's: its sale, then this shift's return and correction.
void TestStorageReport::storageCountersOutliveTheShift()
{
    TTarvin driver;
    Ok(driver.FNOpenSession());
    Sell(driver);
    Ok(driver.FNCloseSession());
    Ok(driver.FNOpenSession());
    // The receipt made with CheckType 2 is counted under «ВОЗВРАТ ПРИХОДА», as the expected
    // counters below show.
    driver.CheckType = 2;
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Tax1 = 1;
    driver.StringForPrinting = QStringLiteral("Товар");
    Ok(driver.FNOperation());
    driver.Summ1 = Currency::FromInt(100);
    Ok(driver.FNCloseCheckEx());
    // A correction of 50 in cash, counted under the correction counters rather than with the
    // receipts.
    Ok(driver.FNBeginCorrectionReceipt());
    driver.CheckType = 1;
    driver.Summ1 = Currency::FromInt(50);
    Ok(driver.FNBuildCorrectionReceipt());
    // The tape is cleared after the correction, so only the second closing's paper is compared.
    Register().Tape().Clear();
    Ok(driver.FNCloseSession());

    const QStringList text = LastDocumentText(driver);
    const QStringList storage = text.mid(text.indexOf("(1157) СЧЕТЧИКИ ИТОГОВ ФН:"));
    // The storage counts three documents: the first shift's sale and this shift's return and
    // correction. Its income counters still hold the first shift's 100 and its 16.67 of VAT.
    QCOMPARE(storage.mid(0, 17), QStringList({"(1157) СЧЕТЧИКИ ИТОГОВ ФН:",
                                              "  (1134) КОЛИЧЕСТВО ЧЕКОВ (БСО) И ЧЕКОВ КОРРЕКЦИИ (БСО КОРРЕКЦИИ) СО ВСЕМИ ПРИЗНАКАМИ РАСЧЕТОВ: 3",
                                              "  (1129) СЧЕТЧИКИ ОПЕРАЦИЙ «ПРИХОД»:",
                                              "    (1135) КОЛИЧЕСТВО ЧЕКОВ (БСО) ПО ПРИЗНАКУ РАСЧЕТОВ: 1",
                                              "    (1136) ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) НАЛИЧНЫМИ: 100.00",
                                              "    (1138) ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) БЕЗНАЛИЧНЫМИ: 0.00",
                                              "    (1218) ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) ПРЕДОПЛАТАМИ (АВАНСАМИ): 0.00",
                                              "    (1219) ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) ПОСТОПЛАТАМИ (КРЕДИТАМИ): 0.00",
                                              "    (1220) ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) ВСТРЕЧНЫМИ ПРЕДОСТАВЛЕНИЯМИ: 0.00",
                                              "    (1139) СУММА НДС ПО СТАВКЕ 20%: 16.67",
                                              "    (1140) СУММА НДС ПО СТАВКЕ 10%: 0.00",
                                              "    (1141) СУММА НДС ПО РАСЧ. СТАВКЕ 20/120: 0.00",
                                              "    (1142) СУММА НДС ПО РАСЧ. СТАВКЕ 10/110: 0.00",
                                              "    (1143) СУММА РАСЧЕТОВ С НДС ПО СТАВКЕ 0%: 0.00",
                                              "    (1183) СУММА РАСЧЕТОВ БЕЗ НДС: 0.00",
                                              "    (1201) ОБЩАЯ ИТОГОВАЯ СУММА В ЧЕКАХ (БСО): 100.00",
                                              "  (1130) СЧЕТЧИКИ ОПЕРАЦИЙ «ВОЗВРАТ ПРИХОДА»:"}));
    // The two lines right after the return counters' header hold the return's single receipt of
    // 100.
    QCOMPARE(storage.mid(17, 2), QStringList({"    (1135) КОЛИЧЕСТВО ЧЕКОВ (БСО) ПО ПРИЗНАКУ РАСЧЕТОВ: 1",
                                              "    (1136) ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) НАЛИЧНЫМИ: 100.00"}));
    // The correction counters are found by their header because their position depends on how many
    // counters come before them.
    const QStringList corrections = storage.mid(storage.indexOf("  (1133) СЧЕТЧИКИ ОПЕРАЦИЙ ПО ЧЕКАМ КОРРЕКЦИИ (БСО КОРРЕКЦИИ):"));
    QCOMPARE(corrections.mid(0, 5), QStringList({"  (1133) СЧЕТЧИКИ ОПЕРАЦИЙ ПО ЧЕКАМ КОРРЕКЦИИ (БСО КОРРЕКЦИИ):",
                                                 "    (1144) КОЛИЧЕСТВО ЧЕКОВ КОРРЕКЦИИ (БСО КОРРЕКЦИИ): 1",
                                                 "    (1145) СЧЕТЧИКИ КОРРЕКЦИЙ «ПРИХОД»:",
                                                 "      (1135) КОЛИЧЕСТВО ЧЕКОВ (БСО) ПО ПРИЗНАКУ РАСЧЕТОВ: 1",
                                                 "      (1136) ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) НАЛИЧНЫМИ: 50.00"}));
    // The shift counts only its return and correction, so its income count is 0.
    QCOMPARE(Structure(text, "(1194) СЧЕТЧИКИ ИТОГОВ СМЕНЫ:", 4),
             QStringList({"(1194) СЧЕТЧИКИ ИТОГОВ СМЕНЫ:",
                          "  (1134) КОЛИЧЕСТВО ЧЕКОВ (БСО) И ЧЕКОВ КОРРЕКЦИИ (БСО КОРРЕКЦИИ) СО ВСЕМИ ПРИЗНАКАМИ РАСЧЕТОВ: 2",
                          "  (1129) СЧЕТЧИКИ ОПЕРАЦИЙ «ПРИХОД»:",
                          "    (1135) КОЛИЧЕСТВО ЧЕКОВ (БСО) ПО ПРИЗНАКУ РАСЧЕТОВ: 0"}));

    const QStringList printed = Printed();
    // On paper, a counter's line appears only where it has receipts. The shift shows no ПРИХОД
    // line, and the storage shows both its income and its return.
    QCOMPARE(printed.mid(printed.indexOf("Счетчики итогов смены"), 11),
             QStringList({"Счетчики итогов смены", "Чеков всего: 2", "ВОЗВРАТ ПРИХОДА: ЧЕКОВ 1 =100.00",
                          "Чеков коррекции: 1", "КОРРЕКЦИЯ ПРИХОД: ЧЕКОВ 1 =50.00", "Счетчики итогов ФН", "Чеков всего: 3",
                          "ПРИХОД: ЧЕКОВ 1 =100.00", "ВОЗВРАТ ПРИХОДА: ЧЕКОВ 1 =100.00", "Чеков коррекции: 1",
                          "КОРРЕКЦИЯ ПРИХОД: ЧЕКОВ 1 =50.00"}));
}

void TestStorageReport::storageWarningsFollowTheirConditions_data()
{
    QTest::addColumn<int>("termDays");    // from the shift's closing to the storage's term's end
    QTest::addColumn<int>("silentDays");  // the shift open that long, its opening waiting for the operator
    QTest::addColumn<int>("workMode");
    QTest::addColumn<QStringList>("flags");    // 1050, 1051, 1052, 1053 as the text gives them
    QTest::addColumn<QStringList>("printed");  // what the paper says of them
    // The rows below build their expected flags from these lines, changing only the flag the row
    // raises.
    const QStringList none{"(1050) ПРИЗНАК ИСЧЕРПАНИЯ РЕСУРСА ФН: 0", "(1051) ПРИЗНАК НЕОБХОДИМОСТИ СРОЧНОЙ ЗАМЕНЫ ФН: 0",
                           "(1052) ПРИЗНАК ЗАПОЛНЕНИЯ ПАМЯТИ ФН: 0",
                           "(1053) ПРИЗНАК ПРЕВЫШЕНИЯ ВРЕМЕНИ ОЖИДАНИЯ ОТВЕТА ОФД: 0"};
    // Thirty days on each side is one day short of both thresholds the other rows cross, so
    // nothing is raised.
    QTest::newRow("nothing to warn of") << 30 << 30 << 0 << none << QStringList();
    QTest::newRow("term ends within a month")
        << 29 << 0 << 0
        << QStringList({"(1050) ПРИЗНАК ИСЧЕРПАНИЯ РЕСУРСА ФН: 1", none[1], none[2], none[3]})
        << QStringList({"Исчерпание ресурса ФН"});
    // Two days left raises the urgent replacement flag on top of the term flag, so both lines
    // print in that order.
    QTest::newRow("term ends within three days")
        << 2 << 0 << 0
        << QStringList({"(1050) ПРИЗНАК ИСЧЕРПАНИЯ РЕСУРСА ФН: 1", "(1051) ПРИЗНАК НЕОБХОДИМОСТИ СРОЧНОЙ ЗАМЕНЫ ФН: 1",
                        none[2], none[3]})
        << QStringList({"Исчерпание ресурса ФН", "Срочная замена ФН"});
    // A shift open for 31 days leaves its opening unsent for that long. That raises 1053 alone,
    // since the term is a year away.
    QTest::newRow("operator silent past a month")
        << 365 << 31 << 0
        << QStringList({none[0], none[1], none[2], "(1053) ПРИЗНАК ПРЕВЫШЕНИЯ ВРЕМЕНИ ОЖИДАНИЯ ОТВЕТА ОФД: 1"})
        << QStringList({"Превышено время ожидания ответа ОФД"});
    // The same 31 silent days in work mode 2, the mode the settlement rows show as autonomous,
    // raise nothing.
    QTest::newRow("autonomous register expects no answer") << 365 << 31 << 2 << none << QStringList();
}

// Each of the storage's warnings is in the shift's closing, 1 when its condition holds and 0 when not,
// and printed only when raised.
void TestStorageReport::storageWarningsFollowTheirConditions()
{
    QFETCH(int, termDays);
    QFETCH(int, silentDays);
    QFETCH(int, workMode);
    QFETCH(QStringList, flags);
    QFETCH(QStringList, printed);
    // The work mode is set before the opening, so both documents are made in it.
    Register().State().WorkMode = workMode;
    TTarvin driver;
    Ok(driver.FNOpenSession());
    Moment = Moment.addDays(silentDays);
    // The term is measured from the closing's date, after Moment has moved, so termDays is the
    // distance the closing sees.
    Register().State().FNExpiry = Moment.date().addDays(termDays);
    Register().Tape().Clear();
    Ok(driver.FNCloseSession());

    const QStringList text = LastDocumentText(driver);
    // The lists are joined into single strings so that a failure shows the four lines side by
    // side.
    QCOMPARE(Structure(text, "(1050) ПРИЗНАК ИСЧЕРПАНИЯ РЕСУРСА ФН: ", 4).join(u'\n'), flags.join(u'\n'));
    const QStringList tape = Printed();
    // Warnings print right after the notifications line. If that line is missing, indexOf gives -1
    // and the comparison starts at the tape's top, where it fails.
    const qsizetype after = tape.indexOf("Непереданных уведомлений: 0") + 1;
    // One more line than the row expects is taken, and it must be the INN. For example, "term ends
    // within three days" expects its two warnings followed by "ИНН: 7700000000", so an extra or
    // missing warning moves the INN and fails.
    QCOMPARE(tape.mid(after, printed.size() + 1), printed + QStringList{"ИНН: 7700000000"});
}

void TestStorageReport::reportsPrintTheirDocument_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<TCall>("make");
    QTest::addColumn<QStringList>("lines");  // before the document's number and sign
    const QStringList registration{"ИНН: 7700000000", "РН ККТ: 0000000001045587"};
    const QStringList storage{"ФН: 9999078900012345", "01.06.26 12:00"};
    // The storage's closing time is 12:00 because these tests never move Moment.
    QTest::newRow("shift opening") << "fs-net" << TCall(OpenShift)
                                   << QStringList({"ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ", "Смена: 1"}) + registration
                                          + QStringList{"ФФД: 1.2"} + storage;
    // The settlement report prints the unsent counts before the storage's counters. The storage
    // has no receipts yet, so it prints "Чеков всего: 0".
    QTest::newRow("settlement report")
        << "fs-net" << TCall(SettlementReport)
        << QStringList({"ОТЧЕТ О ТЕКУЩЕМ СОСТОЯНИИ РАСЧЕТОВ"}) + NothingSent
               + QStringList{"Счетчики итогов ФН", "Чеков всего: 0"} + registration + storage;
    // The storage's closing names the operator of the password that closed it.
    QTest::newRow("storage closing") << "fs-net" << TCall(CloseStorage)
                                     << QStringList({"ОТЧЕТ О ЗАКРЫТИИ ФН", "Кассир: Системный администратор",
                                                     "Счетчики итогов ФН", "Чеков всего: 0"})
                                            + registration + storage;
    // Format 1.05 has no totals counters and no notifications.
    QTest::newRow("1.05 shift opening") << "fs-old" << TCall(OpenShift)
                                        << QStringList({"ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ", "Смена: 1"}) + registration
                                               + QStringList{"ФФД: 1.05"} + storage;
    // For 1.05 only the unsent documents are printed, with no notifications line and no counters.
    QTest::newRow("1.05 settlement report")
        << "fs-old" << TCall(SettlementReport)
        << QStringList({"ОТЧЕТ О ТЕКУЩЕМ СОСТОЯНИИ РАСЧЕТОВ", "Непереданных ФД: 0"}) + registration + storage;
    QTest::newRow("1.05 storage closing") << "fs-old" << TCall(CloseStorage)
                                          << QStringList({"ОТЧЕТ О ЗАКРЫТИИ ФН", "Кассир: Системный администратор"})
                                                 + registration + storage;
}

// The reports print what their printed form holds from the values the register has, and end with
// the storage's number, their date and time, their number and fiscal sign.
void TestStorageReport::reportsPrintTheirDocument()
{
    QFETCH(QString, model);
    QFETCH(TCall, make);
    QFETCH(QStringList, lines);
    // The emulator is reset with the row's model profile, which discards the register init made,
    // so the same setup is repeated. The tape is not cleared because the reset leaves it holding
    // only what the report prints.
    Emulator().Reset(ModelProfile(model));
    RegisterEmulatedTarvin();
    MakeRegisterFiscal(Register());
    Register().State().OperatorLinkCut = true;
    TTarvin driver;
    Ok(make(driver));
    // The whole tape is compared, so any extra or missing line fails the row.
    QCOMPARE(Printed(), lines + QStringList{SignLine(driver)});
}

void TestStorageReport::settlementReportCountsWhatWaits_data()
{
    QTest::addColumn<int>("workMode");
    QTest::addColumn<bool>("shift");  // a shift's opening made before it, at 12:00
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<int>("count");  // DocumentCount as the command answers
    QTest::addColumn<QDateTime>("first");  // Date and Time as it answers: none when nothing waits
    // When nothing waits, the command's date and time are expected to be empty, which the invalid
    // QDateTime stands for.
    QTest::newRow("nothing waits") << 0 << false
                                   << QStringList({"(1002) ПРИЗНАК АВТОНОМНОГО РЕЖИМА: 0", "(1097) КОЛИЧЕСТВО НЕПЕРЕДАННЫХ ФД: 0",
                                                   "(2104) КОЛИЧЕСТВО НЕПЕРЕДАННЫХ УВЕДОМЛЕНИЙ: 0"})
                                   << NothingSent << 0 << QDateTime();
    // The opening is the one document waiting, so its 12:00 is the first unsent time even though
    // the report is made at 13:00.
    QTest::newRow("a shift's opening waits")
        << 0 << true
        << QStringList({"(1002) ПРИЗНАК АВТОНОМНОГО РЕЖИМА: 0", "(1097) КОЛИЧЕСТВО НЕПЕРЕДАННЫХ ФД: 1",
                        "(1098) ДАТА ПЕРВОГО ИЗ НЕПЕРЕДАННЫХ ФД: 01.06.2026 12:00",
                        "(2104) КОЛИЧЕСТВО НЕПЕРЕДАННЫХ УВЕДОМЛЕНИЙ: 0"})
        << QStringList({"Непереданных ФД: 1", "Первый непереданный ФД: 01.06.26 12:00", "Непереданных уведомлений: 0"})
        << 1 << QDateTime(QDate(2026, 6, 1), QTime(12, 0));
    QTest::newRow("autonomous") << 2 << false
                                << QStringList({"(1002) ПРИЗНАК АВТОНОМНОГО РЕЖИМА: 1", "(1097) КОЛИЧЕСТВО НЕПЕРЕДАННЫХ ФД: 0",
                                                "(2104) КОЛИЧЕСТВО НЕПЕРЕДАННЫХ УВЕДОМЛЕНИЙ: 0"})
                                << QStringList({"Автономный режим"}) + NothingSent << 0 << QDateTime();
}

// The report on the state of settlements counts the documents waiting before it and says since when,
// in its tags, on its paper and in what the command answers.
void TestStorageReport::settlementReportCountsWhatWaits()
{
    QFETCH(int, workMode);
    QFETCH(bool, shift);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, printed);
    QFETCH(int, count);
    QFETCH(QDateTime, first);
    Register().State().WorkMode = workMode;
    TTarvin driver;
    if (shift)
        Ok(driver.FNOpenSession());
    // The hour between the opening and the report keeps the report's own time apart from the first
    // unsent time it must give.
    Moment = Moment.addSecs(3600);
    Register().Tape().Clear();
    Ok(driver.FNBuildCalculationStateReport());
    // DocumentCount, Date and Time are read from the driver after the report's command, so they
    // are what the command answered.
    QCOMPARE(driver.DocumentCount(), count);
    QCOMPARE(driver.Date(), first.isValid() ? TDateTime::FromDate(first.date()) : TDateTime{});
    QCOMPARE(driver.Time(), first.isValid() ? TDateTime::FromTime(first.time()) : TDateTime{});

    const QStringList text = LastDocumentText(driver);
    // The title is skipped. Tag 1098 is present only when something waits, as the rows' lists
    // show.
    QCOMPARE(TopLines(text).mid(1, tags.size()), tags);
    // The paper is also compared from its second line. In autonomous mode "Автономный режим" comes
    // before the unsent counts.
    QCOMPARE(Printed().mid(1, printed.size()), printed);
}

// The user, the address and the place of settlement the storage's table holds are in a shift's
// opening and on its paper, and no cashier where the table holds none; a register whose table holds
// none of them names none (the other tests).
void TestStorageReport::userAndPlaceComeFromTheRegistersTables()
{
    TTarvin driver;
    qint32 table = 0;
    // The storage's table number comes from the register profile's parameter 72. In row 1 of that
    // table, fields 7, 9 and 14 hold the user's name, the address and the place, as the expected
    // tags show.
    Register().Profile().Params.value(72).ToInteger(table);
    Ok(WriteTableValue(driver, table, 1, 7, OleVariant(QStringLiteral("ООО \"Ромашка\""))));
    Ok(WriteTableValue(driver, table, 1, 9, OleVariant(QStringLiteral("Москва, ул. Тверская, 1"))));
    Ok(WriteTableValue(driver, table, 1, 14, OleVariant(QStringLiteral("Касса 2"))));
    Ok(driver.FNOpenSession());

    // The title is skipped. INN 1018 comes straight after the place, so no cashier tag 1021
    // appears between them.
    QCOMPARE(TopLines(LastDocumentText(driver)).mid(1, 4),
             QStringList({"(1048) НАИМЕНОВАНИЕ ПОЛЬЗОВАТЕЛЯ: ООО \"Ромашка\"", "(1009) АДРЕС РАСЧЕТОВ: Москва, ул. Тверская, 1",
                          "(1187) МЕСТО РАСЧЕТОВ: Касса 2", "(1018) ИНН ПОЛЬЗОВАТЕЛЯ: 7700000000"}));
    // The paper prints the user's name on its own line, without a label, and labels the address
    // and the place.
    QCOMPARE(Printed().mid(0, 5), QStringList({"ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ", "Смена: 1", "ООО \"Ромашка\"",
                                               "Адрес расчетов: Москва, ул. Тверская, 1", "Место расчетов: Касса 2"}));
}

void TestStorageReport::cashierIsTheOneSentOrNoneInAnAutomat_data()
{
    QTest::addColumn<int>("workMode");
    QTest::addColumn<QString>("sent");  // the cashier sent with the report's beginning
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("printed");
    // Work mode 0 with a cashier sent as tag 1021 expects exactly one cashier line, both in the
    // tags and on paper.
    QTest::newRow("sent") << 0 << QStringLiteral("Петров И.И.") << QStringList({"(1021) КАССИР: Петров И.И."})
                          << QStringList({"Кассир: Петров И.И."});
    // Work mode 4 sends no cashier and expects no cashier line anywhere.
    QTest::newRow("automat") << 4 << QString() << QStringList() << QStringList();
}

// A shift's opening names the cashier sent to it, once, in place of the register's own; an automat's
// names none.
void TestStorageReport::cashierIsTheOneSentOrNoneInAnAutomat()
{
    QFETCH(int, workMode);
    QFETCH(QString, sent);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, printed);
    Register().State().WorkMode = workMode;
    TTarvin driver;
    // The report is begun before the tag is sent, so the cashier arrives between the beginning and
    // the opening's command.
    Ok(driver.FNBeginOpenSession());
    if (!sent.isEmpty()) {
        driver.TagNumber = 1021;
        driver.TagType = 7;
        driver.TagValueStr = sent;
        Ok(driver.FNSendTag());
    }
    Ok(driver.FNOpenSession());

    // Every 1021 line is collected, not just the first, so a cashier named twice fails the
    // comparison.
    QStringList cashiers;
    for (const QString &line : LastDocumentText(driver))
        if (line.startsWith(QStringLiteral("(1021)")))
            cashiers << line;
    QCOMPARE(cashiers, tags);
    // Paper lines are filtered by their "Кассир" label, which also catches the register's own
    // cashier if it were printed.
    QStringList paper;
    for (const QString &line : Printed())
        if (line.startsWith(QStringLiteral("Кассир")))
            paper << line;
    QCOMPARE(paper, printed);
}

void TestStorageReport::storageClosingNamesTheOperatorOfItsPassword_data()
{
    QTest::addColumn<int>("password");
    QTest::addColumn<QString>("cashier");
    // The wizard's closing page writes the cashier it asks for into the administrator's row.
    QTest::newRow("the administrator, as the wizard closes") << 30 << "Петров П.П. кассир";
    QTest::newRow("a cashier's password") << 3 << "Кассир 3";
}

// The storage's closing names the operator whose password closed it, from the passwords table (2, field
// 2 of the operator's row), not the cashier the storage's table kept from the registration.
void TestStorageReport::storageClosingNamesTheOperatorOfItsPassword()
{
    QFETCH(int, password);
    QFETCH(QString, cashier);
    TTarvin driver;
    qint32 table = 0;
    // The storage table's cashier, field 8, is set to a name the report must not show, so a report
    // taking its cashier from there fails.
    Register().Profile().Params.value(72).ToInteger(table);
    Ok(WriteTableValue(driver, table, 1, 8, OleVariant(QStringLiteral("Иванов И.И."))));
    // Row 30, field 2 of table 2 is the administrator's name. With password 30 the expected
    // cashier is this name. For password 3 the test writes nothing, so "Кассир 3" comes from the
    // table as the reset left it.
    Ok(WriteTableValue(driver, 2, 30, 2, OleVariant(QStringLiteral("Петров П.П. кассир"))));
    // The password is set before the closing, so the storage's closing is made under it.
    driver.Password = password;
    Ok(driver.FNCloseFiscalMode());

    QStringList cashiers;
    for (const QString &line : LastDocumentText(driver))
        if (line.startsWith(QStringLiteral("(1021)")))
            cashiers << line;
    // Exactly one 1021 line, naming the operator of the password.
    QCOMPARE(cashiers, QStringList{"(1021) КАССИР: " + cashier});
    // On paper the cashier comes directly after the title.
    QCOMPARE(Printed().mid(0, 2), QStringList({"ОТЧЕТ О ЗАКРЫТИИ ФН", "Кассир: " + cashier}));
}

REGISTER_TEST(TestStorageReport)

#include "tst_StorageReport.moc"
