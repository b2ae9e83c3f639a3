#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QPushButton;
class QScrollArea;

// "Коды причин изменения сведений о ККТ": one check box per reason a re-registration gives, each tagged
// with its bit in the reasons' code. Keeps nothing itself: a program that wants the boxes kept stores them.
class TfmReasonCodes : public QDialog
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
    // The wheel moves the list wherever it turns over the dialog, the button panel too.
    void wheelEvent(QWheelEvent *event) override;

private:
    QScrollArea *scrlbx;
    QPushButton *btnOk;
    QList<QCheckBox *> FCheckBoxes;
};
