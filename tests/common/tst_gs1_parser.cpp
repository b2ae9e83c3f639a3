/*
 * Checks the GS1 marking-code parser against table-driven cases. The parse test feeds each code's
 * bytes and length to parse_gs1 and compares both the returned code and the whole TMarkingDesc it
 * fills. The gtin test runs GetGTIN on UTF-16 text. The metatype declaration and toString let
 * QTest carry a TMarkingDesc in a data row and print both records when they differ, and
 * QCOMPARE(desc, expected) needs TMarkingDesc to be comparable with ==.
 */
#include "TestRegistry.h"
#include "gs1_parser.h"

#include <QTest>

// Required before addColumn<TMarkingDesc> and QFETCH(TMarkingDesc, ...) can store and fetch the
// record as a test-data value.
Q_DECLARE_METATYPE(TMarkingDesc)

// Shown when a parsed record differs from the expected one.
char *toString(const TMarkingDesc &d)
{
    // The QByteArray from toUtf8 dies at the end of the statement, so the text is copied with
    // qstrdup into a buffer that QTest frees with delete[].
    return qstrdup(QString::asprintf(
                       "flags gtin %d sscc %d serial %d sym %d asym %d tobacco %d expdate %d; kpkiz_id %d "
                       "kpkiz_sign %d kiz_id %d expdate %d serial %d+%d up %d+%d; type %d",
                       d.is_gtin_present, d.is_sscc_present, d.is_serial_present, d.is_crypto_symmetric,
                       d.is_crypto_asymmetric, d.is_crypto_tobacco, d.is_expdate_present, d.kpkiz_id_offset,
                       d.kpkiz_sign_offset, d.kiz_id_offset, d.expdate_offset, d.serial_offset, d.serial_size,
                       d.up_offset, d.up_size, d.marking_type)
                       .toUtf8()
                       .constData());
}

namespace {

// GTIN, serial of 13, then crypto key 91 and signature 92 after group separators, as printers write them.
const QByteArray CommonCode = "0104601234567893" "21" "aB!cD%eF&gH*i" "\x1d" "91EE07" "\x1d"
                              "92dGhpcyBpcyBhIHNpZ25hdHVyZSBvZiA0NCBjaGFyYWN0ZXI=";

} // namespace

// Marking codes read into their description, and the GTIN taken out of them.
class TestGs1Parser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void gtin_data();
    void gtin();
};

