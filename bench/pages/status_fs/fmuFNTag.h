#pragma once

#include "untPages.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;

// "Теги ОФД" of the group "ФН чеки (ФФД 1.05-1.2)": one fiscal tag of any value type, sent to the
// document or bound to its last item, and the driver's description of a tag number.
class TfmFNTag : public TPage
{
    Q_OBJECT

public:
    explicit TfmFNTag(QWidget *parent = nullptr);

    // The code of the chosen type; with none chosen, the field's error.
    int GetTagType() const;

private:
    // Chooses the type of that code; a code the list lacks leaves it without a choice.
    void SetTagType(int code);
    // Switches the value fields the type uses on and the others off; a type no row names leaves
    // them as they are.
    void UpdateControls(int type);
    // The tag into the driver, reading only the fields switched on.
    void UpdateDrvObject();
    void SetCurrentDateTime();
    void btnFNSendTagClick();
    void btnSendTagOperationClick();
    void btnFNGetTagDescriptionClick();

    QLineEdit *edtTagNumber;
    QComboBox *cbTagType;
    QLineEdit *edtTagDescription;
    QLineEdit *edtTagValueInt;
    QLineEdit *edtTagValueStr;
    QDateEdit *dtPickerDate;
    QTimeEdit *dtPickerTime;
    QLineEdit *edtTagVAlueFVLN;
    QLineEdit *edtTagValueBin;
    QLineEdit *edtTagValueLength;
};
