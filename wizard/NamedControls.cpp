/*
 * Makes a control with `parent`, naming it from the Latin-1 `name`. The shorter overloads pass 0
 * or an empty text to the full ones.
 */
#include "NamedControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLineEdit *NamedEdit(const char *name, QWidget *parent)
{
    return NamedEdit(name, 0, parent);
}

QLineEdit *NamedEdit(const char *name, int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Only a positive limit is applied; 0 or a negative value keeps QLineEdit's own.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QLabel *NamedLabel(const char *name, QWidget *parent)
{
    return NamedLabel(name, QString(), parent);
}

QLabel *NamedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton *NamedButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}
