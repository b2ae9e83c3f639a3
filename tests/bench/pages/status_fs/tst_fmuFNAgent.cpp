/*
 * Checks the page "Агент", which sends the agent sign and the agent's and supplier's data as
 * fiscal tags. For each tag the record holds TagNumber, TagType, the value and the call, and Tag
 * builds those four lines for comparison. Two radio buttons pick the mode. In item mode, the
 * default as the first press shows, the agent and supplier data go as structures wrapped in
 * FNBeginSTLVTag and FNSendSTLVTagOperation. In document mode each member goes as its own
 * FNSendTag. Per-member chkUse boxes decide which fields are sent at all.
 */
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The agent page with a receipt open on a registered register, its item added.
struct TAgentPage : TPageHarness
{
    // Each test starts from a fiscal register with a receipt open and one item added, and
    // OpenReceiptWithItem must answer 0 for that.
    TAgentPage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("Агент"))
    {
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        QCOMPARE(OpenReceiptWithItem(), 0);
    }

    void Tick(const char *name, bool ticked) const
    {
        // Looks up any QAbstractButton by name, so both check boxes and the mode radio buttons can
        // be set.
        Page()->findChild<QAbstractButton *>(QLatin1String(name))->setChecked(ticked);
    }
    bool Enabled(const char *name) const { return Page()->findChild<QWidget *>(QLatin1String(name))->isEnabled(); }
};

// Type 0 sets TagValueInt with the value bare; any other type sets TagValueStr in quotes. The
// call's result is always 0. For example, Tag(1057, 0, "65", "FNSendTag") yields TagNumber 1057,
// TagType 0, TagValueInt 65 and "call FNSendTag = 0".
QStringList Tag(int number, int type, const QString &value, const char *call)
{
    return {QStringLiteral("set TagNumber := %1").arg(number), QStringLiteral("set TagType := %1").arg(type),
            type == 0 ? QStringLiteral("set TagValueInt := %1").arg(value) : QStringLiteral("set TagValueStr := \"%1\"").arg(value),
            QStringLiteral("call %1 = 0").arg(QLatin1String(call))};
}

} // namespace

// The page "Агент": the agent sign, the agent's and the supplier's data, to the item or the document.
class TestFNAgentPage : public QObject
{
    Q_OBJECT

private slots:
    void agentSignIsTheTickedBits();
    void itemModeSendsStructures();
    void documentModeSendsSeparateTags();
    void nothingTickedSendsNothing();
};

void TestFNAgentPage::agentSignIsTheTickedBits()
{
    TAgentPage h;
    QVERIFY(h.Press(QStringLiteral("Передать признак агента")));
    // With no agent box ticked, the sign is 0 and still goes out, as tag 1222 on the item.
    QCOMPARE(h.Record(), Tag(1222, 0, QStringLiteral("0"), "FNSendTagOperation"));  // no box: still sent
    h.Tick("chkAgent0", true);
    h.Tick("chkAgent6", true);
    h.Tick("rbTagsDocument", true);
    QVERIFY(h.Press(QStringLiteral("Передать признак агента")));
    // Box chkAgentN stands for bit N, so bits 0 and 6 give 1 + 64 = 65. In document mode the sign
    // goes as tag 1057.
    QCOMPARE(h.Record(), Tag(1057, 0, QStringLiteral("65"), "FNSendTag"));
}

