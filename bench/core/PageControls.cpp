/*
 * Builds a page's controls row by row: TControlColumn places labels and fields into a two-column
 * grid of its container, hands out nested columns for group boxes, side-by-side columns and tab
 * sheets, and gathers buttons into flow blocks. Event filters attached to the controls swallow
 * non-numeric keys and keep the mouse wheel from changing unfocused lists, spins and pickers. Each
 * control gets its object name when one is given, and many fields also get a field name from their
 * label. A button block stays open until any other row is added, so buttons added after that start
 * a new block.
 */
#include "PageControls.h"

#include "ButtonFlow.h"
#include "Clock.h"
#include "FieldReaders.h"
#include "ListWidth.h"
#include "RadioGroup.h"
#include "gnugettext.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Marks a loop's stop button (IsLoopStopButton).
constexpr const char *LoopStopProperty = "LoopStop";

// A drop-down's room beside its widest item's text.
constexpr int DropDownMargin = 10;

// Installed on a line edit as the edit's child, so it lives as long as the edit; returning true
// from the filter drops the key.
class TNumberKeyFilter : public QObject
{
public:
    TNumberKeyFilter(QLineEdit *edit, bool dot, std::function<int()> typedLimit)
        : QObject(edit), FEdit(edit), FDot(dot), FTypedLimit(std::move(typedLimit))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            // Only a single printable character is checked; backspace, tab, arrows and control
            // keys carry no such text and pass.
            if (text.size() == 1 && text[0].isPrint()) {
                const bool number = (text[0] >= u'0' && text[0] <= u'9') || (FDot && text[0] == u'.');
                if (!number)
                    return true;
                // The limit is asked anew on each key, and typing replaces the selection, so the
                // selection is not counted: with a limit of 5, text 12345 and 45 selected, 3
                // characters remain and the key passes.
                if (FTypedLimit && FEdit->text().size() - FEdit->selectedText().size() >= FTypedLimit())
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *FEdit;
    bool FDot;
    std::function<int()> FTypedLimit;
};

// A list or spin box the wheel passes over while the page scrolls keeps its value: the wheel changes
// it only once the user has clicked into it, and otherwise scrolls the area the control sits in.
class TWheelGuard : public QObject
{
public:
    using QObject::QObject;

    static void Guard(QWidget *control)
    {
        // StrongFocus takes focus by click or tab but not by the wheel, so scrolling over the
        // control never focuses it.
        control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(new TWheelGuard(control));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *control = static_cast<QWidget *>(watched);
        if (event->type() != QEvent::Wheel || control->hasFocus())
            return QObject::eventFilter(watched, event);
        // The wheel goes to the nearest enclosing scroll area's viewport; the event is swallowed
        // even when there is none.
        for (QWidget *up = control->parentWidget(); up; up = up->parentWidget())
            if (auto *area = qobject_cast<QAbstractScrollArea *>(up)) {
                QApplication::sendEvent(area->viewport(), event);
                break;
            }
        return true;
    }
};

QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

template <class TControl> TControl *Named(TControl *control, const char *name)
{
    // A null name leaves the control's object name as it was.
    if (name)
        control->setObjectName(QLatin1String(name));
    return control;
}

// The number a list text begins with: "11. Килограмм" is 11, "10.НДС 7/107" is 10.
int LeadingNumber(const QString &text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end].isDigit())
        ++end;
    // Text without leading digits leaves an empty string, which gives 0.
    return text.left(end).toInt();
}

// The rows of a column keep to its top, whatever height it is given.
QGridLayout *NewGrid(QWidget *container)
{
    auto *column = new QVBoxLayout(container);
    auto *grid = new QGridLayout;
    // The field column takes the spare width; the label column stays as narrow as its widest
    // label.
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch();
    return grid;
}

} // namespace

QDateEdit *NewDateEdit(QWidget *parent, const char *name)
{
    // Starts at the date of the clock's Now, read when the picker is made.
    auto *edit = Named(new QDateEdit(Now().date(), parent), name);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    TWheelGuard::Guard(edit);
    return edit;
}

QTimeEdit *NewTimeEdit(QWidget *parent, const char *name)
{
    auto *edit = Named(new QTimeEdit(Now().time(), parent), name);
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    TWheelGuard::Guard(edit);
    return edit;
}

