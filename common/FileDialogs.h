#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a file dialog offers, as a page's form gives it.
struct TFileDialog
{
    const char *Name;          // the dialog's object name ("dlgSave")
    QStringList Filters = {};  // "Текстовые файлы (*.txt)"; none: any file
    QString DefaultExt = {};   // given to a name to save under chosen without one; none when empty
    QString FileName = {};     // proposed; none when empty
    QString Folder = {};       // where it starts; the current folder when empty
    QString Title = {};
};

// Every file dialog of the programs runs through these (modal, through ExecModal, so tests answer
// them), made for each use: a dialog kept among a page's children would have its buttons switched
// with the page's. They return the chosen name, or an empty string when the user cancelled; `filter`
// receives the index of the filter chosen. A name to save under gets the default extension rule
// (WithDefaultExt); a file opened keeps its own name ("upd_app" is not "upd_app.bin").
QString AskSaveFileName(QWidget *parent, const TFileDialog &dialog, int *filter = nullptr);
QString AskOpenFileName(QWidget *parent, const TFileDialog &dialog);

// A name typed without an extension gets `ext` (when there is one); a name with one is kept.
QString WithDefaultExt(const QString &fileName, const QString &ext);
