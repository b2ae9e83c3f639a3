#pragma once

#include "untPages.h"

#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Агент" of the group "ФН чеки (ФФД 1.05-1.2)": the agent and supplier tags of a receipt, bound to
// the last item or sent to the document. The operation page sends the item's tags through it.
class TfmFNAgent : public TPage
{
    Q_OBJECT

public:
    explicit TfmFNAgent(QWidget *parent = nullptr);

    // The supplier's INN goes with an item only: its button stays off in document mode.
    void EnableButtons(bool value) override;

    // The tags of the item just registered, each sent as its boxes say. The first failing driver
    // call ends the handler through Check.
    void SendAgentSignPosition();
    void SendAgentDataPosition();
    void SendSupplierINN();
    void SendSupplierDataPosition();

    // The agent sign: the ticked boxes as bits 0 to 6.
    int GetAgentSign() const;

private:
    // A tag typed in an edit and sent when its box is ticked; a list field holds several values.
    struct TTagField
    {
        int Tag;
        QLineEdit *Edit;
        QCheckBox *Use;
        bool List;
    };

    bool ItemMode() const;
    void UpdateView();
    void SendAgentSignDocument();
    void SendAgentDataDocument();
    void SendSupplierDataDocument();
    void btnFNSendAgentSignClick();
    void btnSendAgentDataClick();
    void btnSendSupplierINNClick();
    void btnSendSupplierDataClick();

    QRadioButton *rbTagsPosition;
    QRadioButton *rbTagsDocument;
    QList<QCheckBox *> FAgentBoxes;  // bit 0 first
    QList<TTagField> FAgentData;     // in the order they are sent
    TTagField F1171;
    TTagField F1225;
    QLineEdit *edtSupplierINN;
    QCheckBox *chkUse1226;
    QPushButton *btnSendSupplierINN;
};
