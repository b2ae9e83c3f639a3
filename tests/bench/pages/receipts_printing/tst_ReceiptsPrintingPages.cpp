/*
 * Checks that ReceiptsPrintingPageGroups makes its pages as its table rows describe, under these
 * five captions in this order.
 */
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"

#include <QTest>

// The folder's page table.
class TestReceiptsPrintingPages : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreMadeAsTheirRowsSay()
    {
        CheckPageTable(ReceiptsPrintingPageGroups(),
                       {"Чеки (ФФД 1.0)", "Отчеты", "Печать текста", "Печать графики", "Параметры устройства"});
    }
};

REGISTER_TEST(TestReceiptsPrintingPages)

#include "tst_ReceiptsPrintingPages.moc"
