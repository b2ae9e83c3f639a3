#pragma once

#include "gnugettext.h"

#include <QList>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QWidget;
class TRadioGroup;

// A page's controls, declared one row each with everything about them: the name the settings store
// and the tests find them by, the label, the default and the limits. Texts are the page's design
// texts, shown as they are (list items may pass through the translation).

// Typed keys other than the digits are swallowed (the pages' NumberKeyPress); backspace, tab and
// editing keys pass. Pasted text is not filtered: the field's typed reader refuses it.
void AcceptDigitKeysOnly(QLineEdit *edit);

// Switches a field on or off; an edit that takes no input also looks like the panel around it.
void EnableEdtControl(QWidget *control, bool value);

// Pickers for fields of a page's own (TControlColumn::Field), standing at the clock's now: a date
// ("dd.MM.yyyy" with a drop-down calendar) and a time of day.
QDateEdit *NewDateEdit(QWidget *parent, const char *name);
QTimeEdit *NewTimeEdit(QWidget *parent, const char *name);

// Widens a field to show a value of the kind it holds whole (a key's sixteen bytes in hex), in the
// field's own font.
void FitFieldTo(QLineEdit *edit, const QString &sample);

// A list's drop-down opens as wide as its widest item needs in the list's font; the closed list keeps
// its own width.
void OpenAsWideAsItsItems(QComboBox *combo);

// A loop's stop button: the page's switching of its buttons leaves it to its loop.
bool IsLoopStopButton(const QPushButton *button);
// As AcceptDigitKeysOnly, "." passing too (NumKeyPress). With `typedLimit`, a character typed past that
// many is swallowed as well: a limit that, unlike a maximum length, never cuts what the field holds.
void AcceptNumberKeysOnly(QLineEdit *edit, std::function<int()> typedLimit = {});

struct TEditRow
{
    const char *Name;
    const char *Label = nullptr;  // none: the edit spans the row
    const char *Text = "";
    int MaxLength = 0;            // 0: no limit of the page's own
    bool Digits = false;          // typed keys other than digits are swallowed
};

struct TCheckRow
{
    const char *Name;
    const char *Caption;
    bool Checked = false;
};

// An item of a list whose items carry the code the driver receives.
struct TComboItem
{
    int Code;
    const char *Text;
};

// The same for a list whose texts are resource texts, shown in the program's language.
struct TResComboItem
{
    int Code;
    TResText Text;
};

// What a list sends for its items when they carry no code of their own.
enum class TComboCode {
    Index,         // the item's position, from 0
    IndexPlusOne,  // the item's position, from 1
    Leading,       // the number the text begins with ("11. Килограмм" sends 11)
};

struct TComboRow
{
    const char *Name;
    const char *Label = nullptr;
};

// A spin's limits for a field whose range the page leaves to the driver: any int.
inline constexpr int SpinIntMin = std::numeric_limits<int>::min();
inline constexpr int SpinIntMax = std::numeric_limits<int>::max();

struct TSpinRow
{
    const char *Name;
    const char *Label;
    int Min;
    int Max;
    int Value;
};

// A button of a page's button table: its handler is a member of the page or a kit action.
template <class TForm> struct TButton
{
    const char *Name;
    const char *Caption;
    const char *Hint;  // as a rule the driver method the button calls
    std::function<void(TForm &)> Click;
};

class TTabSheets;

// Builds one column of a page: rows top-down, each a label and its field, or one control across
// the row. Group boxes, side-by-side columns and tab sheets open columns of their own inside it.
class TControlColumn
{
public:
    TControlColumn(QWidget *container, QGridLayout *grid) : FContainer(container), FGrid(grid) {}

    QWidget *Container() const { return FContainer; }

    QLineEdit *Edit(const TEditRow &row);
    // An edit with a small button beside it ("..." opening a dialog for the field).
    QLineEdit *EditButton(const TEditRow &row, const char *buttonName, const char *caption, std::function<void()> click);
    QCheckBox *Check(const TCheckRow &row);
    // A radio button of its own name; those of one column are exclusive.
    QRadioButton *RadioButton(const TCheckRow &row);
    // A check box in the label's place, with the edit it switches beside it.
    QLineEdit *CheckEdit(const TCheckRow &check, const TEditRow &edit, QCheckBox **box = nullptr);
    QComboBox *Combo(const TComboRow &row, std::initializer_list<TComboItem> items);
    QComboBox *Combo(const TComboRow &row, std::initializer_list<TResComboItem> items);
    QComboBox *Combo(const TComboRow &row, std::initializer_list<const char *> texts, TComboCode code);
    // A list some pages share, kept in one place.
    QComboBox *Combo(const TComboRow &row, std::span<const char *const> texts, TComboCode code);
    QSpinBox *Spin(const TSpinRow &row);
    // A date picker ("dd.MM.yyyy" with a drop-down calendar) standing at today's date.
    QDateEdit *Date(const char *name, const char *label);
    TRadioGroup *Radio(const char *name, const char *caption, std::initializer_list<const char *> items,
                       int index = 0);
    QLabel *Label(const char *text, const char *name = nullptr);
    // A control of the page's own across the row (a marking code's memo).
    void Wide(QWidget *control);
    // A field of the page's own (a date picker, pickers side by side) under a label, or beside the
    // check box that switches it; made with Container() as its parent.
    void Field(const char *label, QWidget *field);
    QCheckBox *CheckField(const TCheckRow &check, QWidget *field);
    // A caption with the value the page shows beside it.
    QLabel *ValueLabel(const char *name, const char *caption, const char *text = "0");
    // A read-only field for a long text the page shows (an answer, a description): it wraps over as
    // many lines as its width needs, so it shows the text whole under any font, and the user selects
    // and copies from it. It holds a result, not a setting: the settings keep nothing of it. Without
    // a label it spans the row.
    QLabel *TextField(const char *name, const char *label = nullptr);

    TControlColumn Group(const char *name, const char *caption);
    QList<TControlColumn> Columns(int count);
    TTabSheets Tabs(const char *name);

    // A block of buttons in up to `columns` columns, as many as the width holds. A button without a
    // handler is a loop's "Прервать": off but while its loop runs (PageLoop.h), which takes its click.
    QPushButton *Button(const char *name, const char *caption, const char *hint, std::function<void()> click);
    template <class TForm>
    void Buttons(TForm *form, std::initializer_list<TButton<TForm>> buttons, int columns = 1)
    {
        BeginButtons(columns);
        for (const TButton<TForm> &b : buttons)
            Button(b.Name, b.Caption, b.Hint,
                   b.Click ? std::function<void()>([form, click = b.Click] { click(*form); }) : nullptr);
    }

private:
    void AddRow(QWidget *label, QWidget *field);
    void AddRow(QWidget *wide);
    void BeginButtons(int columns);
    int NextRow() const;

    QWidget *FContainer;
    QGridLayout *FGrid;
    class TButtonFlow *FButtons = nullptr;  // the block the next button joins
};

// The tab sheets of a page part: each sheet a column of its own.
class TTabSheets
{
public:
    explicit TTabSheets(QTabWidget *tabs) : FTabs(tabs) {}

    QTabWidget *Widget() const { return FTabs; }
    TControlColumn Sheet(const char *name, const char *caption);

private:
    QTabWidget *FTabs;
};
