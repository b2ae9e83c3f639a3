#pragma once

#include <QListView>
#include <QStringList>

// A read-only memo of whole lines for long listings: a list view, not a text document, so that tens of
// thousands of lines are appended without laying out a block per line. Lines are selected as rows and
// copied as text, one line a row.
class TLineMemo : public QListView
{
    Q_OBJECT

public:
    explicit TLineMemo(QWidget *parent = nullptr, const QString &name = QStringLiteral("Memo"));

    void Clear();
    void Append(const QStringList &lines);
    const QStringList &Lines() const;
    // The selected lines in their order, joined by line breaks, to the clipboard.
    void CopySelection();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    class TModel;
    TModel *FModel;
};
