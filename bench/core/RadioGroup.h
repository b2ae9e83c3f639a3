#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A caption over a column of radio buttons, one per item; the checked button is the item index.
// The buttons are named "qt_radiogroup_item" so the settings store keeps the index, not each button.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget *parent = nullptr);
    explicit TRadioGroup(const QString &caption, QWidget *parent = nullptr);

    // Replaces the buttons; the item index stays while it still names an item, else none is checked.
    void SetItems(const QStringList &items);
    QStringList Items() const;

    // -1 when no item is checked.
    int ItemIndex() const;
    // An index out of range checks none.
    void SetItemIndex(int index);

signals:
    void ItemIndexChanged(int index);

private:
    void UpdateItemIndex();

    QButtonGroup *FButtons;
    QStringList FItems;
    int FItemIndex = -1;
};
