/*
 * Plain helpers for the pages: names for codes, the INN check-digit test, version comparison, port
 * and e-mail checks, and raising EFieldError for empty or refused fields.
 */
#include "untUtils.h"

#include "MessageBoxes.h"
#include "SysUtils.h"
#include "untVInfo.h"

#include <QFileInfo>
#include <array>

namespace {

// Example: FFDName(2) picks index 2, "ФФД 1.05"; ReasonTypeName(0) gives index -1 and an empty
// text.
QString NameOf(int code, std::initializer_list<const char *> names, int first)
{
    const int index = code - first;
    if (index < 0 || index >= int(names.size()))
        return {};
    return QString::fromUtf8(names.begin()[index]);
}

// The position is 1-based. CheckINN's length test keeps it within the text.
int DigitAt(const QString &text, int position)
{
    return StrToInt(QString(text.at(position - 1)));
}

} // namespace

QString GetModuleDir()
{
    return QFileInfo(GetModuleFileName()).absolutePath() + QLatin1Char('/');
}

QString ReasonTypeName(int code)
{
    return NameOf(code, {"Замена ФН", "Замена ОФД", "Изменение реквизитов", "Изменение настроек ККТ"}, 1);
}

QString FFDName(int code)
{
    return NameOf(code, {"ФФД 1.0 beta", "ФФД 1.0 new", "ФФД 1.05", "ФФД 1.1", "ФФД 1.2"}, 0);
}

int INNCheckDigit(int length, const QString &text)
{
    // A shorter prefix uses the last weights of the list.
    static constexpr std::array<int, 11> Weights = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    int sum = 0;
    // For length 10 the nine digits use Weights[2..10], for 11 they use Weights[1..10], and for 12
    // they use all eleven. A sum whose remainder by 11 is 10 gives the digit 0.
    for (int i = 1; i < length; ++i)
        sum += DigitAt(text, i) * Weights[12 - length + i - 1];
    return sum % 11 % 10;
}

bool CheckINN(const QString &text)
{
    switch (text.size()) {
    case 10:
        return DigitAt(text, 10) == INNCheckDigit(10, text);
    case 12:
        // The 11th digit is checked over the first ten digits, and the 12th over the first eleven,
        // the 11th included.
        return DigitAt(text, 11) == INNCheckDigit(11, text) && DigitAt(text, 12) == INNCheckDigit(12, text);
    default:
        return false;
    }
}

int CompareVersion(quint32 a1, quint32 a2, quint32 a3, quint32 a4, quint32 b1, quint32 b2, quint32 b3, quint32 b4)
{
    const std::array<quint32, 4> a = {a1, a2, a3, a4};
    const std::array<quint32, 4> b = {b1, b2, b3, b4};
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return a[i] > b[i] ? 1 : -1;
    return 0;
}

void CheckRequiredField(const QString &text, const QString &name, QWidget *field)
{
    if (text.isEmpty())
        throw EFieldError(QStringLiteral("Введите значение \"%1\"!").arg(name), name, field);
}

void RaiseBadField(const QString &name, QWidget *field)
{
    throw EFieldError(QStringLiteral("Некорректное значение в поле \"%1\"").arg(name), name, field);
}

bool IsValidPort(int port)
{
    return port >= 1 && port <= 65535;
}

int CheckedPort(const QString &text, const QString &name)
{
    const int port = StrToInt(text);
    if (!IsValidPort(port))
        RaiseBadField(name);
    return port;
}

bool IsValidEmail(const QString &text)
{
    // Only the first '@' counts: "a@b" passes, while "@b", "a@" and a text with no '@' (index -1)
    // fail.
    const qsizetype at = text.indexOf(u'@');
    return at > 0 && at < text.size() - 1;
}

bool IsValidINN(const QString &text)
{
    try {
        return CheckINN(text);
    } catch (const EConvertError &) {
        return false;
    }
}

QString Either(const QString &value, const std::function<QString()> &stored)
{
    return value.isEmpty() ? stored() : value;
}
