/*
 * Tests the byte conversions between Unicode text and the 1251 code page, and between the 866 and
 * 1251 code pages. The single-byte tables are checked in both directions. A round trip over all
 * 256 bytes must lose nothing. Characters that have no byte become '?', and 866 characters with no
 * 1251 counterpart (box lines, shades, some symbols) also become '?'. A final loop checks that
 * Str1251To866 inverts Char866To1251 wherever a real character came out.
 */
#include "CodePage.h"
#include "TestRegistry.h"

#include <QSet>
#include <QTest>

// The 8-bit code pages the driver's byte strings travel in.
class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void ansiCharacters_data();
    void ansiCharacters();
    void everyByteSurvivesTheTrip();
    void charactersOutsideBecomeQuestionMarks_data();
    void charactersOutsideBecomeQuestionMarks();
    void char866To1251_data();
    void char866To1251();
    void str866To1251();
    void str1251To866_data();
    void str1251To866();
    void every866CharacterComesBack();
};

void TestCodePage::ansiCharacters_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    QTest::newRow("NUL") << 0x00 << 0x0000;
    QTest::newRow("Latin A") << 0x41 << 0x0041;
    QTest::newRow("DEL") << 0x7F << 0x007F;
    QTest::newRow("Cyrillic capital A") << 0xC0 << 0x0410;
    QTest::newRow("Cyrillic small ya") << 0xFF << 0x044F;
    QTest::newRow("capital yo") << 0xA8 << 0x0401;
    QTest::newRow("small yo") << 0xB8 << 0x0451;
    QTest::newRow("numero sign") << 0xB9 << 0x2116;
    QTest::newRow("euro sign") << 0x88 << 0x20AC;
    QTest::newRow("capital dje") << 0x80 << 0x0402;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    // Byte 0x98 has no 1251 character, yet mapping it to U+0098 keeps all 256 bytes distinct,
    // which the round trip below relies on.
    QTest::newRow("undefined 0x98 stands for itself") << 0x98 << 0x0098;
}

void TestCodePage::ansiCharacters()
{
    QFETCH(int, byte);
    QFETCH(int, character);
    QCOMPARE(AnsiToString(QByteArray(1, char(byte))), QString(QChar(character)));
    QCOMPARE(StringToAnsi(QString(QChar(character))), QByteArray(1, char(byte)));
}

void TestCodePage::everyByteSurvivesTheTrip()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    const QString text = AnsiToString(bytes);
    // One character per byte, with 256 distinct characters, means no two bytes share a character,
    // so StringToAnsi can give every byte back.
    QCOMPARE(text.size(), 256);
    const QSet<QChar> distinct(text.cbegin(), text.cend());
    QCOMPARE(distinct.size(), 256);
    QCOMPARE(StringToAnsi(text), bytes);
}

void TestCodePage::charactersOutsideBecomeQuestionMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("Latin e acute") << QString::fromUtf8("\u00e9") << QByteArray("?");
    QTest::newRow("among others") << QString::fromUtf8("A\u4e2dB") << QByteArray("A?B");
    // U+0080 is not the byte 0x80, which is a Cyrillic letter.
    QTest::newRow("U+0080") << QString(QChar(0x0080)) << QByteArray("?");
    // The emoji takes two UTF-16 units but yields a single '?', so the output counts characters,
    // not code units.
    QTest::newRow("outside 16 bits is one character") << QString::fromUtf8("A\U0001F600B") << QByteArray("A?B");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    // Letters and the numero sign that have a 1251 byte pass through, while the space and digit
    // stay ASCII.
    QTest::newRow("Cyrillic kept") << QString::fromUtf8("Чек №1") << QByteArray("\xD7\xE5\xEA \xB9" "1");
}

void TestCodePage::charactersOutsideBecomeQuestionMarks()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(StringToAnsi(text), expected);
}

