/*
 * Page that sends a receipt's agent and supplier tags through the driver, bound either to the item
 * just registered or to the document, as the two radio buttons choose. The agent sign is a bitmask
 * built from seven check boxes. Each data field is a TTagField: an edit and its use box, its tag
 * number, and whether it takes several values split by SplitDelimited. In item mode the ticked
 * fields are gathered into one STLV tag, opened with BeginSTLVTag, filled with AddTagStr and sent
 * with SendSTLVTagOperation. In document mode each value goes as a separate tag. UpdateView
 * enables the item-only controls by mode and is rerun on each toggle and whenever the buttons are
 * enabled again.
 */
#include "fmuFNAgent.h"

#include "DelimitedText.h"
#include "PageLayout.h"
#include "bench/core/untDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>

namespace {

// Tag numbers: the agent sign for an item (1222) and for a document (1057), the agent and supplier
// data STLVs (1223, 1224), and the supplier's INN (1226).
constexpr int AgentSignItem = 1222;
constexpr int AgentSignDocument = 1057;
constexpr int AgentData = 1223;
constexpr int SupplierData = 1224;
constexpr int SupplierINN = 1226;

} // namespace

TfmFNAgent::TfmFNAgent(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    rbTagsPosition = panel.RadioButton({"rbTagsPosition", "Передавать теги в составе позиции", true});
    rbTagsDocument = panel.RadioButton({"rbTagsDocument", "Передавать теги в составе документа"});

    const QList<TControlColumn> signColumns = panel.Columns(2);
    const TCheckRow signs[] = {{"chkAgent0", "Банк. пл. агент"}, {"chkAgent1", "Банк. пл. субагент"},
                               {"chkAgent2", "Пл. агент"},       {"chkAgent3", "Пл. субагент"},
                               {"chkAgent4", "Поверенный"},      {"chkAgent5", "Комиссионер"},
                               {"chkAgent6", "Агент"}};
    // Boxes alternate between the two columns, even bits in the first and odd bits in the second.
    // FAgentBoxes keeps them in bit order, so box i gives bit i.
    for (int bit = 0; bit < 7; ++bit) {
        TControlColumn column = signColumns[bit % 2];
        FAgentBoxes << column.Check(signs[bit]);
    }

    const auto field = [](TControlColumn &column, int tag, const char *edit, const char *use, const char *label,
                          int maxLength, bool list) {
        QCheckBox *box = nullptr;
        // CheckEdit fills box through its out parameter, so the returned field holds both the edit
        // and its use box.
        QLineEdit *line = column.CheckEdit({use, label, true}, {edit, label, "", maxLength}, &box);
        return TTagField{tag, line, box, list};
    };
    TControlColumn agent = panel.Group("gbAgentData", "Данные агента");
    // The telephone fields 1075, 1073 and 1074 are list fields: several numbers typed in one edit
    // go as several tags.
    FAgentData = {field(agent, 1075, "edt1075", "chkUse1075", "Тел. оператора перевода*:", 0, true),
                  field(agent, 1044, "edt1044", "chkUse1044", "Опер. плат. агента:", 24, false),
                  field(agent, 1073, "edt1073", "chkUse1073", "Тел. плат. агента*:", 0, true),
                  field(agent, 1074, "edt1074", "chkUse1074", "Тел. опер. по приему плат.*:", 0, true),
                  field(agent, 1026, "edt1026", "chkUse1026", "Наим. операт. перевода:", 64, false),
                  field(agent, 1005, "edt1005", "chkUse1005", "Адр. операт. перевода:", 256, false),
                  field(agent, 1016, "edt1016", "chkUse1016", "ИНН операт. перевода:", 12, false)};
    TControlColumn supplier = panel.Group("gbSupplierData", "Данные поставщика");
    F1171 = field(supplier, 1171, "edt1171", "chkUse1171", "Тел. поставщика*:", 0, true);
    F1225 = field(supplier, 1225, "edt1225", "chkUse1225", "Наим. поставщика:", 256, false);
    // The supplier's INN is not a TTagField. It is sent on its own through SendTagStrOperation and
    // never inside the supplier STLV.
    edtSupplierINN = panel.CheckEdit({"chkUse1226", "ИНН поставщика:", true}, {"edtSupplierINN", "ИНН поставщика:", "", 12},
                                     &chkUse1226);

    using P = TfmFNAgent;
    panel.Buttons<P>(this, {
        {"btnFNSendAgentSign", "Передать признак агента", "", &P::btnFNSendAgentSignClick},
        {"btnSendAgentData", "Передать данные агента", "", &P::btnSendAgentDataClick},
        {"btnSendSupplierINN", "Передать ИНН поставщика", "", &P::btnSendSupplierINNClick},
        {"btnSendSupplierData", "Передать данные поставщика", "", &P::btnSendSupplierDataClick},
    }, 2);
    // The button is looked up by object name after Buttons has created it, so that UpdateView can
    // switch it.
    btnSendSupplierINN = findChild<QPushButton *>(QStringLiteral("btnSendSupplierINN"));
    panel.Label("* Можно указать несколько телефонных номеров, разделив их запятой");

    // toggled fires on both checking and unchecking, so this one connection covers the switch to
    // either mode.
    connect(rbTagsPosition, &QRadioButton::toggled, this, &TfmFNAgent::UpdateView);
    UpdateView();
}

