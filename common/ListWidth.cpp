#include "ListWidth.h"

#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

namespace {

// Characters a list shows at the least, as an edit does.
constexpr int LeastCharacters = 14;

// The option the list paints itself with: QComboBox fills it in a member it keeps protected.
struct TOptionAccess : QComboBox
{
    using QComboBox::initStyleOption;
};

QStyleOptionComboBox ListOption(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    (combo->*(&TOptionAccess::initStyleOption))(&option);
    return option;
}

int TextRoom(const QComboBox *combo, const QStyleOptionComboBox &option)
{
    // The style draws the label one pixel in from each side of the edit field.
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
}

// What of a text shows: QComboBox asks for no room for the blanks at its end ("0. Cамостоятельно "),
// which draw nothing, so they count for neither the room nor an ellipsis.
QString Drawn(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

bool IsElided(const QComboBox *combo)
{
    return combo->fontMetrics().horizontalAdvance(Drawn(combo->currentText())) > TextRoom(combo, ListOption(combo));
}

// Paints the closed list as QComboBox does, its chosen text elided to the room, and shows the whole
// text as the tooltip of an elided one.
class TOneWidth : public QObject
{
public:
    explicit TOneWidth(QComboBox *combo) : QObject(combo), FCombo(combo) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != FCombo || FCombo->isEditable())
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Paint) {
            Paint();
            return true;
        }
        if (event->type() == QEvent::ToolTip && IsElided(FCombo)) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), FCombo->currentText(), FCombo);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Paint() const
    {
        QStylePainter painter(FCombo);
        painter.setPen(FCombo->palette().color(QPalette::Text));
        QStyleOptionComboBox option = ListOption(FCombo);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (FCombo->currentIndex() < 0 && !FCombo->placeholderText().isEmpty()) {
            option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
            option.currentText = FCombo->placeholderText();
        }
        option.currentText = FCombo->fontMetrics().elidedText(Drawn(option.currentText), Qt::ElideRight, TextRoom(FCombo, option));
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

    QComboBox *FCombo;
};

} // namespace

void KeepOneWidth(QComboBox *combo)
{
    // The size hint covers every item, the least size the fourteen characters: no choice changes either.
    // A column wider than the widest item (a page wider than its view) does not widen the list.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumContentsLength(LeastCharacters);
    QSizePolicy policy = combo->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Maximum);
    combo->setSizePolicy(policy);
    combo->installEventFilter(new TOneWidth(combo));
}
