/*
 * Checks that the folder's page groups build the pages "Состояние", "ФН сервис" and "ФН чеки (ФФД
 * 1.05-1.2)" as their table rows describe, through CheckPageTable.
 */
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"

#include <QTest>

// The folder's page table.
class TestStatusFsPages : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreMadeAsTheirRowsSay()
    {
        CheckPageTable(StatusFsPageGroups(), {"Состояние", "ФН сервис", "ФН чеки (ФФД 1.05-1.2)"});
    }
};

REGISTER_TEST(TestStatusFsPages)

#include "tst_StatusFsPages.moc"
