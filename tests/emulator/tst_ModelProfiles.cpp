#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// A table a page reads: the number the page names, the number the model keeps it at, and the
// fields it reads as numbers and as text (row 1).
struct TTableRead
{
    int Named;
    int Table;
    QList<int> Numbers;
    QList<int> Texts;
};

QList<int> Range(int first, int last)
{
    QList<int> fields;
    for (int field = first; field <= last; ++field)
        fields << field;
    return fields;
}

// What the wizard's registration writes in each layout (model parameter 28), and the operator's table.
QList<TTableRead> OlderRegistration(int storage, int ofd, int automat)
{
    return {{17, 17, {3, 17}, {}},
            {18, storage, {16, 21, 22}, Range(7, 15)},
            {19, ofd, {2, 6}, {1, 5}},
            {24, automat, {}, {1}}};
}

QList<TTableRead> NewerRegistration()
{
    return {{10, 10, {4, 29, 32}, {}}, {13, 13, {21, 22}, {}}, {16, 16, {}, {1}},
            {18, 18, {21, 22}, Range(7, 15)}, {19, 19, {2, 6}, {1, 5}}};
}

// The bench's fiscalization page: the format version and the zone of the place of settlement, the
// extended modes, reasons and the operator's INN in the storage's table, the automat's number.
QList<TTableRead> FiscalizationPage(int storage, int automat)
{
    return {{17, 17, {17, 66}, {}}, {18, storage, {21, 22}, {12}}, {24, automat, {}, {1}}};
}

// The OFD page's extended exchange status: exchange state and log, the operator's settings.
QList<TTableRead> OfdPage(int storage, int ofd)
{
    return {{20, 20, {6, 7}, Range(8, 17)}, {18, storage, {}, {12}}, {19, ofd, {2}, {1}}};
}

// What it reads besides of a model with an Ethernet port: its address and proxy.
const TTableRead OfdPageEthernet{16, 16, QList<int>{1} + Range(3, 6) + Range(19, 24), {}};

// The wizard's Ethernet, RNDIS and WiFi pages and the link check.
QList<TTableRead> NetworkPages()
{
    return {{16, 16, Range(1, 18), {}}, {21, 21, {3, 4, 6, 9}, {7, 8}}, {22, 22, {1}, Range(2, 5)}};
}

int ModelParamInt(TTarvin &driver, int number)
{
    driver.ModelParamNumber = number;
    if (driver.ReadModelParamValue() != 0)
        return -1;
    qint32 value = 0;
    driver.ModelParamValue().ToInteger(value);
    return value;
}

} // namespace

Q_DECLARE_METATYPE(QList<TTableRead>)

// Each model is one consistent register: the tables the pages read where its model parameters say,
// with the fields they read.
class TestModelProfiles : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void defaultIsTheNetworkedModel();
    void pagesFindTheirTables_data();
    void pagesFindTheirTables();
    void networkedRegisterAnswersAtItsOwnAddress();
};

void TestModelProfiles::init()
{
    RegisterEmulatedTarvin();
}

void TestModelProfiles::defaultIsTheNetworkedModel()
{
    QCOMPARE(DefaultModelProfile().Key, QStringLiteral("fs-net"));
    QCOMPARE(ModelProfile(QStringLiteral("no such model")).Key, QStringLiteral("fs-net"));
}

void TestModelProfiles::pagesFindTheirTables_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("newerLayout");
    QTest::addColumn<QList<TTableRead>>("reads");
    QTest::newRow("fs-net, registration") << "fs-net" << false << OlderRegistration(18, 19, 24);
    QTest::newRow("fs-net, OFD page") << "fs-net" << false << OfdPage(18, 19) + QList<TTableRead>{OfdPageEthernet};
    QTest::newRow("fs-old, OFD page") << "fs-old" << false << OfdPage(26, 21);
    QTest::newRow("fs-net, network pages") << "fs-net" << false << NetworkPages();
    QTest::newRow("fs-new, registration") << "fs-new" << true << NewerRegistration();
    QTest::newRow("fs-old, registration") << "fs-old" << false << OlderRegistration(26, 21, 25);
    QTest::newRow("fs-net, fiscalization page") << "fs-net" << false << FiscalizationPage(18, 24);
    QTest::newRow("fs-new, fiscalization page") << "fs-new" << true << FiscalizationPage(18, 16);
    QTest::newRow("fs-old, fiscalization page") << "fs-old" << false << FiscalizationPage(26, 25);
}

void TestModelProfiles::pagesFindTheirTables()
{
    QFETCH(QString, profile);
    QFETCH(bool, newerLayout);
    QFETCH(QList<TTableRead>, reads);
    Emulator().Reset(ModelProfile(profile));
    TTarvin driver;
    driver.ModelParamNumber = 28;
    QCOMPARE(driver.ReadModelParamValue(), 0);
    QCOMPARE(driver.ModelParamValue(), OleVariant(newerLayout));
    static const QHash<int, int> mappingParams{{18, 72}, {19, 73}, {24, 75}};
    for (const TTableRead &read : reads) {
        const int table = mappingParams.contains(read.Named) ? ModelParamInt(driver, mappingParams[read.Named]) : read.Named;
        QCOMPARE(table, read.Table);
        driver.TableNumber = table;
        driver.RowNumber = 1;
        QList<std::pair<int, bool>> fields;  // field, text
        for (int field : read.Numbers)
            fields.append({field, false});
        for (int field : read.Texts)
            fields.append({field, true});
        for (const auto &[field, text] : fields) {
            driver.FieldNumber = field;
            QVERIFY2(driver.GetFieldStruct() == 0 && driver.ReadTable() == 0,
                     qPrintable(QStringLiteral("table %1 field %2").arg(table).arg(field)));
            QCOMPARE(driver.FieldType(), text);
        }
    }
}

// The link check connects where the Ethernet table and the port say; the register is there.
void TestModelProfiles::networkedRegisterAnswersAtItsOwnAddress()
{
    Emulator().Reset();
    TTarvin driver;
    QStringList octets;
    driver.TableNumber = 16;
    driver.RowNumber = 1;
    for (int field = 3; field <= 6; ++field) {
        driver.FieldNumber = field;
        QCOMPARE(driver.ReadTable(), 0);
        octets << QString::number(driver.ValueOfFieldInteger());
    }
    driver.TableNumber = 21;
    driver.FieldNumber = 4;
    QCOMPARE(driver.ReadTable(), 0);
    TTarvin link;
    link.ConnectionType = 6;
    link.UseIPAddress = false;
    link.ComputerName = octets.join(QLatin1Char('.'));
    link.TCPPort = driver.ValueOfFieldInteger();
    QCOMPARE(link.GetECRStatus(), 0);
    QCOMPARE(link.ComputerName(), QStringLiteral("127.0.0.1"));
}

REGISTER_TEST(TestModelProfiles)
#include "tst_ModelProfiles.moc"
