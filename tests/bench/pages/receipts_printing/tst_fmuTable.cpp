/*
 * Tests for the "Таблицы" page, which shows a device table's and field's structure, reads and
 * writes one field, initialises all tables, edits them in the driver's table dialog and exports
 * and imports them as a CSV file. Each test builds a TTablePage harness, sets the table, row and
 * field numbers and the value edit, presses a caption, and then checks the recorded driver calls
 * and memo. It also checks the emulated register's tables directly through RegisterText and
 * RegisterTables. Dialogs are answered by a modal runner installed before the press that opens
 * them, and the yes/no answer is set on the harness's box recorder.
 */
#include "EmulatedRegister.h"
#include "Emulator.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TablesFile.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"
#include "fmEmulatorTables.h"

#include <QFile>
#include <QFileDialog>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct TTablePage : TPageHarness
{
    TTablePage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Таблицы")) {}

    // Fills the three spin boxes the page reads its table, row and field numbers from.
    void SetField(int table, int row, int field)
    {
        SetText(QStringLiteral("seTableNumber"), QString::number(table));
        SetText(QStringLiteral("seRowNumber"), QString::number(row));
        SetText(QStringLiteral("seFieldNumber"), QString::number(field));
    }
};

// Reads a field straight from the emulated register's tables, not through the driver. It formats
// the value the same way the tables' Text does, so a write through the page can be checked against
// what the device really stored.
QString RegisterText(int table, int row, int field)
{
    const TDeviceTables &tables = Emulator().DefaultRegister()->Tables();
    const TFieldDef *def = nullptr;
    OleVariant value;
    tables.Field(table, field, def);
    tables.Read(table, row, field, value);
    return TDeviceTables::Text(*def, value);
}

// Serialises every table of the register. Comparing the bytes before and after a press shows
// whether anything at all was changed.
QByteArray RegisterTables()
{
    return TablesFile::Write(Emulator().DefaultRegister()->Tables());
}

// The value of table 4, row 1, field 1 on a freshly made register, as the read, initialise and
// import tests show.
const QString HeaderName = QStringLiteral("ООО \"ЭМУЛЯЦИЯ\"");

} // namespace

// The page "Таблицы": a device table's structure, a field read and written, and all tables
// initialised, edited in the driver's dialog, saved and loaded.
class TestTablePage : public QObject
{
    Q_OBJECT

private slots:
    void memoActions_data();
    void memoActions();
    void aRefusalLeavesTheMemoEmptyAndTheValue_data();
    void aRefusalLeavesTheMemoEmptyAndTheValue();
    void tablesAreInitialisedOnlyAfterYes();
    void theTableDialogWritesWhatTheUserChanged();
    void exportedTablesComeBackOnImport();
    void aBadFileChangesNothing();
};

