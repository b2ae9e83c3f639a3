#include "ChoiceList.h"

#include "untController.h"

namespace {

constexpr int ItemHeight = 30;
constexpr int ListWidth = 280;

} // namespace

TChoiceList::TChoiceList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("listBox"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont larger = font();
    larger.setPointSizeF(larger.pointSizeF() * 1.2);
    setFont(larger);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    setPalette(colours);
    connect(this, &QListWidget::itemDoubleClicked, this, [] { Controller().Next(); });
}

void TChoiceList::SetItems(const QStringList &items)
{
    clear();
    int width = ListWidth;
    for (const QString &text : items) {
        new QListWidgetItem(text, this);
        width = qMax(width, fontMetrics().horizontalAdvance(text) + 24);
    }
    for (int row = 0; row < count(); ++row)
        item(row)->setSizeHint(QSize(width, ItemHeight));
    setFixedSize(width, count() * ItemHeight + 2);
}

void TChoiceList::CenterIn(int pageWidth, int top)
{
    move((pageWidth - width()) / 2, top);
}