void EnableEdtControl(QWidget *control, bool value)
{
    control->setEnabled(value);
    // Only a line edit's background changes; other controls just switch on or off.
    if (!qobject_cast<QLineEdit *>(control))
        return;
    QPalette palette = control->palette();
    // A disabled edit takes the application's Button colour as its base and an enabled one the
    // normal Base colour, so switching back restores the look.
    palette.setColor(QPalette::Base, QApplication::palette(control).color(value ? QPalette::Base : QPalette::Button));
    control->setPalette(palette);
}

void FitFieldTo(QLineEdit *edit, const QString &sample)
{
    // What the field adds around its text (frame, margins) is what its own size hint adds around the
    // seventeen characters it is made for.
    const QFontMetrics metrics = edit->fontMetrics();
    // For example, a hint of 150 pixels with 119 taken by the x's leaves 31 around the text, which
    // is added to the sample's width.
    const int around = edit->sizeHint().width() - metrics.horizontalAdvance(QString(17, QLatin1Char('x')));
    edit->setMinimumWidth(metrics.horizontalAdvance(sample) + around);
}

void OpenAsWideAsItsItems(QComboBox *combo)
{
    const QFontMetrics metrics = combo->view()->fontMetrics();
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    // Only the drop-down view is widened; the margin and the view's scroll bar width are added so
    // that the widest text is not clipped.
    combo->view()->setMinimumWidth(widest + DropDownMargin + combo->view()->verticalScrollBar()->sizeHint().width());
}

void AcceptDigitKeysOnly(QLineEdit *edit)
{
    edit->installEventFilter(new TNumberKeyFilter(edit, false, {}));
}

void AcceptNumberKeysOnly(QLineEdit *edit, std::function<int()> typedLimit)
{
    edit->installEventFilter(new TNumberKeyFilter(edit, true, std::move(typedLimit)));
}

// The row the next control takes: below every row the grid has, or 0 on a fresh grid.
int TControlColumn::NextRow() const
{
    // An empty grid still reports one row.
    return FGrid->count() == 0 ? 0 : FGrid->rowCount();
}

void TControlColumn::AddRow(QWidget *label, QWidget *field)
{
    const int row = NextRow();
    FGrid->addWidget(label, row, 0);
    FGrid->addWidget(field, row, 1);
    // Any row ends the current button block, so a later Button opens a new block below this row.
    FButtons = nullptr;
}

void TControlColumn::AddRow(QWidget *wide)
{
    FGrid->addWidget(wide, NextRow(), 0, 1, 2);
    FButtons = nullptr;
}

QLineEdit *TControlColumn::Edit(const TEditRow &row)
{
    auto *edit = Named(new QLineEdit(Utf8(row.Text), FContainer), row.Name);
    edit->setCursorPosition(0);  // a long default shows from its start
    // A MaxLength of 0 or less leaves the QLineEdit's own limit.
    if (row.MaxLength > 0)
        edit->setMaxLength(row.MaxLength);
    if (row.Digits)
        AcceptDigitKeysOnly(edit);
    if (row.Label) {
        auto *label = new QLabel(Utf8(row.Label), FContainer);
        // The buddy lets the label's mnemonic focus the edit.
        label->setBuddy(edit);
        SetFieldName(edit, Utf8(row.Label));
        AddRow(label, edit);
    } else {
        // Without a label, the field name falls back to the row's name.
        SetFieldName(edit, QLatin1String(row.Name));
        AddRow(edit);
    }
    return edit;
}

QLineEdit *TControlColumn::EditButton(const TEditRow &row, const char *buttonName, const char *caption,
                                      std::function<void()> click)
{
    auto *field = new QWidget(FContainer);
    auto *edit = Named(new QLineEdit(Utf8(row.Text), field), row.Name);
    edit->setCursorPosition(0);
    if (row.MaxLength > 0)
        edit->setMaxLength(row.MaxLength);
    if (row.Digits)
        AcceptDigitKeysOnly(edit);
    auto *button = Named(new QPushButton(Utf8(caption), field), buttonName);
    // The button is kept just wider than its caption, 16 pixels beyond the text, so the edit takes
    // the rest of the row.
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(Utf8(caption)) + 16);
    // The field is the connection's context, so the handler is dropped together with the field.
    QObject::connect(button, &QPushButton::clicked, field, std::move(click));
    auto *layout = new QHBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    auto *label = new QLabel(Utf8(row.Label), FContainer);
    label->setBuddy(edit);
    SetFieldName(edit, Utf8(row.Label));
    AddRow(label, field);
    return edit;
}

