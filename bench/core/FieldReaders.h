#pragma once

#include "OleTypes.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// Reading a page's fields as the driver takes them. A value the field cannot give raises an error
// that names the field, so the user knows which one to mend; the driver is not called.

// The name a field's errors give it: its label without the colon. Set by the page's declared rows.
void SetFieldName(QWidget *field, const QString &label);
QString FieldName(const QWidget *field);

// The text as a 32-bit integer (blanks around it allowed). Longer than the driver takes, or not an
// integer at all (an empty field, pasted letters): "Некорректное значение в поле" and the name.
int ReadInt(const QLineEdit *edit);
// The same for a 64-bit integer.
qint64 ReadInt64(const QLineEdit *edit);
// The text as an unsigned 32-bit number (a bit pattern: reason codes, flags); a larger number is the
// field's error, never cut.
quint32 ReadUInt32(const QLineEdit *edit);
// The text as a number written with the language's decimal separator, after the same length rule;
// the errors name `fieldName`, or the field's own name when empty.
double ReadFloat(const QLineEdit *edit, const QString &fieldName = QString());
// The text as a sum (GetSumm); the error names `fieldName`, or the field's own name when empty.
Currency ReadSumm(const QLineEdit *edit, const QString &fieldName = QString());
// The text as money, written as ReadFloat takes it; a number past what a Currency holds is the
// field's error as well.
Currency ReadCurrency(const QLineEdit *edit);
// The code the chosen item carries; a list with nothing chosen raises the field's error.
int ReadCode(const QComboBox *combo);
// A sum typed with "," or "." before its fraction, whatever the language, in kopecks (rounded half to
// even). Not a finite number, or too many kopecks for 64 bits: the field's error.
qint64 ReadKopecks(const QLineEdit *edit);
