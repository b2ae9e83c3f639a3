#pragma once

#include "BaseForm.h"

#include <QDialog>

// "О программе": the product, the firm and the program's version.
class TfmAbout : public QDialog, public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmAbout(QWidget *owner = nullptr);
};

// Shows the about box modally over the owner window.
void ShowAboutBox(QWidget *owner);
