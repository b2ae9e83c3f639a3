/*
 * Checks how operator templates are written to XML, read back from it, and found in a folder. One
 * template serves as the fixture for both the byte-exact output and the save-then-load round trip.
 * Each reading case starts from a template whose name and port hold "keep", so a row shows both
 * what a successful read overwrites and what a failed one leaves alone. Folder listing runs
 * against a temporary directory that is removed when the test ends.
 */
#include "ErrorText.h"
#include "OFDTemplates.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The values follow the element order of the expected XML below, so the byte comparison also pins
// down which field feeds which element; the empty PortKM is what produces the self-closing
// element.
const TOFDTemplate Yarus{"ofd.example", "7777", "ЯРУС (ОФД-Я)", "ofd.example.ru", "7704358518", "www.nalog.gov.ru",
                         "km.example", "", "shop@mail.ru"};

// Opens the file write-only, which truncates it, and writes the bytes as given; a failed open
// fails the current test and skips the write.
void Write(const QString &fileName, const QByteArray &data)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

// The operator templates: the file written byte for byte, read whatever the order, listed by name.
class TestOFDTemplates : public QObject
{
    Q_OBJECT

private slots:
    void writtenByteForByte();
    void read_data();
    void read();
    void malformedIsAnError();
    void listedByNameThePreferredFirst();
};

void TestOFDTemplates::writtenByteForByte()
{
    // Two-space indent, one element per line, a final newline, and an empty field written as a
    // self-closing element; any change to the writer's layout breaks this comparison.
    QCOMPARE(OFDTemplateXml(Yarus),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OFDParams>\n"
                        "  <OFDServer>ofd.example</OFDServer>\n  <OFDPort>7777</OFDPort>\n"
                        "  <OFDName>\xD0\xAF\xD0\xA0\xD0\xA3\xD0\xA1 (\xD0\x9E\xD0\xA4\xD0\x94-\xD0\xAF)</OFDName>\n"
                        "  <OFDUrl>ofd.example.ru</OFDUrl>\n  <INNOFD>7704358518</INNOFD>\n"
                        "  <TaxOfficeURL>www.nalog.gov.ru</TaxOfficeURL>\n  <ServerKM>km.example</ServerKM>\n"
                        "  <PortKM/>\n  <SenderEmail>shop@mail.ru</SenderEmail>\n</OFDParams>\n"));
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("t.xml"));
    // Saving and then loading must give back an equal template, the empty PortKM included.
    SaveOFDTemplate(fileName, Yarus);
    TOFDTemplate read;
    QVERIFY(LoadOFDTemplate(fileName, read));
    QCOMPARE(read, Yarus);
}

void TestOFDTemplates::read_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("port");
    // Unknown elements are skipped and child order does not matter; the row also starts with a
    // byte order mark.
    QTest::newRow("any order, a mark, other elements") << QByteArray("\xEF\xBB\xBF<OFDParams><Extra>x</Extra><OFDPort>1</OFDPort>"
                                                                     "<OFDName>N</OFDName></OFDParams>")
                                                       << true << "N" << "1";
    // When a child repeats, the first value is kept and later ones are ignored.
    QTest::newRow("a repeated child: the first") << QByteArray("<OFDParams><OFDName>N</OFDName><OFDPort>1</OFDPort>"
                                                              "<OFDName>M</OFDName><OFDPort>2</OFDPort></OFDParams>")
                                                  << true << "N" << "1";
    // An absent child clears its field, so the port "keep" becomes empty.
    QTest::newRow("missing children are empty") << QByteArray("<OFDParams><OFDName>N</OFDName></OFDParams>") << true << "N" << "";
    // A different root makes the read return false and leaves both fields as "keep".
    QTest::newRow("another root: nothing") << QByteArray("<Params><OFDName>N</OFDName></Params>") << false << "keep" << "keep";
}

void TestOFDTemplates::read()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, found);
    QFETCH(QString, name);
    QFETCH(QString, port);
    TOFDTemplate tpl;
    // Both fields are set beforehand so each row can tell an overwritten field from an untouched
    // one.
    tpl.OFDName = tpl.OFDPort = QStringLiteral("keep");
    QCOMPARE(ReadOFDTemplate(xml, tpl), found);
    QCOMPARE(tpl.OFDName, name);
    QCOMPARE(tpl.OFDPort, port);
}

void TestOFDTemplates::malformedIsAnError()
{
    TOFDTemplate tpl;
    tpl.OFDName = QStringLiteral("keep");
    // OFDName is never closed; ErrorOf returning non-empty text is taken as the read having
    // reported an error.
    QVERIFY(!ErrorOf([&] { ReadOFDTemplate("<OFDParams><OFDName>N</OFDParams>", tpl); }).isEmpty());
    QVERIFY(!ErrorOf([&] {
                 // Each entity level repeats the one below ten times: a is 10 characters, b is
                 // 100, c is 1000 and d is 10000, so the name would expand to 100000 characters.
                 // The read must report an error instead.
                 ReadOFDTemplate("<!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                 "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                                 "<OFDParams><OFDName>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</OFDName></OFDParams>", tpl);
             }).isEmpty());
    // Neither failed read may leave a partial value in the template.
    QCOMPARE(tpl.OFDName, "keep");
}

void TestOFDTemplates::listedByNameThePreferredFirst()
{
    QTemporaryDir dir;
    // A folder that does not exist lists nothing rather than failing.
    QVERIFY(ListOFDTemplates(dir.filePath(QStringLiteral("missing"))).isEmpty());
    // Three templates and one non-XML file; the text file must not be listed.
    for (const char *name : {"Б-ОФД.xml", "А-ОФД.xml", "ЯРУС (ОФД-Я).xml", "readme.txt"})
        Write(dir.filePath(QString::fromUtf8(name)), "<OFDParams/>");
    QStringList names;
    for (const QString &file : ListOFDTemplates(dir.path()))
        names << QFileInfo(file).fileName();
    // The preferred template's file comes first even though its name sorts last, and the others
    // follow in name order.
    QCOMPARE(names, QStringList({"ЯРУС (ОФД-Я).xml", "А-ОФД.xml", "Б-ОФД.xml"}));
}

// Registers the class with the test registry; the moc include is needed because the Q_OBJECT class
// is declared in this file.
REGISTER_TEST(TestOFDTemplates)
#include "tst_OFDTemplates.moc"
