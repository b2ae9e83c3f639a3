/*
 * Builds one scrolling page of groups whose buttons send receipt attributes to the driver. Plain
 * attributes are set as driver properties and sent by one driver call. A structured tag is opened
 * with BeginSTLVTag, filled with one AddTag call per ticked member, and sent with SendSTLVTag
 * under the same number. The customer and industry groups keep their string members as TMember
 * lists, each pairing a tag, its check box and a reader of its text, so SendMembers sends them in
 * list order. The correction type decides whether the order number can be typed, and a wheel
 * filter on every control makes any wheel turn scroll the page.
 */
#include "fmuFNCheckAttributes.h"

#include "CorrectionTypes.h"
#include "FieldReaders.h"
#include "ListWidth.h"
#include "PageControls.h"
#include "bench/core/untDriver.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

namespace D = TarvinDispId;

// The correction type's index in the combo that enables the order number edit and adds tag 1179 to
// the correction data.
constexpr int CorrectionByOrder = 1;

// Identity document kinds for tag 1245: each code goes into its item's data, and the text is what
// the list shows; the chosen code is sent as decimal text, so the first item sends "21".
constexpr TComboItem DocumentTypeItems[] = {
    {21, "21. Паспорт гражданина Российской Федерации"},
    {22, "22. Паспорт гражданина Российской Федерации, дипломатический паспорт, служебный паспорт, удостоверяющие "
         "личность гражданина Российской Федерации за пределами Российской Федерации"},
    {26, "26. Временное удостоверение личности гражданина Российской Федерации, выдаваемое на период оформления "
         "паспорта гражданина Российской Федерации"},
    {27, "27. Свидетельство о рождении гражданина Российской Федерации (для граждан Российской Федерации в возрасте "
         "до 14 лет)"},
    {28, "28. Иные документы, признаваемые документами, удостоверяющими личность гражданина Российской Федерации в "
         "соответствии с законодательством Российской Федерации"},
    {31, "31. Паспорт иностранного гражданина"},
    {32, "32. Иные документы, признаваемые документами, удостоверяющими личность иностранного гражданина в "
         "соответствии с законодательством Российской Федерации и международным договором Российской Федерации"},
    {33, "33. Документ, выданный иностранным государством и признаваемый в соответствии с международным договором "
         "Российской Федерации в качестве документа, удостоверяющего личность лица без гражданства."},
    {34, "34. Вид на жительство (для лиц без гражданства)"},
    {35, "35. Разрешение на временное проживание (для лиц без гражданства)"},
    {36, "36. Свидетельство о рассмотрении ходатайства о признании лица без гражданства беженцем на территории "
         "Российской Федерации по существу"},
    {37, "37. Удостоверение беженца"},
    {38, "38. Иные документы, признаваемые документами, удостоверяющими личность лиц без гражданства в соответствии с "
         "законодательством Российской Федерации и международным договором Российской Федерации"},
    {40, "40. Документ, удостоверяющий личность лица, не имеющего действительного документа, удостоверяющего "
         "личность, на период рассмотрения заявления о признании гражданином Российской Федерации или о приеме в "
         "гражданство Российской Федерации"},
};

// Dates inside string members travel as text.
QString DateText(const QDateEdit *picker)
{
    // Two-digit day and month and a four-digit year, dot-separated, so four-digit years always
    // give ten characters.
    return picker->date().toString(QStringLiteral("dd.MM.yyyy"));
}

// The reader takes the edit's text when it is called, not when it is made, so a member sends what
// is typed at the moment its button is pressed.
std::function<QString()> TextOf(const QLineEdit *edit)
{
    return [edit] { return edit->text(); };
}

// Reparents each widget into one borderless row, so a single check field can govern several
// controls side by side.
QWidget *Row(QWidget *parent, std::initializer_list<QWidget *> fields)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *field : fields) {
        field->setParent(row);
        layout->addWidget(field);
    }
    return row;
}

} // namespace