void TestTablePage::memoActions_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<TPress>("press");
    QTest::addColumn<QString>("shownValue");
    // A 40-character value typed into the edit. It shows whether a press that only reads a
    // structure leaves the edit alone.
    const QString typed = QStringLiteral("0123456789012345678901234567890123456789");
    // A text field: the cliche's first line.
    QTest::newRow("text: table") << 4 << 1 << typed
        << TPress{"Получить структуру таблицы", {"set TableNumber := 4", "call GetTableStruct = 0"},
                  "Название таблицы: Текст в чеке\nКоличество рядов: 14\nКоличество полей: 1"} << typed;
    QTest::newRow("text: field") << 4 << 1 << typed
        << TPress{"Получить структуру поля", {"set TableNumber := 4", "set FieldNumber := 1", "call GetFieldStruct = 0"},
                  "Название поля: Строка\nТип поля: строка\nРазмер поля: 48"} << typed;
    QTest::newRow("text: read") << 4 << 1 << typed
        << TPress{"Прочитать таблицу",
                  {"set TableNumber := 4", "set FieldNumber := 1", "set RowNumber := 1", "call ReadTable = 0"},
                  "Название поля: Строка\nТип поля: строка\nРазмер поля: 48"} << HeaderName;
    // The quotes inside the value are recorded as typed, without doubling.
    QTest::newRow("text: write") << 4 << 1 << QStringLiteral("Добро \"пожаловать\"")
        << TPress{"Записать таблицу",
                  {"set TableNumber := 4", "set FieldNumber := 1", "set RowNumber := 1",
                   "set ValueOfFieldString := \"Добро \"пожаловать\"\"", "call WriteTable = 0"},
                  "Структура поля:\n    Название поля: Строка\nТип поля: строка\n    Размер поля: 48"}
        << QStringLiteral("Добро \"пожаловать\"");
    // A 4-byte number field: the printed attributes of table 17.
    QTest::newRow("number: table") << 17 << 12 << typed
        << TPress{"Получить структуру таблицы", {"set TableNumber := 17", "call GetTableStruct = 0"},
                  "Название таблицы: Региональные настройки\nКоличество рядов: 1\nКоличество полей: 66"} << typed;
    const QString numberLines = QStringLiteral("Название поля: Печать реквизитов\nТип поля: число\nРазмер поля: 4\n"
                                               "Мин. значение: 0\nМакс. значение: 4294967295");
    QTest::newRow("number: field") << 17 << 12 << typed
        << TPress{"Получить структуру поля", {"set TableNumber := 17", "set FieldNumber := 12", "call GetFieldStruct = 0"},
                  numberLines} << typed;
    QTest::newRow("number: read") << 17 << 12 << typed
        << TPress{"Прочитать таблицу",
                  {"set TableNumber := 17", "set FieldNumber := 12", "set RowNumber := 1", "call ReadTable = 0"},
                  numberLines} << QStringLiteral("0");
    // 4294967295 is 2^32 − 1, the maximum the memo reports for this 4-byte field, and it is
    // accepted when written as text.
    QTest::newRow("number: write the maximum as text") << 17 << 12 << QStringLiteral("4294967295")
        << TPress{"Записать таблицу",
                  {"set TableNumber := 17", "set FieldNumber := 12", "set RowNumber := 1",
                   "set ValueOfFieldString := \"4294967295\"", "call WriteTable = 0"},
                  "Структура поля:\n    Название поля: Печать реквизитов\nТип поля: число\n    Размер поля: 4\n"
                  "Мин. значение: 0\nМакс. значение: 4294967295"} << QStringLiteral("4294967295");
}

void TestTablePage::memoActions()
{
    QFETCH(int, table);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(TPress, press);
    QFETCH(QString, shownValue);
    TTablePage h;
    // Every row works on row 1. Reading puts the register's value into the edit, while the
    // structure presses leave the typed text there.
    h.SetField(table, 1, field);
    h.SetText(QStringLiteral("edtValue"), value);
    h.SetMemo({"earlier"});
    h.Verify(press);
    QCOMPARE(h.Text(QStringLiteral("edtValue")), shownValue);
    // Only a write changes the register, so only a write is checked against the value the device
    // now holds.
    if (press.Caption == QLatin1String("Записать таблицу"))
        QCOMPARE(RegisterText(table, 1, field), shownValue);
}

void TestTablePage::aRefusalLeavesTheMemoEmptyAndTheValue_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("result");
    // Each row pairs a bad input with the result code the register answers: 93 for a table number
    // past the last, 51 for the others, such as field 67 of a table with 66 fields or 49
    // characters for a field of size 48.
    QTest::newRow("no such table") << "Прочитать таблицу" << 300 << 1 << "kept" << 93;
    QTest::newRow("no such field") << "Получить структуру поля" << 17 << 67 << "kept" << 51;
    // 4294967296 is 2^32, one past the field's maximum.
    QTest::newRow("a number past 32 bits") << "Записать таблицу" << 17 << 12 << "4294967296" << 51;
    QTest::newRow("a number with a sign") << "Записать таблицу" << 17 << 12 << "-1" << 51;
    // Field 1 of table 17 has bounds narrower than 12, unlike field 12 whose range reaches
    // 4294967295.
    QTest::newRow("a number out of its bounds") << "Записать таблицу" << 17 << 1 << "12" << 51;
    QTest::newRow("no number") << "Записать таблицу" << 17 << 12 << "12a" << 51;
    QTest::newRow("a text too long") << "Записать таблицу" << 4 << 1 << QString(49, u'x') << 51;
}

