#pragma once

#include "untPages.h"

#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QScrollArea;
class QTimeEdit;
class TDriver;

// "Атрибуты чека" of the group "ФН чеки (ФФД 1.05-1.2)": the attributes of the receipt being formed
// (contacts, a user attribute, correction data) and the structured tags of format 1.2, each member
// sent only while its box is ticked.
class TfmFNCheckAttributes : public TPage
{
    Q_OBJECT

public:
    explicit TfmFNCheckAttributes(QWidget *parent = nullptr);

protected:
    // Every wheel turn over the page scrolls the box, a list or picker under the mouse included.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A string member of a structure: its tag, its box and how its text is read.
    struct TMember
    {
        int Tag;
        QCheckBox *Use;
        std::function<QString()> Text;
    };

    // The order number is typed only for a correction by order.
    void UpdateDocNumber();
    // The ticked members, each through `send` (a member of a structure, or a tag of the item).
    void SendMembers(const QList<TMember> &members, void (TDriver::*send)(int tag, const QString &text));

    void btnFnSendCustomerEmailClick();
    void btnSendSenderEmailClick();
    void btnSendUserAttributeClick();
    void btnSendCorrectionDataClick();
    void btnSendCustomerDataClick();
    void btnSendOperationRequisiteClick();
    void btnSendIndustryRequisiteClick();
    void btnSendIndustryRequisiteOperationClick();
    void btnSendCashlessPaymentInfoClick();

    QScrollArea *ScrollBox;
    QLineEdit *edtCustomerEmail;
    QLineEdit *edtSenderEmail;
    QLineEdit *edtUserAttributeName;
    QLineEdit *edtUserAttributeValue;
    QComboBox *cbCorrectionType;
    QLineEdit *edtDocNumber;
    QDateEdit *dtpDate;
    QList<TMember> FCustomerMembers;   // in the order they are sent
    QCheckBox *chkOperationID;
    QLineEdit *edtOperationID;
    QCheckBox *chkOperationData;
    QLineEdit *edtOperationData;
    QCheckBox *chkOperationDateTime;
    QDateEdit *dtOperationDate;
    QTimeEdit *dtOperationTime;
    QList<TMember> FIndustryMembers;   // in the order they are sent
    QLineEdit *edtCashlessSumm;
    QLineEdit *edtCashlessPaymentSign;
    QLineEdit *edtCashlessID;
    QLineEdit *edtCashlessDet;
    QCheckBox *chCashlessDet;
};
