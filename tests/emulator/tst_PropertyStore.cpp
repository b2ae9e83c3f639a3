#include "PropertyStore.h"
#include "TestRegistry.h"

#include <QTest>

namespace D = TarvinDispId;

// The control's property values: a call's writes undone put back what it replaced, and only that.
class TestPropertyStore : public QObject
{
    Q_OBJECT

private slots:
    // Marks nest: the inner call's writes undone leave the outer call's; the outer call's undone leave
    // the values, and which of two was written last, as before either.
    void undoPutsBackWhatTheCallsSinceTheMarkWrote()
    {
        TPropertyStore props;
        props.SetValue(D::Summ1, Currency::FromInt(1));
        props.SetValue(D::Summ2, Currency::FromInt(2));
        QVERIFY(props.WrittenAfter(D::Summ2, D::Summ1));

        props.Mark();
        props.SetValue(D::Summ1, Currency::FromInt(10));
        props.SetValue(D::DocumentNumber, 7);
        props.Mark();
        props.SetValue(D::Summ1, Currency::FromInt(100));
        props.SetValue(D::Summ2, Currency::FromInt(200));
        props.SetValue(D::Summ2, Currency::FromInt(201));
        props.Undo();
        QCOMPARE(props.Value(D::Summ1), OleVariant(Currency::FromInt(10)));
        QCOMPARE(props.Value(D::Summ2), OleVariant(Currency::FromInt(2)));
        QVERIFY(props.WrittenAfter(D::Summ1, D::Summ2));
        props.Mark();
        props.SetValue(D::Summ2, Currency::FromInt(300));
        props.Keep();
        props.Undo();
        QCOMPARE(props.Value(D::Summ1), OleVariant(Currency::FromInt(1)));
        QCOMPARE(props.Value(D::Summ2), OleVariant(Currency::FromInt(2)));
        QCOMPARE(props.Int(D::DocumentNumber), 0);
        QVERIFY(props.WrittenAfter(D::Summ2, D::Summ1));

        // Kept, the writes stay, and no later undo reaches them.
        props.Mark();
        props.SetValue(D::Summ1, Currency::FromInt(5));
        props.Keep();
        props.Mark();
        props.Undo();
        QCOMPARE(props.Value(D::Summ1), OleVariant(Currency::FromInt(5)));
    }
};

REGISTER_TEST(TestPropertyStore)
#include "tst_PropertyStore.moc"
