/*
 * Runs the emulated fiscal register's correction-receipt commands through a TTarvin control.
 * FNBeginCorrectionReceipt opens the correction, FNSendTag may add basis tags, and
 * FNBuildCorrectionReceipt2 or the older FNBuildCorrectionReceipt closes it from the control's
 * sums. The tests check the archived tags, the printed receipt and the counters read back
 * afterwards. They also check that a build with bad sums is refused with 51 and a build with none
 * begun is refused with 88. init pins the clock and makes the default register fiscal, and
 * SetFullBuild supplies one consistent set of sums that the refusal rows spoil one field at a
 * time.
 */
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// The tags of the document closed last, as the tests write them.
QStringList LastTags()
{
    QStringList tags;
    // Each tag reads number:type=value, with sums in kopecks, as in "1020:3=\"15000\"" for 150.00.
    for (const TFiscalTag &tag : Emulator().DefaultRegister()->LastDocument().Tags())
        tags << tag.Text();
    return tags;
}

// A full build of 150.00 by order of the tax service: 100.00 in cash and 50.00 cashless, VAT 20% of
// 25.00, as the correction page sends it.
void SetFullBuild(TTarvin &driver)
{
    // Summ1 is the total, and Summ2 (cash) and Summ3 (cashless) must add up to it: 100 + 50 = 150.
    // Summ4 is a further payment kept at zero, and Summ7 goes out as tag 1102, the VAT at 20%.
    driver.Summ1 = Currency::FromInt(150);
    driver.Summ2 = Currency::FromInt(100);
    driver.Summ3 = Currency::FromInt(50);
    driver.Summ4 = Currency();
    driver.Summ7 = Currency::FromInt(25);
    driver.Summ17 = Currency::FromInt(5);  // not sent: the sums at 5% and 7% are off
    driver.AddTaxesEnabled = false;
    // These go out as tags 1173, 1054 and 1055 with the values 1, 3 and 1.
    driver.CorrectionType = 1;
    driver.CalculationSign = 3;
    driver.TaxType = 1;
}

} // namespace

using TBuild = TCall;

// The correction receipt of format 1.05: begun in the storage, its basis sent as tags, built whole
// from its sums.
class TestCorrectionReceipt : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fullBuildIsPrintedArchivedAndCounted();
    void textNamesEveryTagTheBuildAdds();
    void olderBuildTakesItsSumInCash();
    void refusedBuildLeavesTheCorrectionBegun_data();
    void refusedBuildLeavesTheCorrectionBegun();
    void buildWithNoneBegunIsRefused_data();
    void buildWithNoneBegunIsRefused();
};

void TestCorrectionReceipt::init()
{
    // Fixes the clock to one moment so the printed date, the time and the QR string compare
    // exactly.
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
    Emulator().Reset();
    RegisterEmulatedTarvin();
    // Makes the default register fiscal, so that the build has a registered taxation system and a
    // storage to archive into.
    MakeRegisterFiscal(*Emulator().DefaultRegister());
}

void TestCorrectionReceipt::cleanup()
{
    // Clears the function installed in init so that later tests are not pinned to it.
    SetNowFunction({});
}

