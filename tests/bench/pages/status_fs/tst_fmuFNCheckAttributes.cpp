/*
 * Drives the receipt attributes page of the status pages through a page harness against the
 * emulated register, comparing the driver script each button records with a record built here. Str
 * and Byte produce the lines for one string or byte tag, and Structure wraps such lines in the
 * begin and send calls of a structured tag. TAttributesPage prepares a fiscal register and by
 * default opens a receipt with one item before a test types into fields and presses a button.
 * Other tests check the scroll box's wheel step and the width of the document type list. One test
 * closes a receipt and finds the sent tags among the archived blocks that ArchivedTlv reads back.
 */
#include "Emulator.h"
#include "ApplicationFont.h"
#include "EmulatorFixtures.h"
#include "EmulatorScript.h"
#include "ModelProfile.h"
#include "MorvexLib_TLB.h"
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QComboBox>
#include <QAbstractItemView>
#include <QScrollArea>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimeEdit>
#include <QWheelEvent>

namespace {

// The attributes page on a registered register of the profile, a receipt open with one item when
// `open` says so.
struct TAttributesPage : TPageHarness
{
    // An empty profile keeps the emulator's current model; a named one resets the emulator to it
    // before the default register is made fiscal.
    explicit TAttributesPage(const QString &profile = QString(), bool open = true)
        : TPageHarness(StatusFsPageGroups(), QStringLiteral("Атрибуты чека"))
    {
        if (!profile.isEmpty())
            Emulator().Reset(ModelProfile(profile));
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        // With open false no receipt is open, which the refusal tests and the layout tests use.
        if (!open)
            return;
        // QCOMPARE in a constructor records a test failure and returns early when the receipt does
        // not open with result 0.
        QCOMPARE(OpenReceiptWithItem(), 0);
    }

    // The object name must match a button that is a child of the page.
    void Tick(const char *name, bool ticked) const
    {
        Page()->findChild<QAbstractButton *>(QLatin1String(name))->setChecked(ticked);
    }
    void SetDate(const char *name, QDate date) const
    {
        Page()->findChild<QDateEdit *>(QLatin1String(name))->setDate(date);
    }
};

// For example, Structure(1256, {}) is just four lines: TagNumber set and FNBeginSTLVTag, then
// TagNumber set again and the closing call. The closing call is FNSendSTLVTag unless `send` names
// another method, and every call is expected to return 0.
QStringList Structure(int number, const QStringList &members, const char *send = "FNSendSTLVTag")
{
    return QStringList({QStringLiteral("set TagNumber := %1").arg(number), "call FNBeginSTLVTag = 0"}) + members
           + QStringList({QStringLiteral("set TagNumber := %1").arg(number), QStringLiteral("call %1 = 0").arg(QLatin1String(send))});
}

// A string tag is type 7 with its value quoted; `call` names the driver method the page uses for
// it.
QStringList Str(int number, const QString &value, const char *call = "FNAddTag")
{
    return {QStringLiteral("set TagNumber := %1").arg(number), "set TagType := 7",
            QStringLiteral("set TagValueStr := \"%1\"").arg(value), QStringLiteral("call %1 = 0").arg(QLatin1String(call))};
}

// A byte tag is type 0 with its value in TagValueInt. Tests pass the byte they expect to be sent,
// for example 44 when 300 was typed.
QStringList Byte(int number, int value, const char *call = "FNAddTag")
{
    return {QStringLiteral("set TagNumber := %1").arg(number), "set TagType := 0",
            QStringLiteral("set TagValueInt := %1").arg(value), QStringLiteral("call %1 = 0").arg(QLatin1String(call))};
}

// The tests type "12" and "ВЕТ" themselves, while "001" and "01.06.2026" are what the page sends
// from fields left untouched. `call` lets the fs-old row send each member as its own tag.
QStringList IndustryMembers(const char *call = "FNAddTag")
{
    return Str(1262, "001", call) + Str(1263, "01.06.2026", call) + Str(1264, "12", call) + Str(1265, "ВЕТ", call);
}

// Both industry rows expect this model parameter read before any tag is sent.
const QStringList CapBrenvik{"set ModelParamNumber := 28", "call ReadModelParamValue = 0"};

// The tags of the receipt just closed, a block each in hex as the driver reads them.
QStringList ArchivedTlv(TTarvin &driver)
{
    // The number to request is set to the one the driver reports; if the request is refused, an
    // empty list is returned.
    driver.DocumentNumber = driver.DocumentNumber();
    if (driver.FNRequestFiscalDocumentTLV() != 0)
        return {};
    QStringList blocks;
    // Each successful read appends one block, and the first non-zero code ends the loop.
    while (driver.FNReadFiscalDocumentTLV() == 0)
        blocks << driver.TLVDataHex();
    return blocks;
}

} // namespace

