/*
 * Limits a line edit to digits. Typed characters are filtered key by key. The shortcut paste and
 * the context-menu paste both go through CheckPasswordText before anything is inserted. Drops and
 * middle-button selection pastes are refused outright. A failed check raises inside RunHandler, so
 * the window reports the error and the field keeps its text.
 */
#include "PasswordEdit.h"

#include "BaseForm.h"
#include "SysUtils.h"
#include "gnugettext.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Tested before StrToInt, so a very long clipboard text is refused with the field's own message.
constexpr int MaxPastedLength = 1024;

bool IsAcceptedKey(const QKeyEvent *event)
{
    // Editing and navigation keys carry no character; of the characters only digits get through.
    const QString text = event->text();
    if (text.isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Tab
        || event->key() == Qt::Key_Delete || event->modifiers().testFlag(Qt::ControlModifier))
        return true;
    // A key whose text has several characters passes only if every one of them is a digit.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

void CheckPasswordText(const QString &text)
{
    if (text.size() > MaxPastedLength)
        throw Exception(GetRes("Некорректное значение в поле") + QStringLiteral(" \"Password\""));
    // Called only for its raise: a text that is not an integer throws here, and the converted
    // value is dropped.
    StrToInt(text);
}

TPasswordEdit::TPasswordEdit(QWidget *parent) : QLineEdit(parent)
{
    // A dropped text would reach the field without the paste check, so drops are turned off.
    setAcceptDrops(false);
}

void TPasswordEdit::PasteChecked()
{
    // RunHandler reports a raised check; insert runs only after the check has passed, so a refused
    // text leaves the field unchanged.
    RunHandler(window(), [&] {
        const QString text = QApplication::clipboard()->text();
        CheckPasswordText(text);
        insert(text);
    });
}

void TPasswordEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        PasteChecked();
        event->accept();
        return;
    }
    if (!IsAcceptedKey(event)) {
        // A refused key is accepted here so it goes no further and types nothing.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TPasswordEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The menu deletes itself once closed, because popup returns at once and nothing else frees
    // it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        // Cutting the action's existing connections keeps the unchecked standard paste from
        // running alongside the checked one.
        paste->disconnect();
        connect(paste, &QAction::triggered, this, &TPasswordEdit::PasteChecked);
    }
    menu->popup(event->globalPos());
}

void TPasswordEdit::mousePressEvent(QMouseEvent *event)
{
    // The selection paste of the middle button would pass the check by.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}
