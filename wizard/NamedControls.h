#pragma once

class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

// The wizard's pages build their controls in code, each named (objectName) so that the tests and the
// settings find it.

QLineEdit *NamedEdit(const char *name, QWidget *parent);
// With a length limit; 0 leaves the edit's own.
QLineEdit *NamedEdit(const char *name, int maxLength, QWidget *parent);
QLabel *NamedLabel(const char *name, QWidget *parent);
QLabel *NamedLabel(const char *name, const QString &text, QWidget *parent);
QPushButton *NamedButton(const char *name, const QString &text, QWidget *parent);
