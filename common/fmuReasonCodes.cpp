#include "fmuReasonCodes.h"

#include "ControlTag.h"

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

// A reason and its bit in the code; its number in the list is the bit + 1.
struct TReason
{
    int Bit;
    const char *Caption;
};

// Bits 22..30 are not given out; 31 is "other reasons".
const TReason Reasons[] = {
    {0, "1. Замена фискального накопителя"},
    {1, "2. Замена оператора фискальных данных"},
    {2, "3. Изменение наименования пользователя контрольно-кассовой техники"},
    {3, "4. Изменение адреса и (или) места установки (применения) контрольно-кассовой техники"},
    {4, "5. Перевод ККТ из автономного режима в режим передачи данных"},
    {5, "6. Перевод ККТ из режима передачи данных в автономный режим"},
    {6, "7. Изменение версии модели ККТ"},
    {7, "8. Изменение перечня систем налогообложения, применяемых при осуществлении расчетов"},
    {8, "9. Изменение номера автоматического устройства для расчетов, в составе которого применяется ККТ"},
    {9, "10. Перевод ККТ из автоматического режима в неавтоматический режим (осуществление расчетов кассиром)"},
    {10, "11. Перевод ККТ из неавтоматического режима (осуществление расчетов кассиром) в автоматический режим"},
    {11, "12. Перевод ККТ из режима, не позволяющего формировать БСО, в режим, позволяющий формировать БСО"},
    {12, "13. Перевод ККТ из режима, позволяющего формировать БСО, в режим, не позволяющий формировать БСО"},
    {13, "14. Перевод ККТ из режима расчетов в сети Интернет (позволяющего не печатать кассовый чек и БСО) в режим, "
         "позволяющий печатать кассовый чек и БСО"},
    {14, "15. Перевод ККТ из режима, позволяющего печатать кассовый чек и БСО, в режим расчетов в сети Интернет "
         "(позволяющего не печатать кассовый чек и БСО)"},
    {15, "16. Перевод ККТ из режима, позволяющего оказывать услуги платежного агента (субагента) или банковского "
         "платежного агента, в режим, не позволяющий оказывать услуги платежного агента (субагента) или банковского "
         "платежного агента"},
    {16, "17. Перевод ККТ из режима, не позволяющего оказывать услуги платежного агента (субагента) или банковского "
         "платежного агента в режим, позволяющий оказывать услуги платежного агента (субагента) или банковского "
         "платежного агента"},
    {17, "18. Перевод ККТ из режима, позволяющего применять ККТ при приеме ставок и выплате денежных средств в виде "
         "выигрыша при осуществлении деятельности по проведению азартных игр, в режим, не позволяющий применять ККТ "
         "при приеме ставок и выплате денежных средств в виде выигрыша при осуществлении деятельности по проведению "
         "азартных игр"},
    {18, "19. Перевод ККТ из режима, не позволяющего применять ККТ при приеме ставок и выплате денежных средств в виде "
         "выигрыша при осуществлении деятельности по проведению азартных игр, в режим, позволяющий применять ККТ при "
         "приеме ставок и выплате денежных средств в виде выигрыша при осуществлении деятельности по проведению "
         "азартных игр"},
    {19, "20. Перевод ККТ из режима, позволяющего применять ККТ при приеме денежных средств при реализации лотерейных "
         "билетов, электронных лотерейных билетов, приеме лотерейных ставок и выплате денежных средств в виде "
         "выигрыша при осуществлении деятельности по проведению лотерей, в режим, не позволяющий применять ККТ при "
         "приеме денежных средств при реализации лотерейных билетов, электронных лотерейных билетов, приеме "
         "лотерейных ставок и выплате денежных средств в виде выигрыша при осуществлении деятельности по проведению "
         "лотерей"},
    {20, "21. Перевод ККТ из режима, не позволяющего применять ККТ при приеме денежных средств при реализации "
         "лотерейных билетов, электронных лотерейных билетов, приеме лотерейных ставок и выплате денежных средств в "
         "виде выигрыша при осуществлении деятельности по проведению лотерей, в режим, позволяющий применять ККТ при "
         "приеме денежных средств при реализации лотерейных билетов, электронных лотерейных билетов, приеме "
         "лотерейных ставок и выплате денежных средств в виде выигрыша при осуществлении деятельности по проведению "
         "лотерей"},
    {21, "22. Изменение версии ФФД"},
    {31, "32. Иные причины"},
};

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
    for (const TReason &reason : Reasons) {
        auto *box = new QCheckBox(content);
        box->setObjectName(QStringLiteral("chk%1").arg(row));
        SetTag(box, reason.Bit);
        const QString caption = QString::fromUtf8(reason.Caption);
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
    scrlbx->setWidget(content);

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
