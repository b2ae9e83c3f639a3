#pragma once

#include <QString>

class QWidget;

// The wizard's text-file dialogs: default extension ".txt", filters "*.txt" and "*.*", a save asking
// before it overwrites. The chosen file, or an empty text when the user cancels.
QString ChooseTextFileToSave(QWidget *parent, const QString &proposedName);
QString ChooseTextFileToOpen(QWidget *parent);