// The page "Атрибуты чека": contacts, correction data and the structured tags of a receipt.
class TestFNCheckAttributesPage : public QObject
{
    Q_OBJECT

private slots:
    void correctionTagsFollowTheType_data();
    void correctionTagsFollowTheType();
    void contactsWithNoReceiptOpenAreRefused_data();
    void contactsWithNoReceiptOpenAreRefused();
    void buyerMembersGoInOrderAsText();
    void untickedMembersLeaveAnEmptyStructure();
    void operationIdentifierIsItsLowByte();
    void failingMemberStopsTheRest();
    void itemIndustryAttributeFollowsTheModel_data();
    void itemIndustryAttributeFollowsTheModel();
    void cashlessSumIsSentInKopecks_data();
    void cashlessSumIsSentInKopecks();
    void badCashlessSumStopsAfterTheBegin_data();
    void badCashlessSumStopsAfterTheBegin();
    void wheelScrollsATenthOfItsTurn();
    void documentListOpensToItsLongestText_data();
    void documentListOpensToItsLongestText();
    void sentAttributesLandWhereTheyWereSent();
};

// Each row gives the correction type chosen last and the whole expected record. The date tag 1178,
// type 6, comes last in both rows, and the order number 1179 appears only for type 1.
void TestFNCheckAttributesPage::correctionTagsFollowTheType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("record");
    const QStringList date{"set TagNumber := 1178", "set TagType := 6", "set TagValueDateTime := Date(03.02.2026)",
                           "call FNSendTag = 0"};
    QTest::newRow("self-initiated: no order number") << "0. Cамостоятельно " << Byte(1173, 0, "FNSendTag") + date;
    QTest::newRow("by order") << "1. По предписанию"
                              << Byte(1173, 1, "FNSendTag") + Str(1179, "77-1", "FNSendTag") + date;
}

void TestFNCheckAttributesPage::correctionTagsFollowTheType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, record);
    TAttributesPage h;
    // Type 1 is chosen first and a number typed, so the type 0 row shows that the number is then
    // neither editable nor sent.
    h.SetText(QStringLiteral("cbCorrectionType"), QStringLiteral("1. По предписанию"));
    h.SetText(QStringLiteral("edtDocNumber"), QStringLiteral("77-1"));
    h.SetText(QStringLiteral("cbCorrectionType"), type);
    // The number field is enabled exactly when the chosen type's text starts with 1.
    QCOMPARE(h.Page()->findChild<QWidget *>(QStringLiteral("edtDocNumber"))->isEnabled(), type.startsWith(u'1'));
    h.SetDate("dtpDate", QDate(2026, 2, 3));
    QVERIFY(h.Press(QStringLiteral("Передать данные коррекции")));
    QCOMPARE(h.Record(), record);
}

void TestFNCheckAttributesPage::contactsWithNoReceiptOpenAreRefused_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("record");
    QTest::newRow("buyer") << "Передать e-mail (тел.) покупателя"
                           << QStringList({"set CustomerEmail := \"+71234567890\"", "call FNSendCustomerEmail = 2"});
    QTest::newRow("sender") << "Передать e-mail отправителя"
                            << QStringList({"set EmailAddress := \"sender@example.ru\"", "call FNSendSenderEmail = 2"});
    // Nothing was typed into the user attribute's fields, so both are sent empty.
    QTest::newRow("user attribute") << "Передать доп. реквизит пользователя"
                                    << QStringList({"set UserAttributeName := \"\"", "set UserAttributeValue := \"\"",
                                                    "call FNSendUserAttribute = 2"});
}

