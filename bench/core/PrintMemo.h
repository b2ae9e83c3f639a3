#pragma once

#include <QPlainTextEdit>

class QLabel;
class TPageLoop;

// A memo of text for the register to print. It holds at most MaxLength characters however they come:
// typed, pasted or loaded from a file (a plain text edit has no limit of its own). Its lines are the
// ones printed: a final line break opens no further line.
class TPrintMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int MaxLength = 4096;

    explicit TPrintMemo(const QString &name, QWidget *parent = nullptr);

    QStringList Lines() const;
    // Shows the number of Lines in the label now and whenever the text changes.
    void ShowLineCount(QLabel *label);

    // A UTF-8 file (with or without its byte-order mark), else one in Windows-1251. A file too long for
    // the memo, a folder or an unreadable file raises an error naming it and leaves the memo as it was;
    // a file far too long is refused before it is read.
    void LoadFromFile(const QString &fileName);
    // The lines in UTF-8, each ending in CR LF, written whole or not at all.
    void SaveToFile(const QString &fileName) const;
    // The same behind an open or save dialog (filters "Текстовые файлы (*.txt)" and "Все файлы (*.*)");
    // nothing happens when the user cancels.
    void Open(QWidget *page);
    void SaveAs(QWidget *page) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Characters the memo can still take in place of its selection.
    qsizetype Room() const;

};

// Prints the lines one by one in the driver's current font (`PrintStringWithFont`), letting window
// messages run after each; a failing line or "Прервать" ends it after that line.
void PrintMemoLines(TPageLoop &loop, const QStringList &lines);
