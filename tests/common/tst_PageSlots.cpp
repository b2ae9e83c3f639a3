#include "PageSlots.h"
#include "TestRegistry.h"

#include <QObject>
#include <QTest>

namespace {

// A page that leaves its list as it goes and, on its way out, asks the list for a place, as a window
// does when freeing one page shows another.
class TLeavingPage : public QObject
{
public:
    TLeavingPage(TPageSlots<TLeavingPage> &list, int askedPlace) : FSlots(list), FAskedPlace(askedPlace) {}
    ~TLeavingPage() override
    {
        Answers.append(FSlots.Item(FAskedPlace));
        FSlots.Remove(this);
    }

    static inline QList<TLeavingPage *> Answers;

private:
    TPageSlots<TLeavingPage> &FSlots;
    int FAskedPlace;
};

} // namespace

class TestPageSlots : public QObject
{
    Q_OBJECT

private slots:
    void freeingGivesAndMakesNoPage();
};

// The first page asks for the pending third's place, the second for place 0, which by then holds the
// second itself: neither is given, and the third is not made.
void TestPageSlots::freeingGivesAndMakesNoPage()
{
    TPageSlots<TLeavingPage> list;
    int made = 0;
    list.Append(new TLeavingPage(list, 2));
    list.Append(new TLeavingPage(list, 0));
    list.AppendPending(&QObject::staticMetaObject, [&] { ++made; return new TLeavingPage(list, 0); });
    TLeavingPage::Answers.clear();
    list.FreeAll();
    QCOMPARE(TLeavingPage::Answers, (QList<TLeavingPage *>{nullptr, nullptr}));
    QCOMPARE(made, 0);
    QCOMPARE(list.Count(), 0);
}

REGISTER_TEST(TestPageSlots)
#include "tst_PageSlots.moc"