TfmFNCheckAttributes::TfmFNCheckAttributes(QWidget *parent) : TPage(parent)
{
    // One box holds every control: the page is far taller than a window.
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // A resizable content widget is fitted to the box's viewport and grows past it only where its
    // own minimum size needs more room.
    ScrollBox->setWidgetResizable(true);
    // Its bar is there from the start: the box lays its content out once, beside it, before it is first
    // drawn, rather than across the bar's room until the bar shows.
    ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(ScrollBox);
    // The content has no name: it adds nothing to the stored names of the controls inside it.
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    auto *grid = new QGridLayout;
    // The grid's second column takes all spare width.
    grid->setColumnStretch(1, 1);
    contentLayout->addLayout(grid);
    // The stretch under the grid keeps the groups at the top when the box is taller than they are.
    contentLayout->addStretch();
    ScrollBox->setWidget(content);
    TControlColumn page(content, grid);
    using P = TfmFNCheckAttributes;

    edtCustomerEmail = page.Edit({"edtCustomerEmail", "E-mail или Тел. покупателя:", "+71234567890"});
    edtSenderEmail = page.Edit({"edtSenderEmail", "E-mail отправителя:", "sender@example.ru"});
    edtUserAttributeName = page.Edit({"edtUserAttributeName", "Имя доп. реквизита пользователя:", "", 64});
    edtUserAttributeValue = page.Edit({"edtUserAttributeValue", "Значение доп. реквизита пользователя:", "", 256});
    page.Buttons<P>(this, {
        {"btnFnSendCustomerEmail", "Передать e-mail (тел.) покупателя", "FNSendCustomerEmail",
         &P::btnFnSendCustomerEmailClick},
        {"btnSendSenderEmail", "Передать e-mail отправителя", "FNSendSenderEmail", &P::btnSendSenderEmailClick},
        {"btnSendUserAttribute", "Передать доп. реквизит пользователя", "FNSendUserAttribute",
         &P::btnSendUserAttributeClick},
    });

    TControlColumn correction = page.Group("gbCorrection", "Атрибуты чека коррекции");
    cbCorrectionType = correction.Combo({"cbCorrectionType", "Тип коррекции:"}, CorrectionTypes, TComboCode::Index);
    edtDocNumber = correction.Edit({"edtDocNumber", "Номер предписания налог. органа:", "0", 32});
    dtpDate = correction.Date("dtpDate", "Дата док-та основания корр.:");
    correction.Buttons<P>(this, {
        {"btnSendCorrectionData", "Передать данные коррекции", "FNSendTag", &P::btnSendCorrectionDataClick},
    });

    TControlColumn customer = page.Group("gbCustomer", "Сведения о покупателе (ФФД 1.2)");
    // An out slot: each CheckEdit writes its new box here, and the member is built from it at
    // once, so one variable serves every member.
    QCheckBox *use = nullptr;
    const auto member = [&](TControlColumn &column, int tag, const TCheckRow &check, const TEditRow &edit) {
        const QLineEdit *line = column.CheckEdit(check, edit, &use);
        return TMember{tag, use, TextOf(line)};
    };
    // The member's tag is the number the driver sends it under; its box decides whether it goes at
    // all.
    const TMember buyer = member(customer, 1227, {"chkCustomer", "Покупатель:", true}, {"edtCustomer", nullptr, "", 256});
    const TMember inn = member(customer, 1228, {"chkCustomerINN", "ИНН покупателя:", true},
                               {"edtCustomerINN", nullptr, "", 12, true});
    const TMember address = member(customer, 1254, {"chkCustomerAddress", "Адрес покупателя:", true},
                                   {"edtCustomerAddress", nullptr, "", 256});
    QDateEdit *birthday = NewDateEdit(customer.Container(), "dtCustomerBirthday");
    // The birthday is a date picker, not an edit, so its reader turns the picked date into text.
    const TMember birth{1243, customer.CheckField({"chkCustomerBirthday", "Д.р.. покупателя:", true}, birthday),
                        [birthday] { return DateText(birthday); }};
    // Built outside `member` because its edit also needs a tooltip.
    QLineEdit *edtCustomerOrigin = customer.CheckEdit({"chkCustomerOrigin", "Гражданство:", true},
                                                      {"edtCustomerOrigin", nullptr, "643", 3, true}, &use);
    edtCustomerOrigin->setToolTip(QStringLiteral("Код страны происхождения (до 3-х цифр)"));
    const TMember origin{1244, use, TextOf(edtCustomerOrigin)};
    auto *documentType = new QComboBox(customer.Container());
    documentType->setObjectName(QStringLiteral("cbCustomerDocumentType"));
    KeepOneWidth(documentType);
    for (const TComboItem &item : DocumentTypeItems)
        documentType->addItem(QString::fromUtf8(item.Text), item.Code);
    // The identity documents' texts are long: the list opens wide enough to read them.
    OpenAsWideAsItsItems(documentType);
    // The document kind is sent as its numeric code, taken from the chosen item, not as the item's
    // text.
    const TMember document{1245, customer.CheckField({"chkCustomerDocumentType", "Вид док-та, удост. личность:", true},
                                                     documentType),
                           [documentType] { return QString::number(ReadCode(documentType)); }};
    const TMember documentData = member(customer, 1246, {"chkCustomerDocumentData", "Данные док-та, удост. личность:", true},
                                        {"edtCustomerDocumentData", nullptr, "", 64});
    // Sending order differs from screen order: the address, built third, goes last.
    FCustomerMembers = {buyer, inn, birth, origin, document, documentData, address};
    customer.Buttons<P>(this, {
        {"btnSendCustomerData", "Передать сведения о покупателе", "FNSendSTLVTag", &P::btnSendCustomerDataClick},
    });

    TControlColumn operation = page.Group("gbOperation", "Операционный реквизит чека (ФФД 1.2)");
    // The operation group keeps its boxes and controls as fields: its members are a byte, a string
    // and a time, so they are added one by one rather than through SendMembers.
    edtOperationID = operation.CheckEdit({"chkOperationID", "Ид. операции:", true}, {"edtOperationID", nullptr, "0", 3, true},
                                         &chkOperationID);
    edtOperationData = operation.CheckEdit({"chkOperationData", "Данные операции:", true},
                                           {"edtOperationData", nullptr, "", 64}, &chkOperationData);
    dtOperationDate = NewDateEdit(operation.Container(), "dtOperationDate");
    dtOperationTime = NewTimeEdit(operation.Container(), "dtOperationTime");
    // The row lets one box govern both the date and the time picker.
    chkOperationDateTime = operation.CheckField({"chkOperationDateTime", "Дата, время операции:", true},
                                                Row(operation.Container(), {dtOperationDate, dtOperationTime}));
    operation.Buttons<P>(this, {
        {"btnSendOperationRequisite", "Передать операционный реквизит", "FNSendSTLVTag",
         &P::btnSendOperationRequisiteClick},
    });

    TControlColumn industry = page.Group("gbIndustry", "Отраслевой реквизит (ФФД 1.2)");
    const TMember foiv = member(industry, 1262, {"chkFOIV", "Ид. ФОИВ:", true}, {"edtFOIV", nullptr, "001", 3});
    const TMember number = member(industry, 1264, {"chkIndustryDocNumber", "№ док-та основания:", true},
                                  {"edtIndustryDocNumber", nullptr, "", 32});
    const TMember value = member(industry, 1265, {"chkIndustryReqValue", "Значение отрасл. рекв:", true},
                                 {"edtIndustryReqValue", nullptr, "", 256});
    QDateEdit *docDate = NewDateEdit(industry.Container(), "dtIndustryDocDate");
    const TMember date{1263, industry.CheckField({"chkIndustryDocDate", "Дата док-та основан.:", true}, docDate),
                       [docDate] { return DateText(docDate); }};
    // The date, built last, is sent second.
    FIndustryMembers = {foiv, date, number, value};
    industry.Buttons<P>(this, {
        {"btnSendIndustryRequisite", "Передать рекв. чека", "FNSendSTLVTag", &P::btnSendIndustryRequisiteClick},
        {"btnSendIndustryRequisiteOperation", "Передать рекв. предмета расчета", "FNSendSTLVTagOperation",
         &P::btnSendIndustryRequisiteOperationClick},
    });

    TControlColumn cashless = page.Group("gbCashless", "Сведения об оплате безналичными");
    edtCashlessSumm = cashless.Edit({"edtCashlessSumm", "Сумма оплаты безнал.:"});
    edtCashlessPaymentSign = cashless.Edit({"edtCashlessPaymentSign", "Признак способа оплаты безнал.:"});
    edtCashlessID = cashless.Edit({"edtCashlessID", "Индентификаторы безнал. оплаты:"});
    // Only the details are optional; the sum, payment sign and identifiers are always sent.
    edtCashlessDet = cashless.CheckEdit({"chCashlessDet", "Доп. сведения о безнал. оплате:"}, {"edtCashlessDet"},
                                        &chCashlessDet);
    cashless.Buttons<P>(this, {
        {"btnSendCashlessPaymentInfo", "Передать сведения безнал. оплаты", "FNSendSTLVTag",
         &P::btnSendCashlessPaymentInfoClick},
    });

    connect(cbCorrectionType, &QComboBox::currentIndexChanged, this, &TfmFNCheckAttributes::UpdateDocNumber);
    // Called once so the edit's state matches the initial selection before any change is
    // signalled.
    UpdateDocNumber();

    // A wheel event reaches the control under the mouse first: every one of them hands it to the page.
    ScrollBox->installEventFilter(this);
    // findChildren searches the whole tree, so controls nested in groups and rows get the filter
    // too, as do the box's own viewport and bars; every control exists by this point.
    for (QWidget *child : ScrollBox->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool TfmFNCheckAttributes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return TPage::eventFilter(watched, event);
    QScrollBar *bar = ScrollBox->verticalScrollBar();
    // The bar keeps its value within its range.
    bar->setValue(bar->value() - static_cast<QWheelEvent *>(event)->angleDelta().y() / 10);
    event->accept();
    // Swallowing the event keeps a combo or picker under the mouse from changing its value.
    return true;
}

void TfmFNCheckAttributes::UpdateDocNumber()
{
    // Any type but a correction by order disables the edit, so its text is kept but not sent.
    edtDocNumber->setEnabled(cbCorrectionType->currentIndex() == CorrectionByOrder);
}

void TfmFNCheckAttributes::SendMembers(const QList<TMember> &members, void (TDriver::*send)(int, const QString &))
{
    // Members with unticked boxes are skipped, so an empty list or no ticked box sends nothing;
    // each text is read at send time.
    for (const TMember &m : members)
        if (m.Use->isChecked())
            (Driver().*send)(m.Tag, m.Text());
}

void TfmFNCheckAttributes::btnFnSendCustomerEmailClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.CustomerEmail = edtCustomerEmail->text();
        Check(d.FNSendCustomerEmail());
    });
}

