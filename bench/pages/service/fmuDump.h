#pragma once

#include "BaseForm.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QTableView;

// The unit a dump was read from, as the driver names it.
struct TDeviceRec
{
    int Code = 0;
    QString Description;
};

// The dump viewer: a memory image as a hex grid, saved to a file or compared with a reference file.
class TfmDump : public QDialog, public TBaseForm
{
    Q_OBJECT

public:
    TfmDump(QWidget *owner, const QByteArray &dump, const TDeviceRec &device);

    const TDeviceRec &Device() const { return FDevice; }
    // Whether the file holds exactly the image. A file of another size is not read.
    bool SameAsFile(const QString &fileName) const;

private:
    void btnSaveClick();
    void btnCompareClick();

    QByteArray FDump;
    TDeviceRec FDevice;
    QTableView *Grid;
};

// Shows the viewer modally over the owner.
void ShowDumpDlg(QWidget *owner, const QByteArray &dump, const TDeviceRec &device);

// Asks for a file name (asking before it overwrites) and writes the image's bytes there, whole or not
// at all; nothing when the user cancels. The page and the viewer save through this alike.
void SaveDumpAs(QWidget *owner, const QByteArray &dump, const char *dialogName);
