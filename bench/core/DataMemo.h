#pragma once

#include <QPlainTextEdit>

// A memo of data for the register, read the way a Windows memo holds its text: lines joined by CR LF.
// A line feed without a carriage return belongs to its line (Shift+Enter, or pasted), as the register's
// data may carry one; in the memo it is a soft line break, so it shows as a break but stays in the line.
class TDataMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TDataMemo(const QString &name, QWidget *parent = nullptr);

    QString Text() const;
    // CR LF opens a new line; a lone LF stays inside its line.
    void SetText(const QString &text);

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
