/*
 * Tests the page that sends one tag to the open document or to its last item, and that fetches a
 * tag's description. TTagPage makes the default register fiscal and opens a receipt with an item,
 * so that send calls have a document and an operation to attach to. Head and Bin build the
 * expected opening lines and binary values. Each data row is a TPress holding the button, the
 * expected record, the memo and the fields; the row helper puts tag number 1000 first among the
 * fields, and the test slot hands the row to Verify.
 */
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// The page "Теги ОФД" with a receipt open on a registered register, its item added.
struct TTagPage : TPageHarness
{
    TTagPage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("Теги ОФД"))
    {
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        // In a constructor a failed QCOMPARE records the failure and returns from the constructor
        // early; the test function then carries on with the page as it is.
        QCOMPARE(OpenReceiptWithItem(), 0);
    }

    // The value fields that are on.
    QStringList EnabledValueFields() const
    {
        // The seven value widgets are checked in a fixed order, so the result lists the enabled
        // ones in that order; findChild's result is used directly, so every name must exist on the
        // page.
        QStringList names;
        for (const char *name : {"edtTagValueInt", "edtTagValueStr", "dtPickerDate", "dtPickerTime", "edtTagVAlueFVLN",
                                 "edtTagValueBin", "edtTagValueLength"})
            if (Page()->findChild<QWidget *>(QLatin1String(name))->isEnabled())
                names << QLatin1String(name);
        return names;
    }
};

const QString Send = QStringLiteral("Отправить тег");

// A tag's number and type as the page writes them first.
QStringList Head(int type)
{
    // Every sent tag starts with number 1000, the number the data rows type first, followed by the
    // type code that begins the chosen list item.
    return {QStringLiteral("set TagNumber := 1000"), QStringLiteral("set TagType := %1").arg(type)};
}

// The binary value is compared as a quoted string holding one character per byte, as the record
// shows it.
QString Bin(const QString &characters)
{
    return QStringLiteral("set TagValueBin := \"%1\"").arg(characters);
}

} // namespace

// The page "Теги ОФД": one tag of any type to the document or its item, and a tag's description.
class TestFNTagPage : public QObject
{
    Q_OBJECT

private slots:
    void typeWritesItsValueProperties_data();
    void typeWritesItsValueProperties();
    void descriptionChoosesTheType();
};

// Each type writes only the properties of its fields, in the page's order; the driver judges them.
void TestFNTagPage::typeWritesItsValueProperties_data()
{
    QTest::addColumn<TPress>("press");
    // press is taken by value so the tag number can be prepended to its fields, ahead of the type
    // and the value.
    const auto row = [](const char *name, TPress press) {
        press.Fields.prepend({QStringLiteral("edtTagNumber"), QStringLiteral("1000")});
        QTest::newRow(name) << press;
    };
    row("byte", {Send, Head(0) + QStringList{"set TagValueInt := 5", "call FNSendTag = 0"}, "",
                 {{"cbTagType", "0. Тип Byte"}, {"edtTagValueInt", "5"}}});
    row("16 bits to the item", {"Отпр. тег привязанный к операции",
                                Head(1) + QStringList{"set TagValueInt := 513", "call FNSendTagOperation = 0"}, "",
                                {{"cbTagType", "1. Тип Uint16"}, {"edtTagValueInt", "513"}}});
    // 4294967295 typed for UInt32 is written as -1: all 32 bits are set and read back as a signed
    // int.
    row("32 bits, every one set", {Send, Head(2) + QStringList{"set TagValueInt := -1", "call FNSendTag = 0"}, "",
                                   {{"cbTagType", "2. Тип UInt32"}, {"edtTagValueInt", "4294967295"}}});
    // VLN goes as bytes with the low byte first: 300 is 44 + 1·256, so the two bytes are 44 (a
    // comma) and 1, with the typed length 2.
    row("VLN as bytes", {Send, Head(3) + QStringList{Bin(QStringLiteral(",\u0001")), "set TagValueLength := 2",
                                                     "call FNSendTag = 0"}, "",
                         {{"cbTagType", "3. Тип VLN"}, {"edtTagValueBin", "300"}, {"edtTagValueLength", "2"}}});
    // FVLN goes as a Double taken from the decimal comma, and a length of 0 is written even though
    // none was typed.
    row("FVLN", {Send, Head(11) + QStringList{"set TagValueFVLND := Double(1.5)", "set TagValueLength := 0",
                                              "call FNSendTag = 0"}, "",
                 {{"cbTagType", "11. Тип FVLN"}, {"edtTagVAlueFVLN", "1,5"}}});
    // The bit field 1 in two bytes is written low byte first: 1, then 0.
    row("bit field, low byte first", {Send, Head(5) + QStringList{Bin(QString(QChar(1)) + QChar(0)), "set TagValueLength := 2",
                                                                  "call FNSendTag = 0"}, "",
                                      {{"cbTagType", "5. Тип \"битовое поле\""}, {"edtTagValueBin", "1"},
                                       {"edtTagValueLength", "2"}}});
    // With length 9 the page still writes an empty binary value and the length, and it makes the
    // call; the emulated driver answers 9.
    row("bit field, length past 8", {Send, Head(5) + QStringList{Bin(""), "set TagValueLength := 9", "call FNSendTag = 9"}, "",
                                     {{"cbTagType", "5. Тип \"битовое поле\""}, {"edtTagValueBin", "1"},
                                      {"edtTagValueLength", "9"}}});
    // With no value field typed, the date picker and the time picker are sent together as one
    // date-time value.
    row("unix time, the pickers'", {Send, Head(6) + QStringList{"set TagValueDateTime := Date(01.06.2026 12:00:00)",
                                                                "call FNSendTag = 0"}, "",
                                    {{"cbTagType", "6. Тип UnixTime\""}}});
    row("string", {Send, Head(7) + QStringList{"set TagValueStr := \"a@b.ru\"", "call FNSendTag = 0"}, "",
                   {{"cbTagType", "7. Тип \"строка\"\""}, {"edtTagValueStr", "a@b.ru"}}});
    // STLV and ByteArray write no value property, only the number, the type and the call.
    row("structure, no value", {Send, Head(8) + QStringList{"call FNSendTag = 0"}, "", {{"cbTagType", "8. Тип STLV"}}});
    row("byte array, no value", {Send, Head(9) + QStringList{"call FNSendTag = 0"}, "", {{"cbTagType", "9. Тип ByteArray"}}});
}

