#pragma once

#include <QListWidget>

// The list of choices a wizard page centres: borderless on the page's colour, 30 pixels a row; a
// double-click on a choice goes on as "Далее >" does.
class TChoiceList : public QListWidget
{
    Q_OBJECT

public:
    explicit TChoiceList(QWidget *parent = nullptr);

    // Replaces the choices; the list grows to show them all.
    void SetItems(const QStringList &items);
    // Puts the list in the middle of its page's width, `top` pixels down.
    void CenterIn(int pageWidth, int top);
};