QCheckBox *TControlColumn::Check(const TCheckRow &row)
{
    auto *box = Named(new QCheckBox(Utf8(row.Caption), FContainer), row.Name);
    box->setChecked(row.Checked);
    AddRow(box);
    return box;
}

QRadioButton *TControlColumn::RadioButton(const TCheckRow &row)
{
    auto *button = Named(new QRadioButton(Utf8(row.Caption), FContainer), row.Name);
    button->setChecked(row.Checked);
    AddRow(button);
    return button;
}

QLineEdit *TControlColumn::CheckEdit(const TCheckRow &check, const TEditRow &row, QCheckBox **box)
{
    auto *checkBox = Named(new QCheckBox(Utf8(check.Caption), FContainer), check.Name);
    checkBox->setChecked(check.Checked);
    auto *edit = Named(new QLineEdit(Utf8(row.Text), FContainer), row.Name);
    edit->setCursorPosition(0);  // a long default shows from its start
    if (row.MaxLength > 0)
        edit->setMaxLength(row.MaxLength);
    if (row.Digits)
        AcceptDigitKeysOnly(edit);
    // The field name comes from the edit row's label when it has one, otherwise from the check box
    // caption.
    SetFieldName(edit, Utf8(row.Label ? row.Label : check.Caption));
    AddRow(checkBox, edit);
    // The check box is handed back only when the caller passes a place for it.
    if (box)
        *box = checkBox;
    return edit;
}

QComboBox *TControlColumn::Combo(const TComboRow &row, std::initializer_list<TComboItem> items)
{
    auto *combo = Named(new QComboBox(FContainer), row.Name);
    KeepOneWidth(combo);
    TWheelGuard::Guard(combo);
    for (const TComboItem &item : items)
        combo->addItem(Utf8(item.Text), item.Code);
    SetFieldName(combo, Utf8(row.Label ? row.Label : row.Name));
    if (row.Label) {
        auto *label = new QLabel(Utf8(row.Label), FContainer);
        label->setBuddy(combo);
        AddRow(label, combo);
    } else {
        AddRow(combo);
    }
    return combo;
}

QComboBox *TControlColumn::Combo(const TComboRow &row, std::initializer_list<TResComboItem> items)
{
    // The empty initializer list selects the TComboItem overload, which makes the list, label, row
    // and wheel guard; only the translated items are added here.
    QComboBox *combo = Combo(row, std::initializer_list<TComboItem>{});
    for (const TResComboItem &item : items)
        combo->addItem(GetRes(item.Text), item.Code);
    return combo;
}

QComboBox *TControlColumn::Combo(const TComboRow &row, std::initializer_list<const char *> texts, TComboCode code)
{
    return Combo(row, std::span<const char *const>(texts.begin(), texts.size()), code);
}

QComboBox *TControlColumn::Combo(const TComboRow &row, std::span<const char *const> texts, TComboCode code)
{
    QComboBox *combo = Combo(row, std::initializer_list<TComboItem>{});
    int index = 0;
    for (const char *text : texts) {
        // For the texts "1. A" and "11. B", Index sends 0 and 1, IndexPlusOne sends 1 and 2, and
        // Leading sends 1 and 11.
        const int value = code == TComboCode::Index          ? index
                          : code == TComboCode::IndexPlusOne ? index + 1
                                                             : LeadingNumber(Utf8(text));
        combo->addItem(Utf8(text), value);
        ++index;
    }
    return combo;
}

QSpinBox *TControlColumn::Spin(const TSpinRow &row)
{
    auto *spin = Named(new QSpinBox(FContainer), row.Name);
    // The range is set before the value because a spin box clamps to its current range, by default
    // 0 to 99, so a larger default would otherwise be lost.
    spin->setRange(row.Min, row.Max);
    TWheelGuard::Guard(spin);
    spin->setValue(row.Value);
    auto *label = new QLabel(Utf8(row.Label), FContainer);
    label->setBuddy(spin);
    AddRow(label, spin);
    return spin;
}

QDateEdit *TControlColumn::Date(const char *name, const char *label)
{
    QDateEdit *edit = NewDateEdit(FContainer, name);
    auto *caption = new QLabel(Utf8(label), FContainer);
    caption->setBuddy(edit);
    SetFieldName(edit, Utf8(label));
    AddRow(caption, edit);
    return edit;
}

TRadioGroup *TControlColumn::Radio(const char *name, const char *caption, std::initializer_list<const char *> items,
                                   int index)
{
    auto *group = Named(new TRadioGroup(Utf8(caption), FContainer), name);
    QStringList texts;
    for (const char *item : items)
        texts << Utf8(item);
    // The items are set before the index so that the index has an item to select.
    group->SetItems(texts);
    group->SetItemIndex(index);
    AddRow(group);
    return group;
}

