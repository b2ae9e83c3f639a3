#include "LabelWidth.h"

#include <QEvent>
#include <QLabel>

namespace {

// The width the label asks for to show the text, as the label works it out.
int WidthFor(const QLabel *label, const QString &text)
{
    QLabel sample(text);
    sample.setFont(label->font());
    sample.setTextFormat(label->textFormat());
    sample.setAlignment(label->alignment());
    sample.setMargin(label->margin());
    sample.setIndent(label->indent());
    sample.setContentsMargins(label->contentsMargins());
    return sample.sizeHint().width();
}

// Holds the label at least as wide as its widest text, again whenever its font changes.
class TWidestText : public QObject
{
public:
    TWidestText(QLabel *label, const QStringList &texts) : QObject(label), FLabel(label), FTexts(texts)
    {
        label->installEventFilter(this);
        Fit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FLabel && event->type() == QEvent::FontChange)
            Fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void Fit()
    {
        int widest = 0;
        for (const QString &text : FTexts)
            widest = qMax(widest, WidthFor(FLabel, text));
        FLabel->setMinimumWidth(widest);
    }

    QLabel *FLabel;
    QStringList FTexts;
};

} // namespace

void KeepWidestText(QLabel *label, const QStringList &texts)
{
    new TWidestText(label, texts);
}
