/*
 * Tests the declarative page builder and its helpers. TDeclaredPage builds one page through
 * TPageLayout and its panel column, and the tests find the resulting widgets by object name.
 * Values are read through ReadInt, ReadSumm, ReadFloat and ReadCode, which raise an Exception
 * whose Message names the field. The layout checks run TButtonFlow on its own and a TButtonsPage
 * inside a tabbed page group, where the sheet's scroll area does the scrolling. The text helpers
 * and SplitDelimited are checked as plain functions, and tests that change the default locale set
 * it back at their end.
 */
#include "ButtonFlow.h"
#include "DelimitedText.h"
#include "Exceptions.h"
#include "FakeMessageBoxes.h"
#include "FieldReaders.h"
#include "MemoText.h"
#include "PageLayout.h"
#include "RadioGroup.h"
#include "TestRegistry.h"
#include "fmuTabbedPage.h"
#include "untPages.h"
#include "untUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {

// A page declared with one row of every kind.
struct TDeclaredPage
{
    QWidget Page;
    // Page is declared before Layout, so it is constructed first and Layout receives the address
    // of a built widget; destruction runs in reverse, Layout before Page.
    TPageLayout Layout{&Page};
    // Each pointer is set in the constructor to the control one row made; findChild finds these
    // controls under Page.
    QPlainTextEdit *Memo = nullptr;
    QLineEdit *edtPrice = nullptr;
    QLineEdit *edtNumber = nullptr;
    QLineEdit *edtSumm = nullptr;
    QCheckBox *chkSumm = nullptr;
    QComboBox *cbTax = nullptr;
    QComboBox *cbUnit = nullptr;
    QComboBox *cbSystem = nullptr;
    QComboBox *cbDepartment = nullptr;
    QSpinBox *seFont = nullptr;
    TRadioGroup *rgKind = nullptr;
    // Filled by the btnGo handler, which captures this, so clicks are recorded only in this
    // instance.
    QStringList Clicks;

    TDeclaredPage()
    {
        Page.setObjectName(QStringLiteral("fmDeclared"));
        Memo = Layout.AddMemo("memResult");
        TControlColumn &panel = Layout.Panel();
        // The test reads these values back as name, label, default text and maximum length: text
        // 100, at most 16 characters.
        edtPrice = panel.Edit({"edtPrice", "Цена:", "100", 16});
        // The trailing true lets only digits be typed, so keying 1a2 leaves 12.
        edtNumber = panel.Edit({"edtNumber", "№ документа:", "0", 0, true});
        // The check box comes first and takes the label; the edit has none, so read errors on it
        // name the field Сумма after the check box. The box is handed back through chkSumm and
        // starts unchecked.
        edtSumm = panel.CheckEdit({"chkSumm1EnabledPosition", "Сумма:"}, {"edtSumm1Position", nullptr, "0", 16}, &chkSumm);
        // IndexPlusOne gives the two items the codes 1 and 2.
        cbTax = panel.Combo({"cbTax1", "Налог:"}, {"1. НДС 20%", "2. НДС 10%"}, TComboCode::IndexPlusOne);
        // Leading takes the number in front of each text as its code: 0, 11 and 255. The item text
        // keeps that number.
        cbUnit = panel.Combo({"cbMeasureUnit", "Мера кол-ва:"}, {"0. шт. или ед.", "11. Килограмм", "255. Иное"},
                             TComboCode::Leading);
        // Given as code and text pairs, these items have the codes 1, 16 and 32.
        cbSystem = panel.Combo({"cbTaxSystem", "СНО:"}, {{1, "ОСН"}, {16, "ЕСХН"}, {32, "ПСН"}});
        // Index gives each item its position, 0 and 1, whatever digits the texts start with.
        cbDepartment = panel.Combo({"cbDepartment", "Отдел:"}, {"0 отдел", "1 отдел"}, TComboCode::Index);
        // Rows of the returned column go inside the group box gbPrint, whose name then joins the
        // stored keys as fmDeclared.pnlButtons.gbPrint.
        TControlColumn group = panel.Group("gbPrint", "Печать строк");
        // The test reads this spin box as value 1 and maximum 9.
        seFont = group.Spin({"seFontType", "Шрифт:", 1, 9, 1});
        // The last argument selects item 1, Второй, at start.
        rgKind = group.Radio("rgKind", "Вид", {"Первый", "Второй"}, 1);
        // Sheets add their own names to the stored keys; the sheet created with a null name adds
        // an empty one.
        TTabSheets tabs = panel.Tabs("pcParts");
        tabs.Sheet("tsFirst", "Первая").Check({"chkFirst", "Флажок", true});
        tabs.Sheet(nullptr, "Вторая").Label("Пояснение");
        // Clicking btnGo runs the lambda, which appends Пуск to Clicks.
        panel.Button("btnGo", "Пуск", "Go", [this] { Clicks << QStringLiteral("Пуск"); });
    }
};

