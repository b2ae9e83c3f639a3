#include "PageLayout.h"

#include "ResultMemo.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class TNumberKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            if (text.size() == 1 && text[0].isPrint() && !(text[0] >= u'0' && text[0] <= u'9'))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void AcceptDigitKeysOnly(QLineEdit *edit)
{
    edit->installEventFilter(new TNumberKeyFilter(edit));
}

TPageLayout::TPageLayout(QWidget *page, int buttonColumns) : FPage(page), FColumns(qMax(1, buttonColumns))
{
    auto *layout = new QHBoxLayout(page);
    FPanel = new QWidget(page);
    FPanel->setObjectName(QStringLiteral("pnlButtons"));
    // The buttons keep their size; the memo takes the width the window gains.
    FPanel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(FPanel);
    column->setContentsMargins(0, 0, 0, 0);
    FFields = new QFormLayout;
    FButtons = new QGridLayout;
    column->addLayout(FFields);
    column->addLayout(FButtons);
    column->addStretch();
    layout->addWidget(FPanel);
}

QPlainTextEdit *TPageLayout::AddMemo()
{
    QPlainTextEdit *memo = CreateResultMemo(FPage);
    auto *layout = static_cast<QHBoxLayout *>(FPage->layout());
    layout->insertWidget(0, memo, 1);
    return memo;
}

QLineEdit *TPageLayout::AddEdit(const char *name, const QString &label, const QString &text)
{
    auto *edit = new QLineEdit(text, FPanel);
    edit->setObjectName(QString::fromUtf8(name));
    FFields->addRow(label, edit);
    return edit;
}

QPushButton *TPageLayout::AddButton(const char *name, const QString &caption, const QString &hint,
                                    std::function<void()> click)
{
    auto *button = new QPushButton(caption, FPanel);
    button->setObjectName(QString::fromUtf8(name));
    button->setToolTip(hint);
    QObject::connect(button, &QPushButton::clicked, FPage, std::move(click));
    FButtons->addWidget(button, FButtonCount / FColumns, FButtonCount % FColumns);
    ++FButtonCount;
    return button;
}