// Each ticked member goes into the item's structure; a list field's values one by one.
void TestFNAgentPage::itemModeSendsStructures()
{
    TAgentPage h;
    // In item mode the phone in 1075 is split at blanks into three values. The same text in quotes
    // in 1073 goes as one value with the quotes removed.
    h.SetText(QStringLiteral("edt1075"), QStringLiteral("+7 900 111-22-33"));
    h.SetText(QStringLiteral("edt1044"), QStringLiteral("Перевод"));
    h.SetText(QStringLiteral("edt1073"), QStringLiteral("\"+7 900 111-22-33\""));
    h.SetText(QStringLiteral("edt1016"), QStringLiteral("7700000000"));
    for (const char *use : {"chkUse1074", "chkUse1026", "chkUse1005"})
        h.Tick(use, false);
    QVERIFY(h.Press(QStringLiteral("Передать данные агента")));
    // The members go into structure 1223 in the order 1075, 1044, 1073, 1016, and the unticked
    // 1074, 1026 and 1005 are left out.
    QCOMPARE(h.Record(), QStringList({"set TagNumber := 1223", "call FNBeginSTLVTag = 0"})
                             + Tag(1075, 7, QStringLiteral("+7"), "FNAddTag") + Tag(1075, 7, QStringLiteral("900"), "FNAddTag")
                             + Tag(1075, 7, QStringLiteral("111-22-33"), "FNAddTag")
                             + Tag(1044, 7, QStringLiteral("Перевод"), "FNAddTag")
                             + Tag(1073, 7, QStringLiteral("+7 900 111-22-33"), "FNAddTag")
                             + Tag(1016, 7, QStringLiteral("7700000000"), "FNAddTag")
                             + QStringList({"set TagNumber := 1223", "call FNSendSTLVTagOperation = 0"}));

    h.SetText(QStringLiteral("edtSupplierINN"), QStringLiteral("500100732259"));
    QVERIFY(h.Press(QStringLiteral("Передать ИНН поставщика")));
    // The supplier's INN goes alone as tag 1226 on the item.
    QCOMPARE(h.Record(), Tag(1226, 7, QStringLiteral("500100732259"), "FNSendTagOperation"));

    h.SetText(QStringLiteral("edt1225"), QStringLiteral("ООО Поставщик"));
    h.Tick("chkUse1171", false);
    QVERIFY(h.Press(QStringLiteral("Передать данные поставщика")));
    // With 1171 unticked, only 1225 goes into structure 1224.
    QCOMPARE(h.Record(), QStringList({"set TagNumber := 1224", "call FNBeginSTLVTag = 0"})
                             + Tag(1225, 7, QStringLiteral("ООО Поставщик"), "FNAddTag")
                             + QStringList({"set TagNumber := 1224", "call FNSendSTLVTagOperation = 0"}));
}

// In document mode each member is a tag of its own; the supplier's INN and name go with items only,
// so their fields and the INN button are off, also after a press.
void TestFNAgentPage::documentModeSendsSeparateTags()
{
    TAgentPage h;
    h.Tick("rbTagsDocument", true);
    // In document mode these controls are off as soon as the mode changes.
    QVERIFY(!h.Enabled("edtSupplierINN") && !h.Enabled("btnSendSupplierINN") && !h.Enabled("edt1225")
            && !h.Enabled("chkUse1225"));
    for (const char *use : {"chkUse1075", "chkUse1074", "chkUse1026", "chkUse1005", "chkUse1016"})
        h.Tick(use, false);
    h.SetText(QStringLiteral("edt1044"), QStringLiteral("Перевод"));
    // In document mode "1,2" is split at the comma and sent as two 1073 tags.
    h.SetText(QStringLiteral("edt1073"), QStringLiteral("1,2"));
    QVERIFY(h.Press(QStringLiteral("Передать данные агента")));
    QCOMPARE(h.Record(), Tag(1044, 7, QStringLiteral("Перевод"), "FNSendTag") + Tag(1073, 7, QStringLiteral("1"), "FNSendTag")
                             + Tag(1073, 7, QStringLiteral("2"), "FNSendTag"));
    // Re-enabling the buttons after a press does not turn on controls that the mode has switched
    // off.
    QVERIFY(!h.Enabled("btnSendSupplierINN"));

    h.SetText(QStringLiteral("edt1171"), QStringLiteral("+79004445566"));
    h.SetText(QStringLiteral("edt1225"), QStringLiteral("ООО Поставщик"));
    QVERIFY(h.Press(QStringLiteral("Передать данные поставщика")));
    // The supplier's name was typed, but only 1171 goes out, because 1225 belongs to items only.
    QCOMPARE(h.Record(), Tag(1171, 7, QStringLiteral("+79004445566"), "FNSendTag"));

    h.Tick("rbTagsPosition", true);
    // Switching back to item mode turns the supplier's INN and name controls on again.
    QVERIFY(h.Enabled("edtSupplierINN") && h.Enabled("btnSendSupplierINN") && h.Enabled("edt1225"));
}

void TestFNAgentPage::nothingTickedSendsNothing()
{
    TAgentPage h;
    // All ten use boxes are unticked, so none of the three buttons has anything to send; each
    // press records nothing and the buttons come back on.
    for (const char *use : {"chkUse1075", "chkUse1044", "chkUse1073", "chkUse1074", "chkUse1026", "chkUse1005",
                            "chkUse1016", "chkUse1171", "chkUse1225", "chkUse1226"})
        h.Tick(use, false);
    for (const char *caption : {"Передать данные агента", "Передать ИНН поставщика", "Передать данные поставщика"}) {
        QVERIFY(h.Press(QString::fromUtf8(caption)));
        QCOMPARE(h.Record(), QStringList());
        QVERIFY(h.ButtonsEnabled());
    }
}

REGISTER_TEST(TestFNAgentPage)
#include "tst_fmuFNAgent.moc"