// A page of a memo, a list and more buttons than a low window shows.
class TButtonsPage : public TPage
{
    Q_OBJECT

public:
    // Twenty buttons are more than a 200-pixel-high window shows, which the scrolling test needs.
    // The layout object is local, yet the memo, list and buttons it makes are used by the test
    // after the constructor returns.
    explicit TButtonsPage(QWidget *parent = nullptr) : TPage(parent)
    {
        TPageLayout layout(this);
        Memo = layout.AddMemo();
        List = layout.Panel().Combo({"cbList", "Список:"}, {"Один", "Два", "Три"}, TComboCode::Index);
        // qPrintable's pointer lives to the end of the full expression, which includes the Button
        // call; the names run btn0 to btn19.
        for (int i = 0; i < 20; ++i)
            Buttons << layout.Panel().Button(qPrintable(QStringLiteral("btn%1").arg(i)), "Кнопка", "", [] {});
    }

    QPlainTextEdit *Memo;
    QComboBox *List;
    QList<QPushButton *> Buttons;
};

// Saves the page's control values into an INI file in a temporary directory and returns the
// written keys. settings is declared after dir, so it is destroyed first, before the directory and
// its file are removed; the keys are read while both still exist.
QStringList StoredNames(QWidget *page)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    // The page's object name is the first key part, giving keys such as
    // fmDeclared.pnlButtons.edtPrice.
    SaveControlParams(page->objectName(), page, settings);
    return settings.allKeys();
}

} // namespace

// Declared page rows: what they make, how their values are read, and how the buttons flow.
class TestPageControls : public QObject
{
    Q_OBJECT

private slots:
    void rowsMakeNamedControlsWithTheirDefaults();
    void storedNamesAreTheNamedControlsOnTheWay();
    void listsSendTheirCodes();
    void readersNameTheFieldInTheirErrors_data();
    void readersNameTheFieldInTheirErrors();
    void buttonsTakeTheColumnsTheWidthHolds_data();
    void buttonsTakeTheColumnsTheWidthHolds();
    void memoKeepsAReadableWidth();
    void aLowPageScrollsAsAWhole();
    void memoTexts();
    void numbersReadWithTheLanguagesSeparator();
    void listFieldsSplitIntoTheirValues_data();
    void listFieldsSplitIntoTheirValues();
};

