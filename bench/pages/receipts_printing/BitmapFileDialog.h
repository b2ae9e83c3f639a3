#pragma once

#include <QString>

class QWidget;

// The bitmap a user picks to print, through the modal seam; empty when cancelled. The dialog opens on
// `current` when there is one, else in the program's folder.
QString AskBitmapFile(QWidget *parent, const QString &current = {});
