#include "DocumentArchive.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Documents by their number alone: the type given, a receipt of income where it is one, the number as
// its sign, and where it is kept as its TLV ("stored" or "added"), so a document shows whence it came.
TArchivedDocument ArchiveEntry(int number, int type, const QByteArray &kept)
{
    TArchivedDocument document;
    document.Number = number;
    document.Type = type;
    document.CheckType = type == 3 ? 1 : 0;
    document.DateTime = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
    document.FiscalSign = quint32(number);
    document.Tlv = kept;
    return document;
}

// A store's documents in a list, as the archive reads them; it answers for every document it holds, as
// a store another program or a later commit added to does.
class TListedDocuments : public TDocumentSource
{
public:
    explicit TListedDocuments(QList<TArchivedDocument> documents) : FDocuments(std::move(documents)) {}

    QByteArray StoreId() const override { return QByteArrayLiteral("listed"); }
    QList<TArchivedDocument> Read(int first, int last) const override
    {
        QList<TArchivedDocument> read;
        for (const TArchivedDocument &document : FDocuments)
            if (document.Number >= first && document.Number <= last)
                read << document;
        return read;
    }
    std::optional<TArchivedDocument> LastOf(const QList<int> &types, int upTo) const override
    {
        std::optional<TArchivedDocument> found;
        for (const TArchivedDocument &document : FDocuments)
            if (document.Number <= upTo && types.contains(document.Type))
                found = document;
        return found;
    }
    TKindCounts Kinds(int first, int last) const override
    {
        TKindCounts kinds;
        for (const TArchivedDocument &document : FDocuments)
            if (document.Number >= first && document.Number <= last)
                ++kinds[{document.Type, document.CheckType}];
        return kinds;
    }

private:
    QList<TArchivedDocument> FDocuments;
};

// An archive whose store holds documents of `storedTypes` numbered from `first` on, of which it took
// the first `known` (-1: all); then documents of `addedTypes` added, numbered after those.
TDocumentArchive ArchiveOf(int first, const QList<int> &storedTypes, int known, const QList<int> &addedTypes)
{
    QList<TArchivedDocument> stored;
    for (qsizetype i = 0; i < storedTypes.size(); ++i)
        stored << ArchiveEntry(first + int(i), storedTypes[i], "stored");
    TDocumentArchive archive;
    const int count = known < 0 ? int(storedTypes.size()) : known;
    archive.SetStored(std::make_shared<TListedDocuments>(stored), first, count);
    for (qsizetype i = 0; i < addedTypes.size(); ++i)
        archive << ArchiveEntry(first + count + int(i), addedTypes[i], "added");
    return archive;
}

// "4 added": the document's number and where it was kept; "none".
QString Whence(const std::optional<TArchivedDocument> &document)
{
    return document ? QStringLiteral("%1 %2").arg(document->Number).arg(QString::fromLatin1(document->Tlv))
                    : QStringLiteral("none");
}

// "2/0 x1, 3/1 x2": each kind (type/receipt type) and how many.
QString KindsText(const TKindCounts &kinds)
{
    QStringList text;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        text << QStringLiteral("%1/%2 x%3").arg(it.key().first).arg(it.key().second).arg(it.value());
    return text.join(QStringLiteral(", "));
}

} // namespace

// The storage's archive across its seam: the documents its store holds, read when asked for, then those
// added since; each document found where it is kept, once, and none the archive does not hold.
class TestDocumentArchive : public QObject
{
    Q_OBJECT

private slots:
    void findEitherSideOfTheSeam_data();
    void findEitherSideOfTheSeam();
    void lastOfLooksPastAPartWithoutTheKind_data();
    void lastOfLooksPastAPartWithoutTheKind();
    void kindsFromAnIndexCountEachDocumentOnce_data();
    void kindsFromAnIndexCountEachDocumentOnce();
    void walkGivesEveryDocumentOnceInOrder_data();
    void walkGivesEveryDocumentOnceInOrder();
};