void TestPageControls::rowsMakeNamedControlsWithTheirDefaults()
{
    TDeclaredPage p;
    QCOMPARE(p.Memo->objectName(), QStringLiteral("memResult"));
    QVERIFY(p.Memo->isReadOnly());
    QCOMPARE(p.edtPrice->text(), QStringLiteral("100"));
    QCOMPARE(p.edtPrice->maxLength(), 16);
    QCOMPARE(p.edtSumm->objectName(), QStringLiteral("edtSumm1Position"));
    // The CheckEdit's box starts unchecked, while the sheet's Check row below was declared
    // checked.
    QVERIFY(!p.chkSumm->isChecked());
    QCOMPARE(p.seFont->value(), 1);
    QCOMPARE(p.seFont->maximum(), 9);
    QCOMPARE(p.rgKind->ItemIndex(), 1);
    QVERIFY(p.Page.findChild<QCheckBox *>(QStringLiteral("chkFirst"))->isChecked());
    QCOMPARE(p.Page.findChild<QTabWidget *>(QStringLiteral("pcParts"))->tabText(1), QStringLiteral("Вторая"));
    QCOMPARE(p.Page.findChild<QGroupBox *>(QStringLiteral("gbPrint"))->title(), QStringLiteral("Печать строк"));
    // Only digits can be typed into a field declared so; others take any key.
    p.edtNumber->clear();
    QTest::keyClicks(p.edtNumber, QStringLiteral("1a2"));
    QCOMPARE(p.edtNumber->text(), QStringLiteral("12"));
    p.edtPrice->clear();
    QTest::keyClicks(p.edtPrice, QStringLiteral("1,5"));
    QCOMPARE(p.edtPrice->text(), QStringLiteral("1,5"));
    // click() calls the handler at once, with no event loop needed.
    p.Page.findChild<QPushButton *>(QStringLiteral("btnGo"))->click();
    QCOMPARE(p.Clicks, QStringList({"Пуск"}));
}

// The panel, the group box and a named sheet add their names; the containers the kit adds, none;
// an unnamed sheet its empty one.
void TestPageControls::storedNamesAreTheNamedControlsOnTheWay()
{
    TDeclaredPage p;
    // Every call writes to a fresh temporary file, so only this page's keys are listed.
    const QStringList names = StoredNames(&p.Page);
    for (const char *name : {"fmDeclared.pnlButtons.edtPrice", "fmDeclared.pnlButtons.chkSumm1EnabledPosition",
                             "fmDeclared.pnlButtons.cbTax1", "fmDeclared.pnlButtons.gbPrint.seFontType",
                             "fmDeclared.pnlButtons.gbPrint.rgKind", "fmDeclared.pnlButtons.pcParts.tsFirst.chkFirst"})
        QVERIFY2(names.contains(QLatin1String(name)), name);
    QVERIFY(!names.contains(QStringLiteral("fmDeclared.memResult")));  // read-only: the program's own text
}

void TestPageControls::listsSendTheirCodes()
{
    TDeclaredPage p;
    // Makes each item current in turn and reads its code, so the list comes in item order; the
    // combo is left on its last item.
    const auto codes = [](QComboBox *combo) {
        QList<int> list;
        for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            list << ReadCode(combo);
        }
        return list;
    };
    QCOMPARE(codes(p.cbTax), QList<int>({1, 2}));
    QCOMPARE(codes(p.cbUnit), QList<int>({0, 11, 255}));
    QCOMPARE(codes(p.cbSystem), QList<int>({1, 16, 32}));
    QCOMPARE(codes(p.cbDepartment), QList<int>({0, 1}));
    // The visible text of a Leading item keeps its code number.
    QCOMPARE(p.cbUnit->itemText(1), QStringLiteral("11. Килограмм"));
}

void TestPageControls::readersNameTheFieldInTheirErrors_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    // An empty error means the read succeeds. Integer errors put the quoted label, without its
    // colon, on the first line and the rejected text on a second line after CRLF.
    QTest::newRow("empty number") << "edtNumber" << "" << "Некорректное значение в поле \"№ документа\"\r\n\"\" не является целым числом";
    QTest::newRow("letters") << "edtNumber" << "12a" << "Некорректное значение в поле \"№ документа\"\r\n\"12a\" не является целым числом";
    // For 1025 digits the message has only its first line, without the text.
    QTest::newRow("longer than the driver takes") << "edtNumber" << QString(1025, u'1') << "Некорректное значение в поле \"№ документа\"";
    // Blanks around the digits are accepted: this row reads 42.
    QTest::newRow("a number") << "edtNumber" << " 42 " << "";
    // Sum errors break the line before the quoted label instead.
    QTest::newRow("sum by its label") << "edtPrice" << "1,2,3" << "Некорректное значение в поле\r\n\"Цена\"";
    QTest::newRow("sum by the check box") << "edtSumm1Position" << "x" << "Некорректное значение в поле\r\n\"Сумма\"";
    // A blank between digit groups and a comma as the separator read as 1234.5, that is Currency
    // raw 12345000, four decimal places.
    QTest::newRow("a sum") << "edtPrice" << "1 234,5" << "";
    // A combo with no item chosen is named by its label, without the colon.
    QTest::newRow("no item chosen") << "cbTax1" << "" << "Некорректное значение в поле \"Налог\"";
}

