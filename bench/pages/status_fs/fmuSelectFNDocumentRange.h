#pragma once

#include <QDialog>

class QSpinBox;

// The range of the storage's documents to list: numbers 1 to the last one the storage has. An up-down
// step that would put the first number above the last is refused; a typed number is taken as it is.
class TfmSelectFNDocumentRange : public QDialog
{
    Q_OBJECT

public:
    TfmSelectFNDocumentRange(int lastNumber, QWidget *parent = nullptr);

    int FirstNumber() const;
    int LastNumber() const;

private:
    QSpinBox *edtFirstDocumentNumber;
    QSpinBox *edtLastDocumentNumber;
};

// Shows the dialog for the numbers 1 to `last`; on OK the chosen numbers are in `first` and `last`.
// The page asks only when the storage has documents; a `last` of 0 would offer 1 to 0, which reads nothing.
bool QuerySelectFNDocumentRange(QWidget *parent, int &first, int &last);