void TestDocumentArchive::findEitherSideOfTheSeam_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("storedTypes");
    QTest::addColumn<int>("known");
    QTest::addColumn<QList<int>>("addedTypes");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("found");
    const QList<int> three{2, 3, 3};
    const QList<int> two{3, 21};
    QTest::newRow("the first stored") << 1 << three << -1 << two << 1 << "1 stored";
    QTest::newRow("the last stored") << 1 << three << -1 << two << 3 << "3 stored";
    QTest::newRow("the first added") << 1 << three << -1 << two << 4 << "4 added";
    QTest::newRow("the last added") << 1 << three << -1 << two << 5 << "5 added";
    QTest::newRow("past the last added") << 1 << three << -1 << two << 6 << "none";
    QTest::newRow("zero") << 1 << three << -1 << two << 0 << "none";
    QTest::newRow("nothing added, the last stored") << 1 << three << -1 << QList<int>{} << 3 << "3 stored";
    QTest::newRow("nothing added, past the last stored") << 1 << three << -1 << QList<int>{} << 4 << "none";
    QTest::newRow("nothing stored, the first added") << 1 << QList<int>{} << -1 << two << 1 << "1 added";
    // A store that does not begin at 1: the first stored is found by its own number.
    QTest::newRow("from 10, below the first") << 10 << three << -1 << two << 9 << "none";
    QTest::newRow("from 10, the first stored") << 10 << three << -1 << two << 10 << "10 stored";
    QTest::newRow("from 10, the last stored") << 10 << three << -1 << two << 12 << "12 stored";
    QTest::newRow("from 10, the first added") << 10 << three << -1 << two << 13 << "13 added";
    // A copy of the archive taken before the store kept more (what a command finds to go back to, the
    // receipt database's reading): it holds what it took, nothing the store keeps since.
    QTest::newRow("the store holding more since, the last taken") << 1 << QList<int>{2, 3, 3, 3, 3} << 3 << QList<int>{}
                                                                 << 3 << "3 stored";
    QTest::newRow("the store holding more since, the next") << 1 << QList<int>{2, 3, 3, 3, 3} << 3 << QList<int>{} << 4
                                                            << "none";
    QTest::newRow("the store holding more since, one added") << 1 << QList<int>{2, 3, 3, 3, 3} << 3 << QList<int>{21}
                                                             << 4 << "4 added";
}

void TestDocumentArchive::findEitherSideOfTheSeam()
{
    QFETCH(int, first);
    QFETCH(QList<int>, storedTypes);
    QFETCH(int, known);
    QFETCH(QList<int>, addedTypes);
    QFETCH(int, number);
    QFETCH(QString, found);
    const TDocumentArchive archive = ArchiveOf(first, storedTypes, known, addedTypes);
    QCOMPARE(Whence(archive.Find(number)), found);
}