void TestTablePage::aRefusalLeavesTheMemoEmptyAndTheValue()
{
    QFETCH(QString, caption);
    QFETCH(int, table);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(int, result);
    TTablePage h;
    // The tables are serialised before the press so the whole register, not just the one field,
    // can be shown unchanged by the refusal.
    const QByteArray before = RegisterTables();
    h.SetField(table, 1, field);
    h.SetText(QStringLiteral("edtValue"), value);
    h.SetMemo({"earlier"});
    QVERIFY(h.Press(caption));
    QCOMPARE(h.LastResult(), result);
    QCOMPARE(h.Memo(), QStringList());
    // After a refusal the edit keeps what the user typed, even for reads, and no error box
    // appears; only the result code tells of the failure.
    QCOMPARE(h.Text(QStringLiteral("edtValue")), value);
    QCOMPARE(RegisterTables(), before);
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestTablePage::tablesAreInitialisedOnlyAfterYes()
{
    TTablePage h;
    h.SetField(4, 1, 1);
    h.SetText(QStringLiteral("edtValue"), QStringLiteral("Новое"));
    // A field is changed first so that initialising is visible as the field returning to
    // HeaderName.
    QVERIFY(h.Press(QStringLiteral("Записать таблицу")));
    QVERIFY(h.Press(QStringLiteral("Инициализировать таблицы")));
    // The confirmation is a warning box, not a question box. Its default answer is no, so the
    // first press records no call.
    QCOMPARE(h.Boxes().Warnings, QStringList({"Инициализировать таблицы: Вы уверены?"}));
    QVERIFY(h.Boxes().Questions.isEmpty());
    QCOMPARE(h.Record(), QStringList());
    h.Boxes().YesNoAnswer = true;
    QVERIFY(h.Press(QStringLiteral("Инициализировать таблицы")));
    QCOMPARE(h.Record(), QStringList({"call InitTable = 0"}));
    QCOMPARE(RegisterText(4, 1, 1), HeaderName);
}

void TestTablePage::theTableDialogWritesWhatTheUserChanged()
{
    TTablePage h;
    QStringList shown;
    // The runner handles only the tables dialog and rejects any other. In tblFields, columns 0–2
    // hold table, row and field, column 3 holds the field's name and column 4 its value.
    SetModalRunner([&](QDialog *dialog) {
        auto *editor = qobject_cast<TfmEmulatorTables *>(dialog);
        if (!editor)
            return int(QDialog::Rejected);
        auto *fields = editor->findChild<QTableWidget *>(QStringLiteral("tblFields"));
        for (int row = 0; row < fields->rowCount(); ++row) {
            const QString at = fields->item(row, 0)->text() + u'/' + fields->item(row, 1)->text() + u'/'
                               + fields->item(row, 2)->text();
            if (at == QLatin1String("4/1/1") || at == QLatin1String("17/1/12"))
                shown << fields->item(row, 3)->text() + QStringLiteral(" = ") + fields->item(row, 4)->text();
            if (at == QLatin1String("4/1/1"))
                fields->item(row, 4)->setText(QStringLiteral("Из диалога"));
            if (at == QLatin1String("17/1/12"))
                fields->item(row, 4)->setText(QStringLiteral("x"));
        }
        editor->accept();  // refused: the mask is no number
        // The first accept is refused because "x" is not a number, so the dialog stays open with
        // its result not Accepted. The runner then replaces the "x" and accepts again.
        if (editor->result() == QDialog::Accepted)
            return int(QDialog::Accepted);
        for (int row = 0; row < fields->rowCount(); ++row)
            if (fields->item(row, 4)->text() == QLatin1String("x"))
                fields->item(row, 4)->setText(QStringLiteral("4294967295"));
        editor->accept();
        return editor->result();
    });
    QVERIFY(h.Press(QStringLiteral("Редактирование таблиц...")));
    // The dialog listed both fields with the values they held before any edit.
    QCOMPARE(shown, QStringList({"Строка = " + HeaderName, "Печать реквизитов = 0"}));
    // The refused accept shows one error box naming the table, row, field, field name and the
    // rejected value.
    QCOMPARE(h.Boxes().Errors, QStringList({"Таблица 17, ряд 1, поле 12 \"Печать реквизитов\": значение \"x\" не подходит полю"}));
    const QStringList record = h.Record();
    QCOMPARE(record.size(), 2);
    QVERIFY(record[0].startsWith(QLatin1String("set ParentWnd := ")));
    QCOMPARE(record[1], QStringLiteral("call ShowTablesDlg = 0"));
    // Both edits are written once the second accept passes, including the text edit that was made
    // before the refusal.
    QCOMPARE(RegisterText(4, 1, 1), QStringLiteral("Из диалога"));
    QCOMPARE(RegisterText(17, 1, 12), QStringLiteral("4294967295"));
}

void TestTablePage::exportedTablesComeBackOnImport()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("tables.csv"));
    TTablePage h;
    QString suffix;
    QStringList filters;
    bool confirmsOverwrite = false;
    // Only a save dialog is answered. The runner records how the page set it up and picks the
    // temporary file.
    SetModalRunner([&](QDialog *dialog) {
        auto *save = qobject_cast<QFileDialog *>(dialog);
        if (!save || save->acceptMode() != QFileDialog::AcceptSave)
            return int(QDialog::Rejected);
        suffix = save->defaultSuffix();
        filters = save->nameFilters();
        confirmsOverwrite = !save->testOption(QFileDialog::DontConfirmOverwrite);
        save->selectFile(fileName);
        return int(QDialog::Accepted);
    });
    QVERIFY(h.Press(QStringLiteral("...")));
    QCOMPARE(suffix, QStringLiteral("csv"));
    QCOMPARE(filters, QStringList({"CSV (*.csv)", "ALL (*.*)"}));
    // DontConfirmOverwrite is off, so the dialog asks before replacing an existing file.
    QVERIFY(confirmsOverwrite);
    QCOMPARE(h.Text(QStringLiteral("edtFileName")), fileName);
    QVERIFY(h.Press(QStringLiteral("Сохранить таблицы в файл")));
    QCOMPARE(h.Record(), QStringList({"set FileName := \"" + fileName + "\"", "call ExportTables = 0"}));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray exported = file.readAll();
    // The file is semicolon-separated with CRLF line ends and begins with a header row. Text
    // values are quoted with inner quotes doubled, as the table 4 line shows, while numbers are
    // written bare.
    QVERIFY(exported.startsWith("table;row;field;value\r\n1;1;1;1\r\n"));
    QVERIFY(exported.contains(QStringLiteral("\r\n4;1;1;\"ООО \"\"ЭМУЛЯЦИЯ\"\"\"\r\n").toUtf8()));
    QVERIFY(exported.contains("\r\n17;1;12;0\r\n"));

    // Both fields are changed after the export so that the import can be seen restoring each one
    // from the file.
    h.SetField(4, 1, 1);
    h.SetText(QStringLiteral("edtValue"), QStringLiteral("Изменено"));
    QVERIFY(h.Press(QStringLiteral("Записать таблицу")));
    h.SetField(17, 1, 12);
    h.SetText(QStringLiteral("edtValue"), QStringLiteral("3000000000"));
    QVERIFY(h.Press(QStringLiteral("Записать таблицу")));
    QVERIFY(h.Press(QStringLiteral("Загрузить таблицы из файла")));
    // Calls lists only method calls. FileName is already set from the earlier "..." choice, so the
    // import needs no new set.
    QCOMPARE(h.Calls(), QStringList({"ImportTables = 0"}));
    QCOMPARE(RegisterText(4, 1, 1), HeaderName);
    QCOMPARE(RegisterText(17, 1, 12), QStringLiteral("0"));
}

void TestTablePage::aBadFileChangesNothing()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("tables.csv"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A good first field, then a text where a number belongs: neither is taken.
    file.write(QStringLiteral("table;row;field;value\n4;1;1;\"Другое\"\n17;1;12;\"1\"\n").toUtf8());
    file.close();
    TTablePage h;
    h.SetText(QStringLiteral("edtFileName"), fileName);
    QVERIFY(h.Press(QStringLiteral("Загрузить таблицы из файла")));
    QCOMPARE(h.Calls(), QStringList({"ImportTables = 51"}));
    QCOMPARE(Driver().ResultCodeDescription(), QStringLiteral("Строка 3 файла таблиц: значение не подходит полю"));
    QCOMPARE(RegisterText(4, 1, 1), HeaderName);
}

REGISTER_TEST(TestTablePage)

#include "tst_fmuTable.moc"