// The shift closed, the correction opens it as a receipt does.
void TestCorrectionReceipt::fullBuildIsPrintedArchivedAndCounted()
{
    TTarvin driver;
    Ok(driver.FNBeginCorrectionReceipt());
    Ok(driver.FNGetStatus());
    // A begun correction shows as document type 0x14 in the storage status; a second begin while
    // it is open answers 88.
    QCOMPARE(driver.FNCurrentDocument(), 0x14);
    QCOMPARE(driver.FNBeginCorrectionReceipt(), 88);
    // Clearing the tape here leaves only the correction receipt for the Tape() comparison below.
    Emulator().DefaultRegister()->Tape().Clear();
    // Tag 1179 of type 7 is sent before the build and ends up inside the 1174 basis structure.
    driver.TagNumber = 1179;
    driver.TagType = 7;
    driver.TagValueStr = QStringLiteral("21");
    Ok(driver.FNSendTag());
    SetFullBuild(driver);
    Ok(driver.FNBuildCorrectionReceipt2());

    // Receipt 1 is document 2: one document precedes this first receipt in the storage.
    QCOMPARE(driver.ReceiptNumber(), 1);
    QCOMPARE(driver.DocumentNumber(), 2);
    const TArchivedDocument &archived = Emulator().DefaultRegister()->State().Archive.last();
    QCOMPARE(archived.Type, 31);
    // The control's fiscal sign matches the archived one, which the tape prints in the ФД/ФП line
    // and in the QR code.
    QCOMPARE(quint32(driver.FiscalSign()), archived.FiscalSign);
    // The order's number sent alone goes into the correction's basis.
    QCOMPARE(LastTags(), QStringList({"1174:8{1179:7=\"21\"}", "1173:0=1", "1054:0=3", "1055:0=1", "1020:3=\"15000\"",
                                      "1031:3=\"10000\"", "1081:3=\"5000\"", "1215:3=\"0\"", "1216:3=\"0\"", "1217:3=\"0\"",
                                      "1102:3=\"2500\"", "1103:3=\"0\"", "1104:3=\"0\"", "1105:3=\"0\"", "1106:3=\"0\"", "1107:3=\"0\"",
                                      "1018:7=\"7700000000\"", "1037:7=\"0000000001045587\"",
                                      "1060:7=\"www.nalog.gov.ru\"", "1042:2=1", "1038:2=1"}));
    // The QR string carries the total 150.00, document number 2, the fiscal sign and n=3, the
    // calculation sign sent as 1054.
    QCOMPARE(Tape(), QStringList({"КАССОВЫЙ ЧЕК КОРРЕКЦИИ", "РАСХОД", "ОСНОВАНИЕ ДЛЯ КОРРЕКЦИИ:",
                                  "  НОМЕР ДОКУМЕНТА ОСНОВАНИЯ ДЛЯ КОРРЕКЦИИ: 21", "ПО ПРЕДПИСАНИЮ",
                                  "ИТОГ =150.00", "НАЛИЧНЫМИ =100.00", "БЕЗНАЛИЧНЫМИ =50.00", "СУММА НДС 20% =25.00",
                                  "СНО: ОСН", "ИНН: 7700000000", "РН ККТ: 0000000001045587", "ФН: 9999078900012345",
                                  "СМЕНА: 1", "ЧЕК: 1", "ДАТА, ВРЕМЯ: 01.06.2026 12:00", "САЙТ ФНС: www.nalog.gov.ru",
                                  QStringLiteral("ФД:2 ФП:%1").arg(archived.FiscalSign),
                                  QStringLiteral("[QR-код: t=20260601T1200&s=150.00&fn=9999078900012345&i=2&fp=%1&n=3]")
                                      .arg(archived.FiscalSign),
                                  QString(32, u'~')}));
    Ok(driver.FNGetStatus());
    // A successful build leaves no document open, so the status is back to 0.
    QCOMPARE(driver.FNCurrentDocument(), 0);
    Ok(driver.FNGetNonClearableSumm());
    // Summ3 now holds the non-clearable sum read back, which is the 150.00 of this correction.
    QCOMPARE(driver.Summ3(), Currency::FromInt(150));

    Ok(driver.FNBeginCorrectionReceipt());
    SetFullBuild(driver);  // the sums read back replaced them
    Ok(driver.FNBuildCorrectionReceipt2());
    // A second correction in the same shift takes receipt number 2.
    QCOMPARE(driver.ReceiptNumber(), 2);
}

void TestCorrectionReceipt::olderBuildTakesItsSumInCash()
{
    TTarvin driver;
    Ok(driver.FNBeginCorrectionReceipt());
    driver.Summ1 = Currency::FromInt(100);
    driver.Summ2 = Currency::FromInt(7);  // not read
    driver.CheckType = 1;
    // The older build reads Summ1 and CheckType. The tags show correction type 0 and calculation
    // sign 1, the whole 100.00 as cash in 1031 and nothing cashless in 1081.
    Ok(driver.FNBuildCorrectionReceipt());
    QCOMPARE(LastTags().mid(0, 6), QStringList({"1173:0=0", "1054:0=1", "1055:0=1", "1020:3=\"10000\"", "1031:3=\"10000\"",
                                                "1081:3=\"0\""}));
    // The cash register 241 then shows the 100.00 counted into the drawer.
    driver.RegisterNumber = 241;  // the cash in the drawer
    Ok(driver.GetCashReg());
    QCOMPARE(driver.ContentsOfCashRegister(), Currency::FromInt(100));
}

void TestCorrectionReceipt::refusedBuildLeavesTheCorrectionBegun_data()
{
    QTest::addColumn<TChange>("change");
    // A cashless 49 with the cash 100 pays 149 of the 150.
    QTest::newRow("payments short of the total") << TChange([](TTarvin &d) { d.Summ3 = Currency::FromInt(49); });
    // Any amount in Summ4 lifts the payments to 151.
    QTest::newRow("payments past the total") << TChange([](TTarvin &d) { d.Summ4 = Currency::FromInt(1); });
    QTest::newRow("a return") << TChange([](TTarvin &d) { d.CalculationSign = 2; });
    QTest::newRow("an unknown correction type") << TChange([](TTarvin &d) { d.CorrectionType = 2; });
    // 2 is not the taxation system the register was made fiscal with, so the build is refused.
    QTest::newRow("a taxation system not registered") << TChange([](TTarvin &d) { d.TaxType = 2; });
}