void TestDocumentArchive::lastOfLooksPastAPartWithoutTheKind_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("storedTypes");
    QTest::addColumn<int>("known");
    QTest::addColumn<QList<int>>("addedTypes");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("upTo");
    QTest::addColumn<QString>("found");
    // Stored: a shift opened (1), two receipts (2, 3); added: two receipts (4, 5) and a report (6).
    const QList<int> stored{2, 3, 3};
    const QList<int> added{3, 3, 21};
    QTest::newRow("a kind only stored") << 1 << stored << -1 << added << QList<int>{2} << INT_MAX << "1 stored";
    QTest::newRow("a kind only added") << 1 << stored << -1 << added << QList<int>{21} << INT_MAX << "6 added";
    QTest::newRow("a kind in both parts") << 1 << stored << -1 << added << QList<int>{3} << INT_MAX << "5 added";
    QTest::newRow("up to the last stored, the kind added too") << 1 << stored << -1 << added << QList<int>{3} << 3
                                                               << "3 stored";
    QTest::newRow("up to an added one without the kind") << 1 << stored << -1 << QList<int>{21, 3} << QList<int>{3} << 4
                                                          << "3 stored";
    QTest::newRow("either kind, the later added") << 1 << stored << -1 << added << QList<int>{2, 3} << 4 << "4 added";
    QTest::newRow("either kind, the later stored") << 1 << stored << -1 << added << QList<int>{21, 2} << 5 << "1 stored";
    QTest::newRow("a kind in neither part") << 1 << stored << -1 << added << QList<int>{5} << INT_MAX << "none";
    QTest::newRow("up to zero") << 1 << stored << -1 << added << QList<int>{2, 3} << 0 << "none";
    QTest::newRow("nothing added, a kind stored") << 1 << stored << -1 << QList<int>{} << QList<int>{2} << INT_MAX
                                                  << "1 stored";
    QTest::newRow("nothing stored, a kind added") << 1 << QList<int>{} << -1 << added << QList<int>{3} << 3 << "2 added";
    QTest::newRow("from 10, a kind only stored") << 10 << stored << -1 << added << QList<int>{2} << INT_MAX
                                                 << "10 stored";
    QTest::newRow("from 10, up to below the first") << 10 << stored << -1 << added << QList<int>{2, 3} << 9 << "none";
    // The store keeps a report past what the archive took (a later commit): the archive has none.
    QTest::newRow("the store holding more since") << 1 << QList<int>{2, 3, 3, 21} << 3 << QList<int>{}
                                                  << QList<int>{21} << INT_MAX << "none";
    QTest::newRow("the store holding more since, the kind added")
        << 1 << QList<int>{2, 3, 3, 21, 21} << 3 << QList<int>{3, 21} << QList<int>{21} << INT_MAX << "5 added";
    QTest::newRow("the store holding more since, an earlier one stored")
        << 1 << QList<int>{21, 3, 3, 21} << 3 << QList<int>{3} << QList<int>{21} << INT_MAX << "1 stored";
}

void TestDocumentArchive::lastOfLooksPastAPartWithoutTheKind()
{
    QFETCH(int, first);
    QFETCH(QList<int>, storedTypes);
    QFETCH(int, known);
    QFETCH(QList<int>, addedTypes);
    QFETCH(QList<int>, types);
    QFETCH(int, upTo);
    QFETCH(QString, found);
    const TDocumentArchive archive = ArchiveOf(first, storedTypes, known, addedTypes);
    std::optional<TArchivedDocument> last;
    switch (types.size()) {
    case 1:
        last = archive.LastOf({types[0]}, upTo);
        break;
    case 2:
        last = archive.LastOf({types[0], types[1]}, upTo);
        break;
    default:
        QFAIL("one or two kinds");
    }
    QCOMPARE(Whence(last), found);
}

void TestDocumentArchive::kindsFromAnIndexCountEachDocumentOnce_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("storedTypes");
    QTest::addColumn<int>("known");
    QTest::addColumn<QList<int>>("addedTypes");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("kinds");
    // Stored: a shift opened, two receipts, the shift closed (indexes 0..3); added: a shift opened and
    // a receipt (4, 5).
    const QList<int> stored{2, 3, 3, 5};
    const QList<int> added{2, 3};
    QTest::newRow("all") << 1 << stored << -1 << added << 0 << "2/0 x2, 3/1 x3, 5/0 x1";
    QTest::newRow("from inside the stored") << 1 << stored << -1 << added << 2 << "2/0 x1, 3/1 x2, 5/0 x1";
    QTest::newRow("from the last stored") << 1 << stored << -1 << added << 3 << "2/0 x1, 3/1 x1, 5/0 x1";
    QTest::newRow("from the first added") << 1 << stored << -1 << added << 4 << "2/0 x1, 3/1 x1";
    QTest::newRow("from the last added") << 1 << stored << -1 << added << 5 << "3/1 x1";
    QTest::newRow("from the end") << 1 << stored << -1 << added << 6 << "";
    QTest::newRow("nothing added, from inside the stored") << 1 << stored << -1 << QList<int>{} << 1
                                                           << "3/1 x2, 5/0 x1";
    QTest::newRow("from 10, from inside the stored") << 10 << stored << -1 << added << 2 << "2/0 x1, 3/1 x2, 5/0 x1";
    QTest::newRow("the store holding more since") << 1 << QList<int>{2, 3, 3, 5, 5} << 3 << QList<int>{21} << 1
                                                  << "3/1 x2, 21/0 x1";
}