void TestPageControls::readersNameTheFieldInTheirErrors()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, error);
    TDeclaredPage p;
    QString raised;
    try {
        // The field name picks the reader: a line edit goes to ReadInt or ReadSumm, and any other
        // name is taken as a combo.
        if (auto *edit = p.Page.findChild<QLineEdit *>(field)) {
            edit->setText(text);
            // The comparisons are reached only by rows that do not raise; rows that raise jump to
            // the catch and compare the message instead.
            if (field == QLatin1String("edtNumber"))
                QCOMPARE(ReadInt(edit), 42);
            else
                QCOMPARE(ReadSumm(edit), field == QLatin1String("edtPrice") ? Currency::FromRaw(12345000) : Currency());
        } else {
            auto *combo = p.Page.findChild<QComboBox *>(field);
            // Index -1 leaves no current item, which ReadCode rejects.
            combo->setCurrentIndex(-1);
            ReadCode(combo);
        }
    } catch (const Exception &e) {
        raised = e.Message;
    }
    // raised stays empty when nothing was thrown, which matches the rows with an empty error.
    QCOMPARE(raised, error);
}

void TestPageControls::buttonsTakeTheColumnsTheWidthHolds_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    // TButtonFlow(3) lays seven 100x20 buttons in up to three columns with a gap of 6. Width 206
    // fits two columns (2*100+6), and a width under one button still gets one column.
    QTest::newRow("narrower than a button") << 50 << 1;
    QTest::newRow("one button") << 100 << 1;
    QTest::newRow("two buttons and the gap") << 206 << 2;
    // Width 500 holds four buttons, but the flow goes no further than the three columns it was
    // built with.
    QTest::newRow("room for four, three asked") << 500 << 3;
}

void TestPageControls::buttonsTakeTheColumnsTheWidthHolds()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QWidget host;
    auto *flow = new TButtonFlow(3, &host);
    for (int i = 0; i < 7; ++i) {
        auto *button = new QPushButton(&host);
        button->setFixedSize(100, 20);
        flow->addWidget(button);
    }
    QCOMPARE(flow->ColumnsFor(width), columns);
    // Rows are counted by rounding up: with 2 columns, 7 buttons take 4 rows, a height of 4*20 +
    // 3*6 = 98.
    const int rows = (7 + columns - 1) / columns;
    QCOMPARE(flow->heightForWidth(width), rows * 20 + (rows - 1) * 6);
    // The minimum width is one button. The size hint is the full three-column row, 3*100 + 2*6 =
    // 312.
    QCOMPARE(flow->minimumSize().width(), 100);
    QCOMPARE(flow->sizeHint().width(), 3 * 100 + 2 * 6);
}

void TestPageControls::memoKeepsAReadableWidth()
{
    TDeclaredPage p;
    // forty is the pixel width of 40 zeros in the memo's font.
    const int forty = QFontMetrics(p.Memo->font()).horizontalAdvance(QString(40, u'0'));
    QVERIFY(p.Memo->minimumWidth() > forty);
    // Even in a page 200 pixels wide, the shown memo keeps more than that width.
    p.Page.resize(200, 300);
    p.Page.show();
    QVERIFY(p.Memo->width() > forty);
}

