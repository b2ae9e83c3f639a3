/*
 * Builds a modal editor for the emulated register's table cells: one row per cell, with the table,
 * row, field and name read-only and the value editable as text. On OK, each changed value is tried
 * on a copy of the tables. The first value refused selects its cell, shows an error and keeps the
 * dialog open. Only when every change passes are the changed cells kept for Changed().
 * ShowEmulatorTables runs the dialog on the GUI thread and hands back the changes only when it is
 * accepted.
 */
#include "fmEmulatorTables.h"

#include "MessageBoxes.h"
#include "ModalDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace {

enum TColumn { ColTable, ColRow, ColField, ColName, ColValue, ColumnCount };

// Only the editable flag is cleared, so these cells can still be selected and copied.
QTableWidgetItem *FixedItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TfmEmulatorTables::TfmEmulatorTables(const TDeviceTables &tables, QWidget *parent)
    : QDialog(parent), FTables(tables)
{
    setObjectName(QStringLiteral("fmEmulatorTables"));
    setWindowTitle(QStringLiteral("Таблицы эмулятора ККТ"));
    tblFields = new QTableWidget(this);
    tblFields->setObjectName(QStringLiteral("tblFields"));
    tblFields->setColumnCount(ColumnCount);
    tblFields->setHorizontalHeaderLabels(
        {QStringLiteral("Таблица"), QStringLiteral("Ряд"), QStringLiteral("Поле"), QStringLiteral("Название"),
         QStringLiteral("Значение")});
    tblFields->verticalHeader()->hide();
    tblFields->horizontalHeader()->setStretchLastSection(true);
    // The row index is the cell's index in this list; accept calls FTables.Cells() again and
    // relies on the same order to pair each row with its cell.
    const QList<TDeviceTables::TCell> cells = tables.Cells();
    tblFields->setRowCount(int(cells.size()));
    for (int index = 0; index < cells.size(); ++index) {
        const TDeviceTables::TCell &cell = cells[index];
        tblFields->setItem(index, ColTable, FixedItem(QString::number(cell.Table)));
        tblFields->setItem(index, ColRow, FixedItem(QString::number(cell.Row)));
        tblFields->setItem(index, ColField, FixedItem(QString::number(cell.Field)));
        tblFields->setItem(index, ColName, FixedItem(cell.Def->Name));
        tblFields->setItem(index, ColValue, new QTableWidgetItem(TDeviceTables::Text(*cell.Def, cell.Value)));
    }
    tblFields->resizeColumnsToContents();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfmEmulatorTables::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfmEmulatorTables::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tblFields);
    layout->addWidget(buttons);
    resize(640, 480);
}

void TfmEmulatorTables::accept()
{
    QList<TablesFile::TCell> changed;
    // Writes go to a copy so a refused value leaves FTables as it was shown; each accepted write
    // stays in the copy, so later checks see the earlier changes.
    TDeviceTables check = FTables;
    const QList<TDeviceTables::TCell> cells = FTables.Cells();
    for (int index = 0; index < cells.size(); ++index) {
        const TDeviceTables::TCell &cell = cells[index];
        const QString text = tblFields->item(index, ColValue)->text();
        if (text == TDeviceTables::Text(*cell.Def, cell.Value))
            continue;
        // The dialog stays open with the user's values, to be mended.
        if (check.WriteText(cell.Table, cell.Row, cell.Field, text) != 0) {
            tblFields->setCurrentCell(index, ColValue);
            MessageBoxes().ShowError(this, QStringLiteral("Таблица %1, ряд %2, поле %3 \"%4\": значение \"%5\" не подходит полю")
                                               .arg(cell.Table).arg(cell.Row).arg(cell.Field).arg(cell.Def->Name, text));
            return;
        }
        changed.append({cell.Table, cell.Row, cell.Field, text});
    }
    // Reached only when every changed value passed, so FChanged is never left half filled.
    FChanged = changed;
    QDialog::accept();
}

int ShowEmulatorTables(WId parent, const TDeviceTables &tables, QList<TablesFile::TCell> &changed)
{
    // Without a QApplication, or when called from another thread, this returns NoDialog before any
    // widget is made.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())
        || QThread::currentThread() != QCoreApplication::instance()->thread())
        return NoDialog;
    // A handle that names no widget of this program falls back to the active window, which may be
    // null.
    QWidget *owner = parent ? QWidget::find(parent) : nullptr;
    TfmEmulatorTables dialog(tables, owner ? owner : QApplication::activeWindow());
    const int result = ExecModal(&dialog);
    if (result == QDialog::Accepted)
        changed = dialog.Changed();
    // Any result other than Accepted, such as a closed window, is reported as Rejected.
    return result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
}