void TestDocumentArchive::kindsFromAnIndexCountEachDocumentOnce()
{
    QFETCH(int, first);
    QFETCH(QList<int>, storedTypes);
    QFETCH(int, known);
    QFETCH(QList<int>, addedTypes);
    QFETCH(int, from);
    QFETCH(QString, kinds);
    const TDocumentArchive archive = ArchiveOf(first, storedTypes, known, addedTypes);
    QCOMPARE(KindsText(archive.Kinds(from)), kinds);
}

void TestDocumentArchive::walkGivesEveryDocumentOnceInOrder_data()
{
    QTest::addColumn<int>("stored");   // in the store, all taken but for `known`
    QTest::addColumn<int>("known");    // -1: all
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("from");     // the index the walk begins at
    QTest::addColumn<int>("moved");    // a stored document whose date moved; 0 none
    // The store is read 256 documents at a time.
    QTest::newRow("255 stored") << 255 << -1 << 2 << 0 << 0;
    QTest::newRow("256 stored") << 256 << -1 << 2 << 0 << 0;
    QTest::newRow("257 stored") << 257 << -1 << 2 << 0 << 0;
    QTest::newRow("257 stored, nothing added") << 257 << -1 << 0 << 0 << 0;
    QTest::newRow("513 stored") << 513 << -1 << 1 << 0 << 0;
    QTest::newRow("257 stored, from the last of the first block") << 257 << -1 << 2 << 255 << 0;
    QTest::newRow("257 stored, from the first of the second block") << 257 << -1 << 2 << 256 << 0;
    QTest::newRow("257 stored, from the first added") << 257 << -1 << 2 << 257 << 0;
    QTest::newRow("300 in the store, 257 taken") << 300 << 257 << 2 << 0 << 0;
    QTest::newRow("257 stored, the last of the first block moved") << 257 << -1 << 2 << 0 << 256;
    QTest::newRow("257 stored, the first of the second block moved") << 257 << -1 << 2 << 0 << 257;
}

void TestDocumentArchive::walkGivesEveryDocumentOnceInOrder()
{
    QFETCH(int, stored);
    QFETCH(int, known);
    QFETCH(int, added);
    QFETCH(int, from);
    QFETCH(int, moved);
    TDocumentArchive archive = ArchiveOf(1, QList<int>(stored, 3), known, QList<int>(added, 3));
    const QDateTime movedDate(QDate(2026, 12, 2), QTime(10, 0));
    if (moved) {
        TArchivedDocument document = *archive.Find(moved);
        document.DateTime = movedDate;
        archive.Replace(document);
    }
    const int taken = known < 0 ? stored : known;
    QStringList expected;
    for (int number = from + 1; number <= taken + added; ++number)
        expected << QStringLiteral("%1 %2%3").arg(number).arg(number <= taken ? QStringLiteral("stored") : QStringLiteral("added"),
                                                             number == moved ? QStringLiteral(" moved") : QString());
    QStringList walked;
    for (const TArchivedDocument &document : archive.From(from))
        walked << QStringLiteral("%1 %2%3").arg(document.Number).arg(QString::fromLatin1(document.Tlv),
                                                                    document.DateTime == movedDate ? QStringLiteral(" moved") : QString());
    QCOMPARE(walked, expected);
    // The archive's size and its ends agree with the walk.
    QCOMPARE(archive.size(), qsizetype(taken + added));
    QCOMPARE(archive.LastNumber(), taken + added);
    QCOMPARE(Whence(archive.last()), Whence(archive.Find(taken + added)));
}

REGISTER_TEST(TestDocumentArchive)

#include "tst_DocumentArchive.moc"