void TestPageControls::aLowPageScrollsAsAWhole()
{
    TfmTabbedPage group;
    // The tab gets its page through PageClass, and ActivePage returns that instance, which is cast
    // back to TButtonsPage.
    group.AddTabItem({"Кнопки", "fmButtons", PageClass<TButtonsPage>()});
    group.resize(600, 2000);
    group.show();
    // Sizes and scroll bars settle only once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    auto *page = qobject_cast<TButtonsPage *>(group.ActivePage());
    QVERIFY(page);
    // A QScrollArea puts its widget into its viewport, so the page's grandparent is the sheet's
    // scroll area.
    auto *sheet = qobject_cast<QScrollArea *>(page->parentWidget()->parentWidget());
    QScrollBar *bar = sheet->verticalScrollBar();
    QVERIFY(!bar->isVisible());  // all of it fits

    group.resize(600, 200);
    // The bar appears after relayout through the event loop, so QTRY waits for it.
    QTRY_VERIFY(bar->isVisible());
    // The sheet's bar, at the right of what the tab shows, is the page's only one: the panel beside
    // the memo has none of its own.
    const QRect shown = sheet->viewport()->rect();
    // Any other visible bar would belong to the panel or some inner area; only bars inside the
    // memo are allowed.
    for (const QScrollBar *inner : page->findChildren<QScrollBar *>())
        QVERIFY2(!inner->isVisible() || page->Memo->isAncestorOf(inner), qPrintable(inner->parentWidget()->objectName()));
    // The page keeps its full height inside the sheet, taller than the part shown.
    QVERIFY(page->height() > shown.height());
    QCOMPARE(bar->value(), 0);
    // An angle delta of -120 in y is one wheel step downward; the position lies inside the
    // viewport.
    QWheelEvent down(QPointF(5, 5), page->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sheet->viewport(), &down);  // as the wheel over a button reaches it
    QVERIFY(bar->value() > 0);
    // Over a list the user has not clicked into, the wheel scrolls on and leaves its value.
    const int scrolled = bar->value();
    QWheelEvent overList(QPointF(5, 5), page->List->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event goes to the list itself rather than to the viewport, so any move of the sheet's
    // bar shows that the list passed the wheel on.
    QApplication::sendEvent(page->List, &overList);
    QVERIFY(bar->value() > scrolled);
    QCOMPARE(page->List->currentIndex(), 0);

    // Tabbing to the last button brings it into sight.
    page->Buttons[18]->setFocus();
    // Tab from button 18 moves the focus to button 19, the last one. Scrolling to it follows the
    // focus change, so QTRY waits.
    QTest::keyClick(page->Buttons[18], Qt::Key_Tab);
    QTRY_VERIFY(page->Buttons[19]->hasFocus());
    const int top = page->Buttons[19]->mapTo(sheet->viewport(), QPoint(0, 0)).y();
    // Both the top and the bottom of the button must lie within the viewport's height.
    QVERIFY(top >= 0 && top + page->Buttons[19]->height() <= shown.height());

    // An operation run from a button at the top leaves the page where it was, the focus back on it.
    bar->setValue(0);
    page->Buttons[0]->setFocus();
    // Turning the buttons off and on again, as around an operation, must neither scroll the sheet
    // nor take the focus away from button 0.
    page->EnableButtons(false);
    page->EnableButtons(true);
    QCOMPARE(bar->value(), 0);
    QVERIFY(page->Buttons[0]->hasFocus());
}

void TestPageControls::memoTexts()
{
    // 258 is 0x102, padded to 4 digits.
    QCOMPARE(HexStr(258, 4), QStringLiteral("0102"));
    // -1 shows as FFFFFFFF: the digit count is only a minimum, and the value is taken as 32 bits.
    QCOMPARE(HexStr(-1, 2), QStringLiteral("FFFFFFFF"));
    // 0x41 is 65 in decimal.
    QCOMPARE(HexAndDecimal(0x41, 2), QStringLiteral("41h, 65"));
    QCOMPARE(HexAndText(4, 2, QStringLiteral("Кассовый чек")), QStringLiteral("04h, Кассовый чек"));
    QCOMPARE(NumberAndText(7, QStringLiteral("неизвестный тип")), QStringLiteral("7, неизвестный тип"));
    // 4000000000 does not fit a qint32 and wraps to a negative value; Unsigned prints it back as
    // the unsigned number.
    QCOMPARE(Unsigned(qint32(4000000000u)), QStringLiteral("4000000000"));
    // previous holds the default locale on entry, which is set again at the end.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // FixedStr2 always prints two decimals, with the locale's separator.
    QCOMPARE(FixedStr2(1234.5), QStringLiteral("1234,50"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(FixedStr2(3.05), QStringLiteral("3.05"));
    // Currency raw units are 1/10000, so 12345000 is 1234.5; SummText prints it without trailing
    // zeros.
    QCOMPARE(SummText(Currency::FromRaw(12345000)), QStringLiteral("1234.5"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(SummText(Currency::FromRaw(12345000)), QStringLiteral("1234,5"));
    // A whole value gets no separator, a value under one keeps its leading zero, and raw 1 shows
    // all four places.
    QCOMPARE(SummText(Currency::FromInt(10)), QStringLiteral("10"));
    QCOMPARE(SummText(Currency::FromRaw(-5000)), QStringLiteral("-0,5"));
    QCOMPARE(SummText(Currency::FromRaw(1)), QStringLiteral("0,0001"));
    QLocale::setDefault(previous);
}

void TestPageControls::numbersReadWithTheLanguagesSeparator()
{
    TDeclaredPage p;
    const QLocale previous;
    // Under the Russian locale the comma is the separator; blanks around the value are trimmed.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    p.edtPrice->setText(QStringLiteral(" 1,5 "));
    QCOMPARE(ReadFloat(p.edtPrice, QStringLiteral("Количество")), 1.5);
    QString raised;
    p.edtPrice->setText(QStringLiteral("1.5"));
    try {
        // A point is rejected under that locale, and the message names the field by the text
        // passed in, not by its label.
        ReadFloat(p.edtPrice, QStringLiteral("Количество"));
    } catch (const Exception &e) {
        raised = e.Message;
    }
    // The locale is set back before the comparison, so a failing compare does not leave Russian in
    // place for later tests.
    QLocale::setDefault(previous);
    QCOMPARE(raised, QStringLiteral("Некорректное значение в поле \"Количество\"\r\n\"1.5\" не является числом с плавающей точкой"));
}

void TestPageControls::listFieldsSplitIntoTheirValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    // Commas and blanks both separate values, and a blank after a comma adds no empty value.
    QTest::newRow("comma and blank") << "+79001112233, +79004445566" << QStringList{"+79001112233", "+79004445566"};
    QTest::newRow("blanks split a number") << "+7 900 111-22-33" << QStringList{"+7", "900", "111-22-33"};
    // Quotes keep blanks and commas inside one value.
    QTest::newRow("quoted") << "\"+7 900 111-22-33\",8800" << QStringList{"+7 900 111-22-33", "8800"};
    QTest::newRow("doubled quote inside") << "\"a\"\"b\"" << QStringList{"a\"b"};
    // Empty quotes, empty places between commas and a trailing comma each give an empty value.
    QTest::newRow("empty quotes") << "\"\",1" << QStringList{"", "1"};
    QTest::newRow("trailing comma") << "1," << QStringList{"1", ""};
    QTest::newRow("double comma") << "1,,2" << QStringList{"1", "", "2"};
    QTest::newRow("blanks around") << "  1 ,  2  " << QStringList{"1", "2"};
    // Empty text gives no values at all, while a lone comma gives two empty ones.
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("only a comma") << "," << QStringList{"", ""};
    // An unclosed quote runs to the end of the text.
    QTest::newRow("unclosed quote") << "1,\"2, 3" << QStringList{"1", "2, 3"};
}

void TestPageControls::listFieldsSplitIntoTheirValues()
{
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QCOMPARE(SplitDelimited(text), values);
}

REGISTER_TEST(TestPageControls)

#include "tst_PageControls.moc"