void TestFNCheckAttributesPage::contactsWithNoReceiptOpenAreRefused()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, record);
    // With no receipt open each call returns 2. The page records the call and shows no error box,
    // and its buttons are enabled again afterwards.
    TAttributesPage h(QString(), false);
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Record(), record);
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestFNCheckAttributesPage::buyerMembersGoInOrderAsText()
{
    TAttributesPage h;
    h.SetText(QStringLiteral("edtCustomer"), QStringLiteral("Иванов И.И."));
    h.SetText(QStringLiteral("edtCustomerINN"), QStringLiteral("500100732259"));
    h.SetText(QStringLiteral("edtCustomerAddress"), QStringLiteral("Москва"));
    h.SetText(QStringLiteral("edtCustomerDocumentData"), QStringLiteral("4500 123456"));
    h.SetDate("dtCustomerBirthday", QDate(1980, 2, 1));
    QVERIFY(h.Press(QStringLiteral("Передать сведения о покупателе")));
    // Members go out in tag order rather than field order, with the birthday as dd.MM.yyyy. Tags
    // 1244 and 1245 carry the values of the fields the test leaves as they are.
    QCOMPARE(h.Record(), Structure(1256, Str(1227, "Иванов И.И.") + Str(1228, "500100732259") + Str(1243, "01.02.1980")
                                             + Str(1244, "643") + Str(1245, "21") + Str(1246, "4500 123456")
                                             + Str(1254, "Москва")));
}

void TestFNCheckAttributesPage::untickedMembersLeaveAnEmptyStructure()
{
    TAttributesPage h;
    // With every member unticked the page still begins and sends structure 1256, with nothing in
    // between.
    for (const char *use : {"chkCustomer", "chkCustomerINN", "chkCustomerAddress", "chkCustomerBirthday",
                            "chkCustomerOrigin", "chkCustomerDocumentType", "chkCustomerDocumentData"})
        h.Tick(use, false);
    QVERIFY(h.Press(QStringLiteral("Передать сведения о покупателе")));
    QCOMPARE(h.Record(), Structure(1256, {}));
}

void TestFNCheckAttributesPage::operationIdentifierIsItsLowByte()
{
    TAttributesPage h;
    // 300 is sent as 44, its low byte (300 − 256). The time set below is joined to the page's
    // date, 01.06.2026.
    h.SetText(QStringLiteral("edtOperationID"), QStringLiteral("300"));
    h.SetText(QStringLiteral("edtOperationData"), QStringLiteral("данные"));
    h.Page()->findChild<QTimeEdit *>(QStringLiteral("dtOperationTime"))->setTime(QTime(9, 30, 15));
    QVERIFY(h.Press(QStringLiteral("Передать операционный реквизит")));
    QCOMPARE(h.Record(), Structure(1270, Byte(1271, 44) + Str(1272, "данные")
                                             + QStringList({"set TagNumber := 1273", "set TagType := 6",
                                                            "set TagValueDateTime := Date(01.06.2026 09:30:15)",
                                                            "call FNAddTag = 0"})));
}

// A structure begun and not sent is left to the driver.
void TestFNCheckAttributesPage::failingMemberStopsTheRest()
{
    TAttributesPage h;
    // FNAddTag answers 0 to the first member and 9 to the second. The record therefore ends at the
    // failing 1263, with no later member and no send call, and the page shows no error box.
    h.Script().QueueCodes(TTarvinMethod::FNAddTag, {0, 9});
    QVERIFY(h.Press(QStringLiteral("Передать рекв. чека")));
    QCOMPARE(h.Record(), QStringList({"set TagNumber := 1261", "call FNBeginSTLVTag = 0"}) + Str(1262, "001")
                             + QStringList({"set TagNumber := 1263", "set TagType := 7",
                                            "set TagValueStr := \"01.06.2026\"", "call FNAddTag = 9"}));
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestFNCheckAttributesPage::itemIndustryAttributeFollowsTheModel_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QStringList>("record");
    // On fs-new the members form one structure 1260 sent with FNSendSTLVTagOperation. On fs-old
    // each member goes out with FNSendTagOperation and there is no begin.
    QTest::newRow("fs-new: one structure of the item")
        << "fs-new" << CapBrenvik + Structure(1260, IndustryMembers(), "FNSendSTLVTagOperation");
    QTest::newRow("fs-old: four tags of the item") << "fs-old" << CapBrenvik + IndustryMembers("FNSendTagOperation");
}

void TestFNCheckAttributesPage::itemIndustryAttributeFollowsTheModel()
{
    QFETCH(QString, profile);
    QFETCH(QStringList, record);
    TAttributesPage h(profile);
    h.SetText(QStringLiteral("edtIndustryDocNumber"), QStringLiteral("12"));
    h.SetText(QStringLiteral("edtIndustryReqValue"), QStringLiteral("ВЕТ"));
    QVERIFY(h.Press(QStringLiteral("Передать рекв. предмета расчета")));
    QCOMPARE(h.Record(), record);
}