void TestCodePage::char866To1251_data()
{
    QTest::addColumn<int>("dos");
    QTest::addColumn<int>("ansi");
    QTest::newRow("ASCII unchanged") << 0x41 << 0x41;
    QTest::newRow("control unchanged") << 0x0D << 0x0D;
    QTest::newRow("DEL unchanged") << 0x7F << 0x7F;
    // Capitals 0x80–0x9F move up by 0x40, e.g. 0x9F + 0x40 = 0xDF. Small letters 0xA0–0xAF also
    // move by 0x40, and 0xE0–0xEF move by 0x10.
    QTest::newRow("capital A") << 0x80 << 0xC0;
    QTest::newRow("capital YA") << 0x9F << 0xDF;
    QTest::newRow("small a") << 0xA0 << 0xE0;
    QTest::newRow("small pe") << 0xAF << 0xEF;
    QTest::newRow("small er") << 0xE0 << 0xF0;
    QTest::newRow("small ya") << 0xEF << 0xFF;
    QTest::newRow("capital yo") << 0xF0 << 0xA8;
    QTest::newRow("small yo") << 0xF1 << 0xB8;
    QTest::newRow("Ukrainian ie") << 0xF2 << 0xAA;
    QTest::newRow("short u") << 0xF7 << 0xA2;
    QTest::newRow("degree") << 0xF8 << 0xB0;
    QTest::newRow("middle dot") << 0xFA << 0xB7;
    QTest::newRow("numero sign") << 0xFC << 0xB9;
    QTest::newRow("currency sign") << 0xFD << 0xA4;
    QTest::newRow("no-break space") << 0xFF << 0xA0;
    // The box-drawing range from 0xB0 to 0xDF has no 1251 byte, so each of its bytes gives '?'.
    QTest::newRow("first shade") << 0xB0 << int('?');
    QTest::newRow("box line") << 0xC4 << int('?');
    QTest::newRow("last block") << 0xDF << int('?');
    QTest::newRow("bullet operator") << 0xF9 << int('?');
    QTest::newRow("square root") << 0xFB << int('?');
    QTest::newRow("black square") << 0xFE << int('?');
}

void TestCodePage::char866To1251()
{
    QFETCH(int, dos);
    QFETCH(int, ansi);
    QCOMPARE(quint8(Char866To1251(char(dos))), quint8(ansi));
}

void TestCodePage::str866To1251()
{
    // "Итог: ═ 5" in code page 866.
    const QByteArray dos("\x88\xE2\xAE\xA3: \xCD 5");
    // Letters, colon, space and digit convert, while the double-line byte 0xCD in the middle turns
    // into '?' without shifting the rest.
    QCOMPARE(Str866To1251(dos), QByteArray("\xC8\xF2\xEE\xE3: ? 5"));
    QCOMPARE(Str866To1251(QByteArray()), QByteArray());
}

void TestCodePage::str1251To866_data()
{
    QTest::addColumn<QByteArray>("ansi");
    QTest::addColumn<QByteArray>("dos");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("ASCII and controls unchanged") << QByteArray("A?\r\x7F") << QByteArray("A?\r\x7F");
    // "Тест" and "Ёё №" as code page 866 writes them.
    QTest::newRow("Cyrillic letters") << QByteArray("\xD2\xE5\xF1\xF2") << QByteArray("\x92\xA5\xE1\xE2");
    QTest::newRow("yo and numero sign") << QByteArray("\xA8\xB8 \xB9") << QByteArray("\xF0\xF1 \xFC");
    QTest::newRow("no-break space") << QByteArray("\xA0") << QByteArray("\xFF");
    // Each of these 1251 bytes lacks an 866 counterpart, so every one becomes '?'.
    QTest::newRow("quotes, dash, euro, 0x98 lacking") << QByteArray("\x93\x97\x88\x98") << QByteArray("????");
}

void TestCodePage::str1251To866()
{
    QFETCH(QByteArray, ansi);
    QFETCH(QByteArray, dos);
    QCOMPARE(Str1251To866(ansi), dos);
}

void TestCodePage::every866CharacterComesBack()
{
    // Only the upper half is walked, since ASCII is unchanged both ways.
    for (int b = 0x80; b < 0x100; ++b) {
        const char ansi = Char866To1251(char(b));
        // Bytes mapped to '?' are skipped because many of them share it, so they cannot map back
        // to one byte.
        if (ansi != '?')
            QCOMPARE(quint8(Str1251To866(QByteArray(1, ansi))[0]), quint8(b));
    }
}

REGISTER_TEST(TestCodePage)
#include "tst_CodePage.moc"
