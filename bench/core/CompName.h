#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks for a computer's network name, the current one offered. True and `name` set (trimmed) on OK;
// false and `name` unchanged on Cancel or an empty answer.
bool BrowseComputer(QWidget *parent, QString &name, const QString &title);

// The dialog behind BrowseComputer: gets the current name in `name` and the instruction text; true
// for OK with the answer in `name`. Tests install one so nothing blocks; an empty one restores the
// real dialog.
using TBrowseComputerDialog = std::function<bool(QWidget *parent, QString &name, const QString &title)>;
void SetBrowseComputerDialog(TBrowseComputerDialog dialog);