void TestFNCheckAttributesPage::cashlessSumIsSentInKopecks_data()
{
    QTest::addColumn<QString>("summ");
    QTest::addColumn<bool>("details");
    QTest::addColumn<QStringList>("last");
    // With the details box unticked no 1238 tag follows 1237; the ticked row ends with "банк".
    const QStringList none;
    QTest::newRow("comma") << "12,34" << false << none;
    QTest::newRow("point, details ticked") << "12.34" << true << Str(1238, "банк");
}

void TestFNCheckAttributesPage::cashlessSumIsSentInKopecks()
{
    QFETCH(QString, summ);
    QFETCH(bool, details);
    QFETCH(QStringList, last);
    TAttributesPage h;
    h.SetText(QStringLiteral("edtCashlessSumm"), summ);
    h.SetText(QStringLiteral("edtCashlessPaymentSign"), QStringLiteral("257"));
    h.SetText(QStringLiteral("edtCashlessID"), QStringLiteral("RRN 1"));
    h.SetText(QStringLiteral("edtCashlessDet"), QStringLiteral("банк"));
    h.Tick("chCashlessDet", details);
    QVERIFY(h.Press(QStringLiteral("Передать сведения безнал. оплаты")));
    // Both "12,34" and "12.34" become 1234 kopecks, sent as tag 1082 of type 3 with TagValueLength
    // 6. The payment sign typed as 257 goes out as its low byte, 1.
    QCOMPARE(h.Record(), Structure(1235, QStringList({"set TagNumber := 1082", "set TagType := 3",
                                                      "set TagValueLength := 6", "set TagValueVLN := \"1234\"",
                                                      "call FNAddTag = 0"})
                                             + Byte(1236, 1) + Str(1237, "RRN 1") + last));
}

void TestFNCheckAttributesPage::badCashlessSumStopsAfterTheBegin_data()
{
    QTest::addColumn<QString>("summ");
    // Each text is refused as a sum; 1e17 roubles would be 1e19 kopecks.
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "12,3x";
    QTest::newRow("not finite") << "inf";
    QTest::newRow("kopecks past 64 bits") << "1e17";
}

void TestFNCheckAttributesPage::badCashlessSumStopsAfterTheBegin()
{
    QFETCH(QString, summ);
    TAttributesPage h;
    h.SetText(QStringLiteral("edtCashlessSumm"), summ);
    h.SetText(QStringLiteral("edtCashlessPaymentSign"), QStringLiteral("1"));
    QVERIFY(h.Press(QStringLiteral("Передать сведения безнал. оплаты")));
    // FNBeginSTLVTag is already recorded when the sum is refused, so the record ends there. The
    // error box quotes the field's caption and the text, and the field keeps the text.
    QCOMPARE(h.Record(), QStringList({"set TagNumber := 1235", "call FNBeginSTLVTag = 0"}));
    QCOMPARE(h.Boxes().Errors,
             QStringList(QStringLiteral("Некорректное значение в поле \"Сумма оплаты безнал.\"\r\n\"%1\" не является "
                                        "числом с плавающей точкой").arg(summ)));
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Text(QStringLiteral("edtCashlessSumm")), summ);
}

void TestFNCheckAttributesPage::wheelScrollsATenthOfItsTurn()
{
    TAttributesPage h(QString(), false);
    // At 300 pixels high the scroll box has more content than it shows. QTRY waits until layout
    // gives the bar a range above 100.
    h.Page()->resize(900, 300);
    auto *box = h.Page()->findChild<QScrollArea *>(QStringLiteral("ScrollBox"));
    QScrollBar *bar = box->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 100);
    const auto turn = [&](int delta) {
        // Over a list: the box scrolls, the list keeps its choice.
        QWidget *over = h.Page()->findChild<QWidget *>(QStringLiteral("cbCustomerDocumentType"));
        // The event is aimed at point (5,5) of the list, and only its vertical delta varies.
        QWheelEvent event(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
        QVERIFY(event.isAccepted());
    };
    // Starting at 50, a delta of 120 moves up 12 to 38, and −240 moves down 24 to 62, so each 120
    // units move 12. A delta of 1200 would pass zero and stops at 0, and −120 from maximum − 5
    // stops at the maximum.
    bar->setValue(50);
    turn(120);
    QCOMPARE(bar->value(), 38);
    turn(-240);
    QCOMPARE(bar->value(), 62);
    // The list still shows its default choice after the turns.
    QCOMPARE(h.Text(QStringLiteral("cbCustomerDocumentType")), QStringLiteral("21. Паспорт гражданина Российской Федерации"));
    turn(1200);
    QCOMPARE(bar->value(), 0);
    bar->setValue(bar->maximum() - 5);
    turn(-120);
    QCOMPARE(bar->value(), bar->maximum());
}

