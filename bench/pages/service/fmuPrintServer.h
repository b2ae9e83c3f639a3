#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QComboBox;
class QLineEdit;
class TTarvin;

// "Сервер печати" of the group "Прочее": connects the driver to the print server of a computer, takes
// and frees a port there (also as the administrator), and creates or frees the bench's driver object.
// No handler checks its result: the info panel tells it.
class TfmPrintServer : public TPage
{
    Q_OBJECT

public:
    explicit TfmPrintServer(QWidget *parent = nullptr);

protected:
    // Shows the driver's computer and port, read only from a driver object that exists already.
    void showEvent(QShowEvent *event) override;

private:
    enum class TBefore { None, ComputerName, ComNumber };
    void Run(int (TTarvin::*method)(), TBefore before);
    void btnComputerNameClick();
    void btnCreateDriverClick();
    void btnDeleteDriverClick();

    TPageLayout FLayout;
    QLineEdit *edtComputerName;
    QComboBox *cbCOMNumber;
};
