/*
 * Checks, one data row at a time, the text that BoardVersionText takes from a raw answer to the
 * board-version command.
 */
#include "ExtendedServiceTexts.h"
#include "TestRegistry.h"

#include <QTest>

class TestExtendedServiceTexts : public QObject
{
    Q_OBJECT

private slots:
    void boardVersionText_data();
    void boardVersionText();
};

// The version follows the command's two bytes; blanks and control bytes around it go.
void TestExtendedServiceTexts::boardVersionText_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("text");
    // With nothing after the two command bytes, the text is empty.
    QTest::newRow("two bytes only") << QByteArray::fromHex("FEEB") << "";
    // The zero byte after the command goes together with the trailing blanks and the CR LF.
    QTest::newRow("error byte and padding") << QByteArray::fromHex("FEEB00") + "UB-2 1.07   \r\n" << "UB-2 1.07";
    QTest::newRow("blanks inside kept") << QByteArray::fromHex("FEEB") + " 1 0 " << "1 0";
    // The test expects the 8-bit bytes to be read as Cyrillic text and the closing zero byte to be
    // dropped.
    QTest::newRow("8-bit text") << QByteArray::fromHex("FEEB00C2E5F0F1E8FF00") << "Версия";
}

void TestExtendedServiceTexts::boardVersionText()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, text);
    QCOMPARE(BoardVersionText(answer), text);
}

REGISTER_TEST(TestExtendedServiceTexts)

#include "tst_ExtendedServiceTexts.moc"
