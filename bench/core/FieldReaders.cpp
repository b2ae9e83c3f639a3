/*
 * Converts the contents of line edits and combo boxes into typed values. Every failure becomes an
 * error that starts with the field's name, taken from a property set from its label or else from
 * the object name. The integer and float readers first run CheckIntStr on the text, then the
 * library converter. They rethrow the converter's EConvertError with the field prefix and its
 * original message on a new line.
 */
#include "FieldReaders.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "gnugettext.h"
#include "untUtil.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

namespace {

constexpr const char *FieldNameProperty = "FieldName";

QString FieldError(const QString &name)
{
    return GetRes("Некорректное значение в поле") + QStringLiteral(" \"") + name + u'"';
}

QString FieldError(const QWidget *field)
{
    return FieldError(FieldName(field));
}

} // namespace

void SetFieldName(QWidget *field, const QString &label)
{
    // "Sum: " becomes "Sum": trimmed, one trailing colon cut, then trimmed again.
    QString name = label.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    field->setProperty(FieldNameProperty, name.trimmed());
}

QString FieldName(const QWidget *field)
{
    const QString name = field->property(FieldNameProperty).toString();
    return name.isEmpty() ? field->objectName() : name;
}

namespace {

template <class T> T ReadInteger(const QLineEdit *edit, T (*convert)(const QString &))
{
    const QString text = edit->text();
    CheckIntStr(text, FieldName(edit));
    try {
        return convert(text);
    } catch (const EConvertError &e) {
        throw EConvertError(FieldError(edit) + QStringLiteral("\r\n") + e.Message);
    }
}

} // namespace

int ReadInt(const QLineEdit *edit)
{
    return ReadInteger(edit, &StrToInt);
}

qint64 ReadInt64(const QLineEdit *edit)
{
    return ReadInteger(edit, &StrToInt64);
}

quint32 ReadUInt32(const QLineEdit *edit)
{
    bool ok = false;
    // Parsed as unsigned 64-bit, so a value above 4294967295 is caught rather than wrapped.
    const qulonglong value = edit->text().trimmed().toULongLong(&ok, 10);
    if (!ok || value > 0xFFFFFFFFull)
        throw EConvertError(FieldError(edit) + QStringLiteral("\r\n") +
                            GetRes("\"%1\" не является целым числом от 0 до 4294967295").arg(edit->text()));
    return quint32(value);
}

double ReadFloat(const QLineEdit *edit, const QString &fieldName)
{
    const QString text = edit->text();
    const QString name = fieldName.isEmpty() ? FieldName(edit) : fieldName;
    CheckIntStr(text, name);
    try {
        return StrToFloat(text);
    } catch (const EConvertError &e) {
        throw EConvertError(FieldError(name) + QStringLiteral("\r\n") + e.Message);
    }
}

Currency ReadCurrency(const QLineEdit *edit)
{
    Currency value;
    // FromDouble reports a value that a Currency cannot hold, and that becomes the field's error.
    if (!Currency::FromDouble(ReadFloat(edit), value))
        throw EConvertError(FieldError(edit) + QStringLiteral("\r\n") +
                            GetRes("\"%1\" не является числом с плавающей точкой").arg(edit->text()));
    return value;
}

Currency ReadSumm(const QLineEdit *edit, const QString &fieldName)
{
    return GetSumm(edit->text(), fieldName.isEmpty() ? FieldName(edit) : fieldName);
}

qint64 ReadKopecks(const QLineEdit *edit)
{
    QString text = edit->text().trimmed();
    // Comma and dot both work as the decimal separator, because the text is read with the C locale
    // whatever the language.
    text.replace(u',', u'.');
    bool ok = false;
    // Rounded in the default mode, to the nearest and half to even.
    const double kopecks = std::nearbyint(QLocale::c().toDouble(text, &ok) * 100);
    // 2^63 is the first value past qint64; casting a double beyond the range is undefined.
    constexpr double Limit = 9223372036854775808.0;
    // For example, "0,125" gives exactly 12.5, which rounds to 12, while "0,375" gives 37.5, which
    // rounds to 38.
    if (!ok || !std::isfinite(kopecks) || kopecks >= Limit || kopecks < -Limit)
        throw EConvertError(FieldError(edit) + QStringLiteral("\r\n") +
                            GetRes("\"%1\" не является числом с плавающей точкой").arg(edit->text()));
    return qint64(kopecks);
}

int ReadCode(const QComboBox *combo)
{
    bool ok = false;
    const int code = combo->currentData().toInt(&ok);
    // Index -1 means nothing is chosen; an item whose data is not an integer fails the same way.
    if (combo->currentIndex() < 0 || !ok)
        throw Exception(FieldError(combo));
    return code;
}