void TfmFNAgent::EnableButtons(bool value)
{
    TPage::EnableButtons(value);
    // Only enabling reruns UpdateView, so that the item-only controls follow the current mode
    // again after the base class has set the buttons.
    if (value)
        UpdateView();
}

bool TfmFNAgent::ItemMode() const
{
    return rbTagsPosition->isChecked();
}

void TfmFNAgent::UpdateView()
{
    const bool item = ItemMode();
    // In document mode the INN edit, its button and the supplier-name edit and box are disabled.
    // The INN's own use box is not in this list.
    for (QWidget *control : {static_cast<QWidget *>(edtSupplierINN), static_cast<QWidget *>(btnSendSupplierINN),
                             static_cast<QWidget *>(F1225.Edit), static_cast<QWidget *>(F1225.Use)})
        control->setEnabled(item);
}

int TfmFNAgent::GetAgentSign() const
{
    int sign = 0;
    // Example: with boxes 0 and 6 ticked, the sign is 1 + 64 = 65.
    for (int bit = 0; bit < FAgentBoxes.size(); ++bit)
        if (FAgentBoxes[bit]->isChecked())
            sign |= 1 << bit;
    return sign;
}

void TfmFNAgent::SendAgentSignPosition()
{
    // With seven bits the sign is at most 127, so the cast to one byte keeps every bit.
    Driver().SendTagByteOperation(AgentSignItem, quint8(GetAgentSign()));
}

void TfmFNAgent::SendAgentSignDocument()
{
    Driver().SendTagByte(AgentSignDocument, quint8(GetAgentSign()));
}

namespace {

// A list field's values go one by one, each as a tag of its own.
void ForEachValue(bool list, const QString &text, const std::function<void(const QString &)> &send)
{
    if (!list) {
        send(text);
        return;
    }
    for (const QString &value : SplitDelimited(text))
        send(value);
}

} // namespace

void TfmFNAgent::SendAgentDataPosition()
{
    // When no agent field is ticked nothing is sent, not even an empty STLV.
    if (std::none_of(FAgentData.cbegin(), FAgentData.cend(), [](const TTagField &f) { return f.Use->isChecked(); }))
        return;
    TDriver &d = Driver();
    d.BeginSTLVTag(AgentData);
    for (const TTagField &f : FAgentData)
        if (f.Use->isChecked())
            ForEachValue(f.List, f.Edit->text(), [&](const QString &value) { d.AddTagStr(f.Tag, value); });
    d.SendSTLVTagOperation(AgentData);
}

void TfmFNAgent::SendAgentDataDocument()
{
    TDriver &d = Driver();
    // Document mode has no STLV and no check beforehand. Each ticked value is sent at once as its
    // own tag, so a failing send leaves the earlier ones already sent.
    for (const TTagField &f : FAgentData)
        if (f.Use->isChecked())
            ForEachValue(f.List, f.Edit->text(), [&](const QString &value) { d.SendTagStr(f.Tag, value); });
}

void TfmFNAgent::SendSupplierINN()
{
    if (chkUse1226->isChecked())
        Driver().SendTagStrOperation(SupplierINN, edtSupplierINN->text());
}

void TfmFNAgent::SendSupplierDataPosition()
{
    // Nothing is sent when neither supplier field is ticked.
    if (!F1171.Use->isChecked() && !F1225.Use->isChecked())
        return;
    TDriver &d = Driver();
    d.BeginSTLVTag(SupplierData);
    // The braced list holds copies of the two fields. The pointers inside them still refer to the
    // page's own controls.
    for (const TTagField &f : {F1171, F1225})
        if (f.Use->isChecked())
            ForEachValue(f.List, f.Edit->text(), [&](const QString &value) { d.AddTagStr(f.Tag, value); });
    d.SendSTLVTagOperation(SupplierData);
}

// The supplier's name has no document tag: only the telephones go.
void TfmFNAgent::SendSupplierDataDocument()
{
    if (F1171.Use->isChecked())
        ForEachValue(true, F1171.Edit->text(), [](const QString &value) { Driver().SendTagStr(1171, value); });
}

void TfmFNAgent::btnFNSendAgentSignClick()
{
    // Each button runs its send inside RunAction and picks the item or document variant by the
    // radio button's state at the moment of the click.
    RunAction(this, [&] { ItemMode() ? SendAgentSignPosition() : SendAgentSignDocument(); });
}

void TfmFNAgent::btnSendAgentDataClick()
{
    RunAction(this, [&] { ItemMode() ? SendAgentDataPosition() : SendAgentDataDocument(); });
}

void TfmFNAgent::btnSendSupplierINNClick()
{
    // The INN has no document variant. In document mode its button is disabled by UpdateView
    // instead.
    RunAction(this, [&] { SendSupplierINN(); });
}

void TfmFNAgent::btnSendSupplierDataClick()
{
    RunAction(this, [&] { ItemMode() ? SendSupplierDataPosition() : SendSupplierDataDocument(); });
}
