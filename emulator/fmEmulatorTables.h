#pragma once

#include "TablesFile.h"

#include <QDialog>

class QTableWidget;

// The emulated driver's own table editor (ShowTablesDlg): every field of every table, its value
// edited in place. OK takes the changed values only when the register would take every one of them.
class TfmEmulatorTables : public QDialog
{
    Q_OBJECT

public:
    TfmEmulatorTables(const TDeviceTables &tables, QWidget *parent = nullptr);

    // The fields whose value the user changed, in the order of the list.
    const QList<TablesFile::TCell> &Changed() const { return FChanged; }

    void accept() override;

private:
    TDeviceTables FTables;
    QTableWidget *tblFields;
    QList<TablesFile::TCell> FChanged;
};

// Runs the editor modally, over `parent` when that names one of the program's windows: QDialog::Accepted
// with the changed fields, QDialog::Rejected, or NoDialog off the GUI thread, where no dialog can run.
inline constexpr int NoDialog = -1;
int ShowEmulatorTables(WId parent, const TDeviceTables &tables, QList<TablesFile::TCell> &changed);
