#include "fmuReasonCodes.h"

#include "ControlTag.h"
#include "RegistrationTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr QSize DesignSize(730, 519);

// The caption of a box: wrapped over lines, and a click on it clicks the box, as a box's own text would.
class TReasonLabel : public QLabel
{
public:
    TReasonLabel(const QString &text, QCheckBox *box, QWidget *parent) : QLabel(text, parent)
    {
        setWordWrap(true);
        setBuddy(box);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        event->setAccepted(event->button() == Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        if (auto *box = qobject_cast<QCheckBox *>(buddy())) {
            box->setFocus(Qt::MouseFocusReason);
            box->click();
        }
    }
};

} // namespace

TfmReasonCodes::TfmReasonCodes(QWidget *parent) : QDialog(parent, Qt::Tool), TBaseForm(this)
{
    setObjectName(QStringLiteral("fmReasonCodes"));
    setWindowTitle(QStringLiteral("Коды причин изменения сведений о ККТ"));
    // Qt's sizes are the client area's: the design's client width is also its least.
    resize(DesignSize);
    setMinimumWidth(DesignSize.width());

    // The content is left unnamed: the stored names of the boxes read "fmReasonCodes.scrlbx.chk0".
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setColumnStretch(1, 1);
    int row = 0;
    // Bits 22..30 are not given out; a reason's number in the list is its bit + 1.
    for (const TReasonText &reason : RegistrationReasonTexts()) {
        auto *box = new QCheckBox(content);
        box->setObjectName(QStringLiteral("chk%1").arg(row));
        SetTag(box, reason.Bit);
        const QString caption =
            QStringLiteral("%1. %2").arg(reason.Bit + 1).arg(QString::fromUtf8(reason.Text.Msgid()));
        box->setAccessibleName(caption);
        auto *label = new TReasonLabel(caption, box, content);
        label->setObjectName(QStringLiteral("lbl%1").arg(row));
        grid->addWidget(box, row, 0, Qt::AlignTop);
        grid->addWidget(label, row, 1);
        FCheckBoxes.append(box);
        ++row;
    }
    grid->setRowStretch(row, 1);

    scrlbx = new QScrollArea(this);
    scrlbx->setObjectName(QStringLiteral("scrlbx"));
    scrlbx->setWidgetResizable(true);
    scrlbx->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The boxes take the keys, the first from the start; Tab brings each into view as it reaches it.
    scrlbx->setFocusPolicy(Qt::NoFocus);
    // The list goes into the scroll box when the dialog first shows: placing it there wraps the 23 long
    // captions, most of what making the dialog costs, and most runs never show it. Till then it sits
    // where the box puts it, so its boxes have their names and settings already.
    FContent = content;
    content->setParent(scrlbx->viewport());
    content->hide();

    auto *pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    btnOk = new QPushButton(QStringLiteral("OK"), pnlBottom);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto *bottomLayout = new QHBoxLayout(pnlBottom);
    bottomLayout->addStretch();
    bottomLayout->addWidget(btnOk);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scrlbx, 1);
    layout->addWidget(pnlBottom);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    // A wheel event reaches the widget under the mouse first: every one of them hands it to the dialog.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void TfmReasonCodes::showEvent(QShowEvent *event)
{
    if (FContent) {
        scrlbx->setWidget(FContent);
        FContent = nullptr;
    }
    QDialog::showEvent(event);
}

quint32 TfmReasonCodes::GetCode() const
{
    quint32 code = 0;
    for (const QCheckBox *box : FCheckBoxes)
        if (box->isChecked())
            code |= quint32(1) << Tag(box);
    return code;
}

void TfmReasonCodes::SetCode(quint32 value)
{
    for (QCheckBox *box : FCheckBoxes)
        box->setChecked((value >> Tag(box)) & 1);
}

bool TfmReasonCodes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QDialog::eventFilter(watched, event);
    const auto *wheel = static_cast<QWheelEvent *>(event);
    QScrollBar *bar =
        wheel->modifiers() & Qt::ShiftModifier ? scrlbx->horizontalScrollBar() : scrlbx->verticalScrollBar();
    // Some platforms hand a wheel turned with Shift over as a sideways turn.
    const QPoint delta = wheel->angleDelta();
    bar->setValue(bar->value() - (delta.y() != 0 ? delta.y() : delta.x()));
    return true;
}

QCheckBox *TfmReasonCodes::FindCheckBox(int tag) const
{
    for (QCheckBox *box : FCheckBoxes)
        if (Tag(box) == tag)
            return box;
    return nullptr;
}
