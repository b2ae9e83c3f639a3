#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class QFormLayout;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Typed keys other than the digits are swallowed (the pages' NumberKeyPress); backspace, tab and
// editing keys pass. Pasted text is not filtered: the strict conversion of the field rejects it.
void AcceptDigitKeysOnly(QLineEdit *edit);

// Lays a page out the way the bench's pages look: the result memo filling the left, and on the right
// the label-plus-field rows over a grid of buttons. Every control is named for the settings store and
// the tests.
class TPageLayout
{
public:
    TPageLayout(QWidget *page, int buttonColumns = 1);

    // The result memo "Memo" (ResultMemo.h).
    QPlainTextEdit *AddMemo();
    // A labelled edit with its default text.
    QLineEdit *AddEdit(const char *name, const QString &label, const QString &text);
    // A button in the next cell of the grid.
    QPushButton *AddButton(const char *name, const QString &caption, const QString &hint,
                           std::function<void()> click);

    // A page's buttons as a table: name, caption, tooltip and handler.
    template <class TForm> struct TButton
    {
        const char *Name;
        const char *Caption;
        const char *Hint;
        void (TForm::*Click)();
    };
    template <class TForm> void AddButtons(TForm *form, std::initializer_list<TButton<TForm>> buttons)
    {
        for (const TButton<TForm> &b : buttons)
            AddButton(b.Name, QString::fromUtf8(b.Caption), QString::fromUtf8(b.Hint),
                      [form, click = b.Click] { (form->*click)(); });
    }

private:
    QWidget *FPage;
    QWidget *FPanel;
    QFormLayout *FFields;
    QGridLayout *FButtons;
    int FColumns;
    int FButtonCount = 0;
};
