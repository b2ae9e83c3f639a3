#pragma once

#include "ParamPage.h"
#include "ZeltFile.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Closes the fiscal storage's archive as soon as it is shown; in client-firm mode the closing report
// can then be saved for the client.
class TfmCloseFN : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmCloseFN(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;
    void btnSaveZeltClick();

private:
    void CloseArchive();
    void GatherZeltParams();
    void SetZeltVisible(bool visible);

    QLabel *lblStatus;
    QLabel *lblZeltFactoryCode;
    QLineEdit *edtZeltFactoryCode;
    QPushButton *btnSaveZelt;
    TZeltCloseFNRec FZeltParams;
};
