#pragma once

#include <QString>
#include <functional>

class QWidget;

// Small pure routines of the wizard: the INN check, version comparison and display names.

// The running program's folder with a trailing '/'.
QString GetModuleDir();

// The re-registration reason 1..4 as the wizard names it; empty for any other code.
QString ReasonTypeName(int code);
// The fiscal data format version 0..4 as the wizard names it; empty for any other code.
QString FFDName(int code);

// Check digit over the first `length` - 1 characters of `text`. Raises EConvertError for a character
// that is no digit.
int INNCheckDigit(int length, const QString &text);
// A 10- or 12-digit INN whose check digits match; any other length is false. Raises EConvertError for
// a character that is no digit among those it converts.
bool CheckINN(const QString &text);

// -1, 0 or 1 as a1.a2.a3.a4 is below, equal to or above b1.b2.b3.b4, part by part.
int CompareVersion(quint32 a1, quint32 a2, quint32 a3, quint32 a4, quint32 b1, quint32 b2, quint32 b3, quint32 b4);

// Raises "Введите значение "<name>"!" for an empty text; blanks count as filled. The error names the
// field (EFieldError): `field`, where the name is not its label's.
void CheckRequiredField(const QString &text, const QString &name, QWidget *field = nullptr);
// Raises "Некорректное значение в поле "<name>"", naming the field as CheckRequiredField does: the field
// holds what the register would refuse.
[[noreturn]] void RaiseBadField(const QString &name, QWidget *field = nullptr);
// A TCP port the register takes: 1..65535.
bool IsValidPort(int port);
// The port typed in the field `name`: the conversion error for a text that is no integer, and
// RaiseBadField for a number the register would refuse.
int CheckedPort(const QString &text, const QString &name);
// An e-mail address as the register takes it: an "@" that is neither its first nor its last character.
bool IsValidEmail(const QString &text);
// CheckINN, a text with other than digits being no valid INN either.
bool IsValidINN(const QString &text);

// The value collected so far, else what the register keeps (`stored` is read only for an empty value).
QString Either(const QString &value, const std::function<QString()> &stored);
