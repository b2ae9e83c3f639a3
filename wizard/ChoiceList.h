#pragma once

#include <QListWidget>

class QLayout;

// The list of choices a wizard page centres: borderless on the page's colour, 30 pixels a row (more
// for a font that needs it); a double-click on a choice goes on as "Далее >" does.
class TChoiceList : public QListWidget
{
    Q_OBJECT

public:
    explicit TChoiceList(QWidget *parent = nullptr);

    // Replaces the choices; the list grows to show them all.
    void SetItems(const QStringList &items);
};

// Lays `page` out around its list: the list in the middle of the page's width, `top` pixels down, and
// the rows `above` and `below` it (either may be null), `gap` pixels apart, starting at the list's left
// edge. `below` may reach past the list's right edge (the page is made wide enough for its size hint)
// and takes the width right of that edge: a row that keeps its controls' widths ends in a stretch. Call
// it once the list has its choices.
void LayOutChoicePage(QWidget *page, TChoiceList *list, int top, int gap, QWidget *above, QLayout *below);
