#pragma once

#include "BaseForm.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QPushButton;
class QScrollArea;

// "Коды причин изменения сведений о ККТ": one check box per reason a re-registration gives, each tagged
// with its bit in the reasons' code. Keeps nothing itself: a program that wants the boxes kept stores them.
class TfmReasonCodes : public QDialog, public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmReasonCodes(QWidget *parent = nullptr);

    // The bits of the checked boxes.
    quint32 GetCode() const;
    // Checks each box whose bit is set and clears the others; bits without a box are ignored.
    void SetCode(quint32 value);
    // The box tagged with this bit, or nullptr.
    QCheckBox *FindCheckBox(int tag) const;

protected:
    // The wheel moves the list by its delta in pixels wherever it turns over the dialog (with Shift
    // sideways), ahead of the list's own scrolling by lines.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QScrollArea *scrlbx;
    QPushButton *btnOk;
    QList<QCheckBox *> FCheckBoxes;
    QWidget *FContent;  // the list until the scroll box first shows it
};