void TestFNTagPage::typeWritesItsValueProperties()
{
    QFETCH(TPress, press);
    TTagPage h;
    h.Verify(press);
}

// A described tag chooses its type and shows its fields; a refused description changes nothing; a
// type the list lacks leaves no choice, and a send then stops at the type before any driver call.
void TestFNTagPage::descriptionChoosesTheType()
{
    TTagPage h;
    const QString describe = QStringLiteral("Получить описание тега");
    // Tag 1008 is described as a string: its type is chosen, only the string field is enabled, and
    // its length and description are filled in.
    h.SetText(QStringLiteral("edtTagNumber"), QStringLiteral("1008"));
    QVERIFY(h.Press(describe));
    QCOMPARE(h.Text(QStringLiteral("cbTagType")), QStringLiteral("7. Тип \"строка\"\""));
    QCOMPARE(h.EnabledValueFields(), QStringList{"edtTagValueStr"});
    QCOMPARE(h.Text(QStringLiteral("edtTagValueLength")), QStringLiteral("64"));
    QCOMPARE(h.Text(QStringLiteral("edtTagDescription")), QStringLiteral("адрес электронной почты или телефон покупателя"));

    // Tag 1 is refused with 9, and Calls holds only this press's call; the type, the description
    // and the fields keep what tag 1008 set, and no error box shows.
    h.SetText(QStringLiteral("edtTagNumber"), QStringLiteral("1"));
    QVERIFY(h.Press(describe));
    QCOMPARE(h.Calls(), QStringList{"FNGetTagDescription = 9"});
    QCOMPARE(h.Text(QStringLiteral("cbTagType")), QStringLiteral("7. Тип \"строка\"\""));
    QCOMPARE(h.Text(QStringLiteral("edtTagDescription")), QStringLiteral("адрес электронной почты или телефон покупателя"));
    QCOMPARE(h.Boxes().Errors, QStringList());

    // Tag 1229's type has no item in the list, so the type box is left empty and only the FVLN and
    // length fields stay enabled.
    h.SetText(QStringLiteral("edtTagNumber"), QStringLiteral("1229"));
    QVERIFY(h.Press(describe));
    QCOMPARE(h.Text(QStringLiteral("cbTagType")), QString());
    QCOMPARE(h.EnabledValueFields(), QStringList({"edtTagVAlueFVLN", "edtTagValueLength"}));
    // The page's own check on the type refuses the send, so the record stays empty and the buttons
    // come back enabled.
    QVERIFY(h.Press(Send));
    QCOMPARE(h.Record(), QStringList());
    QCOMPARE(h.Boxes().Errors, QStringList{"Некорректное значение в поле \"Тип тега\""});
    QVERIFY(h.ButtonsEnabled());
}

REGISTER_TEST(TestFNTagPage)

#include "tst_fmuFNTag.moc"
