#include "TestRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Texts the bench keeps in Russian in every language, as it does its forms' captions: fixed messages of
// its pages, not resource texts.
const QStringList FixedTexts = {
    QStringLiteral("Нет ни одного уведомления"),            // the notification archive, nothing to write
    QStringLiteral("Прошивка совпадает с эталонной."),      // the dump page's comparison
    QStringLiteral("Прошивка не совпадает с эталонной."),
    QStringLiteral(R"(Ошибка %1: %2\\n\\r)"),               // the dump reader's end, its \n\r shown as four characters
    QStringLiteral("Операция отменена"),                    // a stopped transfer
};

// The source with its comments blanked out, line breaks kept.
QString WithoutComments(const QString &source)
{
    QString text = source;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            for (++i; i < text.size() && text.at(i) != c; ++i)
                if (text.at(i) == u'\\')
                    ++i;
        } else if (text.mid(i, 2) == QLatin1String("//")) {
            for (; i < text.size() && text.at(i) != u'\n'; ++i)
                text[i] = u' ';
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            for (; i < text.size() && text.mid(i, 2) != QLatin1String("*/"); ++i)
                if (text.at(i) != u'\n')
                    text[i] = u' ';
            text.replace(i, 2, QStringLiteral("  "));
        }
    }
    return text;
}

// The index of the quote that closes the literal opened at `open`.
qsizetype EndOfLiteral(const QString &text, qsizetype open)
{
    qsizetype i = open + 1;
    for (; i < text.size() && text.at(i) != text.at(open); ++i)
        if (text.at(i) == u'\\')
            ++i;
    return i;
}

struct TLiteral
{
    qsizetype Start;
    QString Text;  // as written, escapes included
};

// The string literals of the expression from `from` on, to its closing parenthesis (or, for a throw,
// its semicolon); adjacent literals ("a" "b") make one.
QList<TLiteral> Literals(const QString &text, qsizetype from, bool toSemicolon)
{
    QList<TLiteral> literals;
    qsizetype lastEnd = -1;
    int depth = toSemicolon ? 0 : 1;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype open = i;
            i = EndOfLiteral(text, open);
            if (c == u'\'')
                continue;
            const QString part = text.mid(open + 1, i - open - 1);
            if (lastEnd >= 0 && text.mid(lastEnd, open - lastEnd).trimmed().isEmpty())
                literals.last().Text += part;
            else
                literals.append({open, part});
            lastEnd = i + 1;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth == 0 && !toSemicolon)
                break;
        } else if (c == u';' && depth == 0 && toSemicolon) {
            break;
        }
    }
    return literals;
}

// Whether the literal at `start` is what a GetRes or N_ call is given.
bool Translated(const QString &text, qsizetype start)
{
    qsizetype i = start - 1;
    while (i >= 0 && text.at(i).isSpace())
        --i;
    if (i < 0 || text.at(i) != u'(')
        return false;
    --i;
    while (i >= 0 && text.at(i).isSpace())
        --i;
    qsizetype first = i;
    while (first >= 0 && (text.at(first).isLetterOrNumber() || text.at(first) == u'_'))
        --first;
    const QStringView name = QStringView(text).mid(first + 1, i - first);
    return name == u"GetRes" || name == u"N_";
}

// "file:line: text" for each Cyrillic text of an error or a message box in the file that does not
// pass through GetRes and is not a fixed text.
QStringList Untranslated(const QString &fileName, const QString &relativeName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {relativeName + QStringLiteral(": cannot be read")};
    const QString text = WithoutComments(QString::fromUtf8(file.readAll()));
    // A throw, an error made, a message box shown.
    static const QRegularExpression sink(
        QStringLiteral(R"(\bthrow\b|\b(?:Exception|E[A-Z]\w*)\s*\(|\bMessageBoxes\(\)\s*\.\s*\w+\s*\()"));
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    QStringList misses;
    QSet<qsizetype> seen;
    for (const QRegularExpressionMatch &match : sink.globalMatch(text)) {
        const bool isThrow = match.captured().startsWith(QLatin1String("throw"));
        for (const TLiteral &literal : Literals(text, match.capturedEnd(), isThrow)) {
            if (seen.contains(literal.Start) || !literal.Text.contains(cyrillic) || Translated(text, literal.Start)
                || FixedTexts.contains(literal.Text))
                continue;
            seen.insert(literal.Start);
            const int line = int(QStringView(text).left(literal.Start).count(u'\n')) + 1;
            misses << QStringLiteral("%1:%2: \"%3\"").arg(relativeName).arg(line).arg(literal.Text);
        }
    }
    return misses;
}

} // namespace

// Every message the bench words itself, an error it raises or a message box it shows, reaches the user
// through GetRes, so lint.EnglishCatalogue holds it to have its English. The wizard translates nothing
// of its own: its texts are Russian in every language.
class TestEnglishMessages : public QObject
{
    Q_OBJECT

private slots:
    void messagesPassThroughGetRes();
};

void TestEnglishMessages::messagesPassThroughGetRes()
{
    const QString root = QStringLiteral(SOURCE_ROOT);
    QStringList misses;
    for (const char *folder : {"bench", "common"}) {
        QDirIterator files(root + u'/' + QLatin1String(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString fileName = files.next();
            misses << Untranslated(fileName, fileName.mid(root.size() + 1));
        }
    }
    misses.sort();
    for (const QString &miss : std::as_const(misses))
        qInfo().noquote() << miss;
    QVERIFY2(misses.isEmpty(), qPrintable(QStringLiteral("%1 messages are written without GetRes (listed above)")
                                              .arg(misses.size())));
}

REGISTER_TEST(TestEnglishMessages)
#include "tst_EnglishMessages.moc"
