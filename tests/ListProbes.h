#pragma once

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QToolTip>

// What a user sees of a list: the room the style draws its chosen text in, and the tooltip shown on it.

// The width the style draws a list's chosen text in, one pixel in from each side of its field.
inline int ListTextRoom(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.currentText = combo->currentText();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
}

// What of a list's chosen text shows: blanks at its end take room in its advance but draw nothing.
inline QString DrawnListText(const QComboBox *combo)
{
    QString text = combo->currentText();
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The tooltip a user resting the mouse on the control sees.
inline QString ToolTipShown(QWidget *control)
{
    QToolTip::hideText();
    const QPoint inside(control->width() / 2, control->height() / 2);
    QHelpEvent help(QEvent::ToolTip, inside, control->mapToGlobal(inside));
    QApplication::sendEvent(control, &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}
