#pragma once

#include <QStringList>

class QLabel;

// A label whose text the page changes (a parameter's meaning for the kind chosen) keeps the width of the
// widest of its texts in its own font, under any font it is given: the fields beside it keep their place.
void KeepWidestText(QLabel *label, const QStringList &texts);