void TfmFNCheckAttributes::btnSendSenderEmailClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.EmailAddress = edtSenderEmail->text();
        Check(d.FNSendSenderEmail());
    });
}

void TfmFNCheckAttributes::btnSendUserAttributeClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.UserAttributeName = edtUserAttributeName->text();
        d.UserAttributeValue = edtUserAttributeValue->text();
        Check(d.FNSendUserAttribute());
    });
}

// The order's number goes only with a correction by order; its date always, at midnight.
void TfmFNCheckAttributes::btnSendCorrectionDataClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        const int type = cbCorrectionType->currentIndex();
        // The combo's index itself is the tag's value, so the item order of CorrectionTypes must
        // follow the tag's codes.
        d.SendTagByte(1173, quint8(type));
        if (type == CorrectionByOrder)
            d.SendTagStr(1179, edtDocNumber->text());
        d.SendTagUnixTime(1178, TDateTime::FromDateTime(QDateTime(dtpDate->date(), QTime(0, 0))));
    });
}

void TfmFNCheckAttributes::btnSendCustomerDataClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // Every member added before SendSTLVTag goes into structure 1256; with no box ticked the
        // structure goes empty.
        d.BeginSTLVTag(1256);
        SendMembers(FCustomerMembers, &TDriver::AddTagStr);
        d.SendSTLVTag(1256);
    });
}

