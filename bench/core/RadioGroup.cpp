#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(QWidget *parent) : TRadioGroup(QString(), parent) {}

TRadioGroup::TRadioGroup(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent), FButtons(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    // Switching items unchecks the old button after the new one is already checked: one notice per change.
    connect(FButtons, &QButtonGroup::idToggled, this, &TRadioGroup::UpdateItemIndex);
}

void TRadioGroup::SetItems(const QStringList &items)
{
    const QList<QAbstractButton *> old = FButtons->buttons();
    qDeleteAll(old);
    FItems = items;
    for (qsizetype i = 0; i < FItems.size(); ++i) {
        auto *button = new QRadioButton(FItems[i], this);
        button->setObjectName(QStringLiteral("qt_radiogroup_item"));
        FButtons->addButton(button, int(i));
        layout()->addWidget(button);
    }
    SetItemIndex(FItemIndex);
}

QStringList TRadioGroup::Items() const
{
    return FItems;
}

int TRadioGroup::ItemIndex() const
{
    return FItemIndex;
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton *button = FButtons->button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = FButtons->checkedButton()) {
        // An exclusive group never lets its checked button go; lift that for the moment.
        FButtons->setExclusive(false);
        checked->setChecked(false);
        FButtons->setExclusive(true);
    }
    UpdateItemIndex();
}

void TRadioGroup::UpdateItemIndex()
{
    const int index = FButtons->checkedId();
    if (index == FItemIndex)
        return;
    FItemIndex = index;
    emit ItemIndexChanged(index);
}