// Refused with 51, nothing archived, and the correction still open for a mended build.
void TestCorrectionReceipt::refusedBuildLeavesTheCorrectionBegun()
{
    QFETCH(TChange, change);
    TTarvin driver;
    Ok(driver.FNBeginCorrectionReceipt());
    SetFullBuild(driver);
    // The row's change spoils one field of the full build. The archive size is compared around the
    // refused build, and then the same open correction is rebuilt with the full sums and must
    // succeed without a new begin.
    change(driver);
    const qsizetype documents = Emulator().DefaultRegister()->State().Archive.size();
    QCOMPARE(driver.FNBuildCorrectionReceipt2(), 51);
    QCOMPARE(Emulator().DefaultRegister()->State().Archive.size(), documents);
    SetFullBuild(driver);
    Ok(driver.FNBuildCorrectionReceipt2());
}

void TestCorrectionReceipt::buildWithNoneBegunIsRefused_data()
{
    QTest::addColumn<TBuild>("build");
    QTest::addColumn<bool>("receiptOpen");
    // Each TBuild runs one build command on the control and returns its result code.
    const TBuild full = [](TTarvin &driver) { return driver.FNBuildCorrectionReceipt2(); };
    const TBuild older = [](TTarvin &driver) { return driver.FNBuildCorrectionReceipt(); };
    QTest::newRow("full") << full << false;
    QTest::newRow("older") << older << false;
    // A check correction opened with FNOpenCheckCorrection is not a begun correction receipt, so
    // the full build is still refused with 88.
    QTest::newRow("a correction opened for items") << full << true;
}

void TestCorrectionReceipt::buildWithNoneBegunIsRefused()
{
    QFETCH(TBuild, build);
    QFETCH(bool, receiptOpen);
    TTarvin driver;
    if (receiptOpen) {
        driver.CheckType = 0;
        Ok(driver.FNOpenCheckCorrection());
    }
    SetFullBuild(driver);
    // CheckType 1 is set for the build in each row, as in olderBuildTakesItsSumInCash.
    driver.CheckType = 1;
    QCOMPARE(build(driver), 88);
}

// The tags the build adds itself (the type, the sums, the tax totals 1102 to 1107) read on the storage's
// text by their names, sums in roubles.
void TestCorrectionReceipt::textNamesEveryTagTheBuildAdds()
{
    TTarvin driver;
    Ok(driver.FNBeginCorrectionReceipt());
    SetFullBuild(driver);
    Ok(driver.FNBuildCorrectionReceipt2());
    // Reads the archived document back as text, with each tag's number shown in brackets.
    driver.RequestDocumentType = 0;
    driver.ShowTagNumber = true;
    Ok(driver.FNGetDocumentAsString());
    const QStringList text = driver.StringForPrinting().split(u'\n');
    // Takes the six lines starting from 1102: the tax totals in roubles with two decimals, so 2500
    // kopecks reads 25.00.
    QCOMPARE(text.mid(text.indexOf(QStringLiteral("(1102) СУММА НДС ЧЕКА ПО СТАВКЕ 20%: 25.00")), 6),
             QStringList({"(1102) СУММА НДС ЧЕКА ПО СТАВКЕ 20%: 25.00", "(1103) СУММА НДС ЧЕКА ПО СТАВКЕ 10%: 0.00",
                          "(1104) СУММА РАСЧЕТА ПО ЧЕКУ С НДС ПО СТАВКЕ 0%: 0.00",
                          "(1105) СУММА РАСЧЕТА ПО ЧЕКУ БЕЗ НДС: 0.00",
                          "(1106) СУММА НДС ЧЕКА ПО РАСЧ. СТАВКЕ 20/120: 0.00",
                          "(1107) СУММА НДС ЧЕКА ПО РАСЧ. СТАВКЕ 10/110: 0.00"}));
    // No line may contain "ТЕГ"; on failure the whole text is printed to show which one did.
    QVERIFY2(!text.join(u'\n').contains(QLatin1String("ТЕГ")), qPrintable(text.join(u'\n')));
}

REGISTER_TEST(TestCorrectionReceipt)

#include "tst_CorrectionReceipt.moc"
