/*
 * Turns a register's device tables into semicolon-separated UTF-8 text and back. Write walks
 * TDeviceTables::Cells, formats each value with TDeviceTables::Text and quotes it when its field
 * is a string. Read decodes the bytes and requires the header on the first line. It then splits
 * every further line with SplitLine, ReadNumber and ReadValue and checks it against the tables'
 * field definitions. `cells` is assigned only after every line has passed, so on failure the
 * caller's list is left as it was and `problem` names the line.
 */
#include "TablesFile.h"

#include <QStringDecoder>

namespace {

// Write emits this as the first line, and Read compares its first line to it exactly once a
// trailing CR is dropped.
const QByteArray Header = QByteArrayLiteral("table;row;field;value");

QString Quoted(const QString &text)
{
    QString quoted = text;
    // Doubling comes before wrapping, so `a"b` becomes `"a""b"`, which ReadValue turns back into
    // `a"b`.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A number of the address: decimal digits, no sign, not past 65535.
bool ReadNumber(QStringView text, int &number)
{
    // Five characters at most keep toInt within int. "65536" passes this test and is refused by
    // the final comparison, and an empty part such as in "1;;3" is refused here.
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    // Only digits remain, so toInt cannot fail; leading zeros are accepted, "007" giving 7.
    number = text.toInt();
    return number <= 0xFFFF;
}

// The value after the third ";": a quoted text (the rest of the line, inner quotes doubled) or a number
// as it stands; `quoted` tells which.
bool ReadValue(QStringView text, QString &value, bool &quoted)
{
    quoted = text.startsWith(u'"');
    if (!quoted) {
        value = text.toString();
        return true;
    }
    // A lone `"` (size 1) or an opening quote with no closing one is refused.
    if (text.size() < 2 || !text.endsWith(u'"'))
        return false;
    const QStringView inner = text.sliced(1, text.size() - 2);
    value.clear();
    value.reserve(inner.size());
    qsizetype from = 0;
    // For inner text `a""b`: the quote at 1 is followed by one at 2, so "a\"" is appended and
    // `from` becomes 3. No quote follows, so "b" is appended, giving `a"b`. A quote not followed
    // by another fails.
    for (qsizetype quote = inner.indexOf(u'"'); quote >= 0; quote = inner.indexOf(u'"', from)) {
        if (quote + 1 >= inner.size() || inner[quote + 1] != u'"')
            return false;
        value += inner.sliced(from, quote + 1 - from);
        from = quote + 2;
    }
    value += inner.sliced(from);
    return true;
}

// The three numbers of the address and the value's text after them.
bool SplitLine(QStringView line, TablesFile::TCell &cell, QStringView &value)
{
    int *const numbers[] = {&cell.Table, &cell.Row, &cell.Field};
    qsizetype from = 0;
    for (int *number : numbers) {
        const qsizetype separator = line.indexOf(u';', from);
        // A missing ";" or a non-number part fails; any further ";" belongs to the value.
        if (separator < 0 || !ReadNumber(line.sliced(from, separator - from), *number))
            return false;
        from = separator + 1;
    }
    // The value may be empty; it is then unquoted and is judged by ValueOfText.
    value = line.sliced(from);
    return true;
}

QString LineProblem(int line, const char *what)
{
    return QStringLiteral("Строка %1 файла таблиц: %2").arg(line).arg(QString::fromUtf8(what));
}

} // namespace

QByteArray TablesFile::Write(const TDeviceTables &tables)
{
    QString text = QString::fromLatin1(Header) + QStringLiteral("\r\n");
    for (const TDeviceTables::TCell &cell : tables.Cells()) {
        const QString value = TDeviceTables::Text(*cell.Def, cell.Value);
        text += QStringLiteral("%1;%2;%3;").arg(cell.Table).arg(cell.Row).arg(cell.Field)
                + (cell.Def->IsString ? Quoted(value) : value) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

bool TablesFile::Read(const QByteArray &data, const TDeviceTables &tables, QList<TCell> &cells, QString &problem)
{
    // With Stateless, the whole buffer is decoded in one call, and hasError reports any invalid
    // UTF-8 sequence in it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(data);
    if (decoder.hasError()) {
        problem = QStringLiteral("Файл таблиц не в кодировке UTF-8");
        return false;
    }
    QList<TCell> read;
    const QStringView all(text);
    int number = 0;
    // Walked line by line: the file may be large, and a list of its lines would double the work.
    for (qsizetype from = 0; from < all.size() || number == 0;) {
        qsizetype end = all.indexOf(u'\n', from);
        if (end < 0)
            end = all.size();
        QStringView line = all.sliced(from, end - from);
        from = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        ++number;
        if (number == 1) {
            if (line != QLatin1String(Header)) {
                problem = LineProblem(number, "нет заголовка \"table;row;field;value\"");
                return false;
            }
            continue;
        }
        TCell cell{0, 0, 0, {}};
        QStringView valueText;
        if (!SplitLine(line, cell, valueText)) {
            problem = LineProblem(number, "нужны номера таблицы, ряда и поля и значение через \";\"");
            return false;
        }
        bool quoted = false;
        const TFieldDef *def = nullptr;
        // Table() is reached only when Field found the table and field. Rows count from 1, so row
        // 0 is refused.
        if (tables.Field(cell.Table, cell.Field, def) != 0 || cell.Row < 1 || cell.Row > tables.Table(cell.Table)->Rows) {
            problem = LineProblem(number, "нет такого поля");
            return false;
        }
        OleVariant value;
        // The quoting must match the field's kind. For a string field, the length is checked in
        // QString units of the decoded text against def->Size.
        if (!ReadValue(valueText, cell.Text, quoted) || quoted != def->IsString
            || TDeviceTables::ValueOfText(*def, cell.Text, value) != 0 || (def->IsString && cell.Text.size() > def->Size)) {
            problem = LineProblem(number, "значение не подходит полю");
            return false;
        }
        // A field given twice is kept twice, in file order.
        read.append(cell);
    }
    cells = std::move(read);
    return true;
}
