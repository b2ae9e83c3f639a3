/*
 * Hands the service folder's page groups to CheckPageTable, together with its four expected group
 * names in order.
 */
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"

#include <QTest>

// The folder's page table.
class TestServicePages : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreMadeAsTheirRowsSay()
    {
        CheckPageTable(ServicePageGroups(), {"Сервис", "БД чеков", "Прочее", "Kasvel"});
    }
};

REGISTER_TEST(TestServicePages)

#include "tst_ServicePages.moc"