void TestGs1Parser::parse_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<TMarkingDesc>("expected");

    // Codes of bare length with no identifiers: the length alone (8, 13, 14, 29, or 20 with
    // hyphens) selects marking_type, the result is 0 and every offset stays 0. Twenty characters
    // without hyphens fails with 5 and leaves the record all zero.
    QTest::newRow("8 characters: EAN-8, not read") << QByteArray("ABCDEFGH") << 0 << TMarkingDesc{.marking_type = 17672};
    QTest::newRow("13: EAN-13") << QByteArray("ABCDEFGHIJKLM") << 0 << TMarkingDesc{.marking_type = 17677};
    QTest::newRow("14: ITF-14") << QByteArray("ABCDEFGHIJKLMN") << 0 << TMarkingDesc{.marking_type = 18702};
    QTest::newRow("29: tobacco") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabc") << 0
                                 << TMarkingDesc{.is_crypto_tobacco = 1, .marking_type = 17485};
    QTest::newRow("20 with hyphens: fur label") << QByteArray("AB-CDEFGH-IJKLMNOPQR") << 0
                                                << TMarkingDesc{.marking_type = 21062};
    QTest::newRow("20 without hyphens") << QByteArray("ABCDEFGHIJKLMNOPQRST") << 5 << TMarkingDesc{};
    // Offsets point at an identifier's first digit, not its value. "01" and 14 digits fill 0..15,
    // so "21" sits at 16 and its 13-character serial at 18..30. The separator is at 31, which puts
    // "93" at 32.
    QTest::newRow("01, 21, symmetric key ends it")
        << QByteArray("0104601234567893" "21" "abcdefghijklm" "\x1d" "93dGhp") << 0
        << TMarkingDesc{.is_gtin_present = 1, .is_serial_present = 1, .is_crypto_symmetric = 1,
                        .kpkiz_id_offset = 32, .kiz_id_offset = 0, .serial_offset = 16, .serial_size = 13,
                        .marking_type = 17485};
    // In CommonCode "91EE07" occupies 32..37 and the separator 38, so "92" starts at 39.
    QTest::newRow("separator after a full-length key")
        << CommonCode << 0
        << TMarkingDesc{.is_gtin_present = 1, .is_serial_present = 1, .is_crypto_asymmetric = 1,
                        .kpkiz_id_offset = 32, .kpkiz_sign_offset = 39, .kiz_id_offset = 0, .serial_offset = 16,
                        .serial_size = 13, .marking_type = 17485};
    // The serial is found at 26 (16 + 4 + 6) only if "8005" is read as four digits followed by its
    // six-digit value.
    QTest::newRow("8005 is a 4-digit identifier")
        << QByteArray("0104601234567893" "8005123456" "21abc") << 0
        << TMarkingDesc{.is_gtin_present = 1, .is_serial_present = 1, .serial_offset = 26, .serial_size = 3,
                        .up_offset = 18, .up_size = 6, .marking_type = 17485};
    // "00" plus 18 digits ends at 19, so "17" sits at 20.
    QTest::newRow("SSCC and expiry date")
        << QByteArray("00046012345678901234" "17261231") << 0
        << TMarkingDesc{.is_sscc_present = 1, .is_expdate_present = 1, .kiz_id_offset = 0, .expdate_offset = 20,
                        .marking_type = 17485};
    // Both failures return 1 and keep the GTIN already read, with nothing recorded after it.
    QTest::newRow("letter where an identifier begins") << QByteArray("0104601234567893X1abc") << 1
                                                       << TMarkingDesc{.is_gtin_present = 1, .marking_type = 17485};
    QTest::newRow("unknown identifier") << QByteArray("0104601234567893991234") << 1
                                        << TMarkingDesc{.is_gtin_present = 1, .marking_type = 17485};
    // A serial identifier followed directly by a separator returns 3, though the serial is still
    // flagged present.
    QTest::newRow("21 with an empty value") << QByteArray("21\x1d") << 3
                                            << TMarkingDesc{.is_serial_present = 1, .marking_type = 17485};
}

void TestGs1Parser::parse()
{
    QFETCH(QByteArray, code);
    QFETCH(int, result);
    QFETCH(TMarkingDesc, expected);

    TMarkingDesc desc;
    // The length goes in as 16 bits, and every code in this table is far below 65535.
    QCOMPARE(parse_gs1(reinterpret_cast<const std::uint8_t *>(code.constData()), std::uint16_t(code.size()), desc),
             result);
    QCOMPARE(desc, expected);
}

void TestGs1Parser::gtin_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    // A tobacco code gives its first 14 characters. A DataMatrix gives the 14 digits after "01". A
    // plain EAN-13, or an "01" with only 8 digits after it, gives an empty string.
    QTest::newRow("tobacco: its first 14") << "04601234567893-ABCDEFGHIJKLMN" << "04601234567893";
    QTest::newRow("EAN-13: none") << "4601234567893" << "";
    QTest::newRow("DataMatrix: after 01") << QString::fromLatin1(CommonCode) << "04601234567893";
    QTest::newRow("01 cut short: none") << "0104601234" << "";
    // Even with a valid GTIN at its start, text over 65535 UTF-16 units yields nothing.
    QTest::newRow("longer than 65535: none") << QString::fromLatin1(CommonCode) + QString(65536, u'A') << "";
}

void TestGs1Parser::gtin()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdU16String(GetGTIN(code.toStdU16String())), expected);
}

REGISTER_TEST(TestGs1Parser)
#include "tst_gs1_parser.moc"