void TfmFNCheckAttributes::btnSendOperationRequisiteClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.BeginSTLVTag(1270);
        if (chkOperationID->isChecked())
            d.AddTagByte(1271, quint8(ReadInt(edtOperationID)));  // its low byte: 300 goes as 44
        if (chkOperationData->isChecked())
            d.AddTagStr(1272, edtOperationData->text());
        // The two pickers' values are joined into one date and time before the conversion.
        if (chkOperationDateTime->isChecked())
            d.AddTagUnixTime(1273, TDateTime::FromDateTime(QDateTime(dtOperationDate->date(), dtOperationTime->time())));
        d.SendSTLVTag(1270);
    });
}

void TfmFNCheckAttributes::btnSendIndustryRequisiteClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.BeginSTLVTag(1261);
        SendMembers(FIndustryMembers, &TDriver::AddTagStr);
        d.SendSTLVTag(1261);
    });
}

// A model of the older table layout takes no item structure 1260: its members go to the item alone.
void TfmFNCheckAttributes::btnSendIndustryRequisiteOperationClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // Without that capability each ticked member is sent as its own tag of the item, and no
        // structure is opened.
        if (!d.CapBrenvik()) {
            SendMembers(FIndustryMembers, &TDriver::SendTagStrOperation);
            return;
        }
        d.BeginSTLVTag(1260);
        SendMembers(FIndustryMembers, &TDriver::AddTagStr);
        // The filled structure is bound to the item rather than to the receipt.
        d.SendSTLVTagOperation(1260);
    });
}

void TfmFNCheckAttributes::btnSendCashlessPaymentInfoClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.BeginSTLVTag(1235);
        const qint64 kopecks = ReadKopecks(edtCashlessSumm);
        // The register takes the sum as a 6-byte VLN, whatever digits it needs.
        d.TagNumber = 1082;
        d.TagType = TagVLN;
        d.TagValueLength = 6;
        d.TagValueVLN = QString::number(kopecks);
        Check(d.FNAddTag());
        // As with the operation ID, only the low byte of the typed sign is sent.
        d.AddTagByte(1236, quint8(ReadInt(edtCashlessPaymentSign)));
        // The identifiers are always added, even when the edit is empty.
        d.AddTagStr(1237, edtCashlessID->text());
        if (chCashlessDet->isChecked())
            d.AddTagStr(1238, edtCashlessDet->text());
        d.SendSTLVTag(1235);
    });
}
