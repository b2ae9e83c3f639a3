#pragma once

#include "OFDTemplates.h"
#include "ParamPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The link to the fiscal data operator: typed, taken from the register, or from a template file.
class TfmOFDParams : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmOFDParams(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;
    void btnOpenFileClick();
    void btnSaveFileClick();

private:
    void ReadFromKKT();
    TOFDTemplate Fields() const;
    void ShowFields(const TOFDTemplate &tpl);
    // The template file's fields shown; a file without the operator's settings changes nothing and says so.
    void ShowTemplate(const QString &fileName);
    void cbTemplateChange();
    void CheckFields();

    QLineEdit *edtOFDServer;
    QLineEdit *edtOFDPort;
    QLineEdit *edtOFDName;
    QLineEdit *edtOFDUrl;
    QLineEdit *edtINNOFD;
    QLineEdit *edtTaxOfficeURL;
    QLabel *lblServerKM;
    QLineEdit *edtServerKM;
    QLabel *lblPortKM;
    QLineEdit *edtPortKM;
    QLineEdit *edtSenderEmail;
    QComboBox *cbTemplate;
    QPushButton *btnOpenFile;
    QPushButton *btnSaveFile;
    QStringList FFileList;
    // What the fields showed when the page appeared: the first list item puts it back.
    TOFDTemplate FDefParams;
};
