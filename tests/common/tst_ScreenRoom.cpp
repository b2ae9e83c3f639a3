#include "ScreenRoom.h"
#include "TestRegistry.h"

#include <QTest>

Q_DECLARE_METATYPE(TWindowPlace)

// A window's place kept between runs, under a window manager's frame: a title bar of 20 and borders of
// 1 around the window, on a screen of 1366 x 768 (the offscreen tests have no such frame).
class TestScreenRoom : public QObject
{
    Q_OBJECT

private slots:
    void keptPlaceIsTheFramesCorner_data();
    void keptPlaceIsTheFramesCorner();
    void keptPlaceComesBackWholeOnTheScreen_data();
    void keptPlaceComesBackWholeOnTheScreen();
};

namespace {

const QMargins Frame(1, 20, 1, 1);
const QRect Screen(0, 0, 1366, 768);

} // namespace

void TestScreenRoom::keptPlaceIsTheFramesCorner_data()
{
    QTest::addColumn<QRect>("normal");  // the window's own area when neither maximized nor full screen
    QTest::addColumn<QPoint>("kept");
    QTest::newRow("a window in the middle") << QRect(311, 149, 745, 510) << QPoint(310, 129);
    // Its own area right below the screen's edge: maximized, its frame is at the edge.
    QTest::newRow("a window at the top") << QRect(1, 20, 745, 510) << QPoint(0, 0);
}

void TestScreenRoom::keptPlaceIsTheFramesCorner()
{
    QFETCH(QRect, normal);
    QFETCH(QPoint, kept);
    const TWindowPlace place = PlaceOfWindow(normal, Frame);
    QCOMPARE(place.FrameTopLeft, kept);
    QCOMPARE(place.Size, normal.size());
    // Placed again, the frame goes where it was, and the window's own area with it.
    const TWindowPlace again = PlaceOnScreen(place, Frame, Screen);
    QCOMPARE(QRect(again.FrameTopLeft + QPoint(Frame.left(), Frame.top()), again.Size), normal);
}

void TestScreenRoom::keptPlaceComesBackWholeOnTheScreen_data()
{
    QTest::addColumn<TWindowPlace>("kept");
    QTest::addColumn<TWindowPlace>("placed");
    QTest::newRow("on the screen") << TWindowPlace{{310, 129}, {745, 510}} << TWindowPlace{{310, 129}, {745, 510}};
    // What an earlier run kept after a session that ended maximized: the frame's top taken for the
    // window's own, its title bar 20 above the screen, and then that kept again.
    QTest::newRow("title bar above the screen") << TWindowPlace{{-1, -20}, {1362, 740}}
                                                << TWindowPlace{{0, 0}, {1362, 740}};
    QTest::newRow("as large as the screen") << TWindowPlace{{0, 0}, {1366, 749}} << TWindowPlace{{0, 0}, {1364, 747}};
    QTest::newRow("past the right and bottom edges") << TWindowPlace{{1000, 600}, {745, 510}}
                                                     << TWindowPlace{{619, 237}, {745, 510}};
}

void TestScreenRoom::keptPlaceComesBackWholeOnTheScreen()
{
    QFETCH(TWindowPlace, kept);
    QFETCH(TWindowPlace, placed);
    const TWindowPlace place = PlaceOnScreen(kept, Frame, Screen);
    QCOMPARE(place.FrameTopLeft, placed.FrameTopLeft);
    QCOMPARE(place.Size, placed.Size);
    QVERIFY(Screen.contains(QRect(place.FrameTopLeft, place.Size.grownBy(Frame))));
}

REGISTER_TEST(TestScreenRoom)
#include "tst_ScreenRoom.moc"
