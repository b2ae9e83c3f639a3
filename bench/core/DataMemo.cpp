#include "DataMemo.h"

#include <QMimeData>

namespace {

// The document keeps a line break as a paragraph separator and a lone LF as a line separator, the one
// character a paragraph may hold across a break.
QString ToDocument(QString text)
{
    text.replace(QLatin1String("\r\n"), QString(QChar::ParagraphSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

} // namespace

TDataMemo::TDataMemo(const QString &name, QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(name);
}

QString TDataMemo::Text() const
{
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void TDataMemo::SetText(const QString &text)
{
    setPlainText(ToDocument(text));
}

void TDataMemo::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        textCursor().insertText(ToDocument(source->text()));
}
