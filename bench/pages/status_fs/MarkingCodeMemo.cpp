/*
 * Keeps the group separator, character 29, visible in the marking-code editor by writing it as
 * GroupSeparatorText, whether typed or pasted, and turns that text back into the character for the
 * driver in SeparatorsToCode. Lines gives the edited text with its CR LF pairs removed.
 */
#include "MarkingCodeMemo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>

namespace {

const QChar GroupSeparator(29);

QString ShowSeparators(QString text)
{
    return text.replace(GroupSeparator, QLatin1String(GroupSeparatorText));
}

} // namespace

TMarkingCodeMemo::TMarkingCodeMemo(const QString &name, const QString &text, QWidget *parent) : TDataMemo(name, parent)
{
    SetText(text);
}

QString TMarkingCodeMemo::Lines() const
{
    // Only CR LF pairs are removed; a lone LF or CR stays in the code.
    return Text().remove(QLatin1String("\r\n"));
}

QString SeparatorsToCode(QString text)
{
    // Escaped and case-insensitive, so "<0x1d>" is matched as well.
    static const QRegularExpression separator(QRegularExpression::escape(QLatin1String(GroupSeparatorText)),
                                              QRegularExpression::CaseInsensitiveOption);
    return text.replace(separator, GroupSeparator);
}

void TMarkingCodeMemo::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == GroupSeparator) {
        insertPlainText(QLatin1String(GroupSeparatorText));
        return;
    }
    TDataMemo::keyPressEvent(event);
}

void TMarkingCodeMemo::insertFromMimeData(const QMimeData *source)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (source == clipboard->mimeData() && source->hasText()) {
        clipboard->setText(ShowSeparators(source->text()));
        source = clipboard->mimeData();  // the old data went with the clipboard's change
    }
    TDataMemo::insertFromMimeData(source);
}
