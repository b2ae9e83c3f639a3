/*
 * Installs an application-wide event filter that turns a plain Return, or keypad Enter, on a
 * focused and enabled push button into a click. The key is consumed.
 */
#include "EnterPressesButtons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

TEnterPressesButtons *TEnterPressesButtons::Install()
{
    auto *filter = new TEnterPressesButtons(qApp);
    qApp->installEventFilter(filter);
    return filter;
}

bool TEnterPressesButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *button = qobject_cast<QPushButton *>(watched);
    // Auto-default and default buttons already act on Enter themselves.
    if (!button || button->autoDefault() || button->isDefault() || !button->hasFocus() || !button->isEnabled())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = (key->key() == Qt::Key_Return && key->modifiers() == Qt::NoModifier)
                       || (key->key() == Qt::Key_Enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
    // Auto-repeat is skipped, so holding the key down clicks only once.
    if (!enter || key->isAutoRepeat())
        return false;
    button->click();
    return true;
}