void TestFNCheckAttributesPage::documentListOpensToItsLongestText_data()
{
    AddFontRows();
}

// The identity documents' long texts are read whole in the open list, in any font.
void TestFNCheckAttributesPage::documentListOpensToItsLongestText()
{
    // The scale comes from the font rows, and the font object is held for the whole test.
    QFETCH(double, scale);
    const TApplicationFont font(scale);
    TAttributesPage h(QString(), false);
    const auto *list = h.Page()->findChild<QComboBox *>(QStringLiteral("cbCustomerDocumentType"));
    int needed = 0;
    // This takes the widest item text as measured by the open list's own font. The list's minimum
    // width must be strictly greater.
    for (int i = 0; i < list->count(); ++i)
        needed = qMax(needed, list->view()->fontMetrics().horizontalAdvance(list->itemText(i)));
    const int width = list->view()->minimumWidth();
    QVERIFY2(width > needed, qPrintable(QStringLiteral("%1 of %2").arg(width).arg(needed)));
}

// An item, the buyer's e-mail and data, the user's attribute and the item's industry attribute,
// closed: each is in the archived receipt where it was sent.
void TestFNCheckAttributesPage::sentAttributesLandWhereTheyWereSent()
{
    // On fs-new the item's industry attribute goes out as one structure, 1260.
    TAttributesPage h(QStringLiteral("fs-new"));
    h.SetText(QStringLiteral("edtCustomerEmail"), QStringLiteral("a@b.ru"));
    h.SetText(QStringLiteral("edtUserAttributeName"), QStringLiteral("Ц"));
    h.SetText(QStringLiteral("edtUserAttributeValue"), QStringLiteral("1"));
    // Unticking every buyer member but the name, and every industry member but the first, leaves
    // one member in each structure. That keeps the expected blocks short.
    for (const char *use : {"chkCustomerINN", "chkCustomerAddress", "chkCustomerBirthday", "chkCustomerOrigin",
                            "chkCustomerDocumentType", "chkCustomerDocumentData", "chkIndustryDocDate",
                            "chkIndustryDocNumber", "chkIndustryReqValue"})
        h.Tick(use, false);
    h.SetText(QStringLiteral("edtCustomer"), QStringLiteral("И"));
    // All four are sent while the receipt is open, in this order, and each press must succeed.
    for (const char *caption : {"Передать e-mail (тел.) покупателя", "Передать доп. реквизит пользователя",
                                "Передать сведения о покупателе", "Передать рекв. предмета расчета"})
        QVERIFY(h.Press(QString::fromUtf8(caption)));

    // A second driver closes the receipt: subtotal, then Summ1 set to the value it then reports,
    // an empty printing string and FNCloseCheckEx.
    TTarvin driver;
    QCOMPARE(driver.CheckSubTotal(), 0);
    driver.Summ1 = driver.Summ1();
    driver.StringForPrinting = QString();
    QCOMPARE(driver.FNCloseCheckEx(), 0);
    const QStringList blocks = ArchivedTlv(driver);
    // 1008 "a@b.ru"; 1084 holding 1085 "Ц" (0x96 in the storage's code page) and 1086 "1"; 1256
    // holding 1227 "И" (0x88).
    QVERIFY(blocks.contains(QStringLiteral("F0 03 06 00 61 40 62 2E 72 75")));
    QVERIFY(blocks.contains(QStringLiteral("3C 04 0A 00 3D 04 01 00 96 3E 04 01 00 31")));
    QVERIFY(blocks.contains(QStringLiteral("E8 04 05 00 CB 04 01 00 88")));
    // The item's structure ends in 1260 holding 1262 "001".
    const QString item = blocks.value(blocks.indexOf(QRegularExpression(QStringLiteral("^23 04 .*"))));
    QVERIFY2(item.endsWith(QStringLiteral("EC 04 07 00 EE 04 03 00 30 30 31")), qPrintable(item));
}

// The Q_OBJECT class is declared in this .cpp, so its meta-object code comes from the generated
// .moc included after the registration.
REGISTER_TEST(TestFNCheckAttributesPage)
#include "tst_fmuFNCheckAttributes.moc"
