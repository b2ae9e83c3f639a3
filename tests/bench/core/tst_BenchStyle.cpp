#include "BenchStyle.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTest>

namespace {

// The image plug-ins this process has loaded, by the libraries mapped into it.
bool ImagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

// The bench's style: the style's own in all but the menu bar's overflow arrow, which it draws.
class TestBenchStyle : public QObject
{
    Q_OBJECT

private slots:
    void menuBarIsMadeWithoutTheImagePlugins();
};

// Runs alone in its process (one test class a run), so no other test has loaded a plug-in before.
void TestBenchStyle::menuBarIsMadeWithoutTheImagePlugins()
{
    QVERIFY(!ImagePluginLoaded());
    const QString base = QApplication::style()->name();
    auto *style = new TBenchStyle;
    QApplication::setStyle(style);
    QCOMPARE(style->baseStyle()->name(), base);
    QMenuBar bar;
    bar.addMenu(QStringLiteral("Файл"));
    QVERIFY(!ImagePluginLoaded());
    const QIcon arrow = bar.style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QVERIFY(!arrow.pixmap(QSize(8, 16)).isNull());
}

REGISTER_TEST(TestBenchStyle)
#include "tst_BenchStyle.moc"