QLabel *TControlColumn::Label(const char *text, const char *name)
{
    auto *label = Named(new QLabel(Utf8(text), FContainer), name);
    label->setWordWrap(true);
    AddRow(label);
    return label;
}

void TControlColumn::Wide(QWidget *control)
{
    AddRow(control);
}

void TControlColumn::Field(const char *label, QWidget *field)
{
    auto *caption = new QLabel(Utf8(label), FContainer);
    caption->setBuddy(field);
    SetFieldName(field, Utf8(label));
    AddRow(caption, field);
}

QCheckBox *TControlColumn::CheckField(const TCheckRow &check, QWidget *field)
{
    auto *box = Named(new QCheckBox(Utf8(check.Caption), FContainer), check.Name);
    box->setChecked(check.Checked);
    SetFieldName(field, Utf8(check.Caption));
    AddRow(box, field);
    return box;
}

QLabel *TControlColumn::ValueLabel(const char *name, const char *caption, const char *text)
{
    auto *value = Named(new QLabel(Utf8(text), FContainer), name);
    AddRow(new QLabel(Utf8(caption), FContainer), value);
    return value;
}

QLabel *TControlColumn::TextField(const char *name, const char *label)
{
    auto *field = Named(new QLabel(FContainer), name);
    // Plain text keeps any markup in an answer from being rendered.
    field->setTextFormat(Qt::PlainText);
    field->setWordWrap(true);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    field->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    field->setMargin(2);
    // Empty or of one line, it is as high as the edits beside it.
    field->setMinimumHeight(QLineEdit(FContainer).sizeHint().height());
    if (!label) {
        AddRow(field);
        return field;
    }
    auto *caption = new QLabel(Utf8(label), FContainer);
    caption->setBuddy(field);
    AddRow(caption, field);
    return field;
}

TControlColumn TControlColumn::Group(const char *name, const char *caption)
{
    auto *group = Named(new QGroupBox(Utf8(caption), FContainer), name);
    AddRow(group);
    // The returned column fills the group box, which itself takes a whole row of this column.
    return TControlColumn(group, NewGrid(group));
}

QList<TControlColumn> TControlColumn::Columns(int count)
{
    // The row's container has no name: the stored names of its controls skip it.
    auto *row = new QWidget(FContainer);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QList<TControlColumn> columns;
    for (int i = 0; i < count; ++i) {
        auto *column = new QWidget(row);
        layout->addWidget(column);
        QGridLayout *grid = NewGrid(column);
        // Each column's own margins are dropped so its rows line up with the rows outside the
        // side-by-side block.
        column->layout()->setContentsMargins(0, 0, 0, 0);
        columns.append(TControlColumn(column, grid));
    }
    AddRow(row);
    return columns;
}

TTabSheets TControlColumn::Tabs(const char *name)
{
    auto *tabs = Named(new QTabWidget(FContainer), name);
    AddRow(tabs);
    return TTabSheets(tabs);
}

TControlColumn TTabSheets::Sheet(const char *name, const char *caption)
{
    // Made without a parent; addTab hands it to the tab widget.
    auto *sheet = Named(new QWidget, name);
    FTabs->addTab(sheet, Utf8(caption));
    return TControlColumn(sheet, NewGrid(sheet));
}

void TControlColumn::BeginButtons(int columns)
{
    FButtons = new TButtonFlow(columns);
    // The block takes a whole row across both grid columns.
    FGrid->addLayout(FButtons, NextRow(), 0, 1, 2);
}

QPushButton *TControlColumn::Button(const char *name, const char *caption, const char *hint,
                                    std::function<void()> click)
{
    if (!FButtons)
        BeginButtons(1);
    auto *button = Named(new QPushButton(Utf8(caption), FContainer), name);
    button->setToolTip(Utf8(hint));
    if (click)
        QObject::connect(button, &QPushButton::clicked, FContainer, std::move(click));
    else {
        // Having no handler marks a loop's stop button, which stays off until its loop runs.
        button->setProperty(LoopStopProperty, true);
        button->setEnabled(false);
    }
    FButtons->addWidget(button);
    return button;
}

bool IsLoopStopButton(const QPushButton *button)
{
    // A button never marked has no such property, and the empty value reads false.
    return button->property(LoopStopProperty).toBool();
}
