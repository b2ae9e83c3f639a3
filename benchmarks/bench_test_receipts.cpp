// 10,000 one-item receipts through "Тестовые чеки" on a register that saves its state in a temporary
// folder, beside the same driver calls made bare on a register kept in memory; the call record off,
// no paper window. Goals: the page within 1.5 times the bare calls; the process's resident memory
// after 10,000 receipts within 30 MB of that after 1,000; and what the store costs a receipt (the bare
// calls on a saved register, every change in its files before it is answered, less the same in memory)
// within 1.3 times the physical limit for the same commits, SQLite alone making them. The saved page
// against the page in memory is shown, held to no ratio: that follows how fast the rest is.
#include "Emulator.h"
#include "RegisterStore.h"
#include "tests/EmulatorFixtures.h"
#include "PageBenchmarks.h"
#include "ReceiptsPrintingPages.h"
#include "bench/core/untDriver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <span>
#include <sqlite3.h>

namespace {

constexpr int Receipts = 10000;
constexpr int FirstReceipts = 1000;

namespace D = TarvinDispId;

// A fresh register registered with the tax service, saved at `statePath` (empty: in memory).
void FreshFiscalRegister(const QString &statePath)
{
    FreeDriver();
    Emulator().Reset();
    Emulator().UseFor(TEmulatorUse::Benchmarks);
    RegisterEmulatedTarvin();
    if (!statePath.isEmpty())
        UseSavedRegister(statePath);
    const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
    QMutexLocker lock(&device->Lock());
    MakeRegisterFiscal(*device);
}

// The resident memory of the process in MB, from the kernel's status of it.
double ResidentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

TPage *MakeMultiReceiptPage()
{
    for (const TPageGroup &group : ReceiptsPrintingPageGroups())
        for (const TPageEntry &row : group.Pages)
            if (qstrcmp(row.Caption, "Тестовые чеки") == 0)
                return CreatePage(row, nullptr);
    return nullptr;
}

// The page's run of `count` receipts; false when it ended early.
bool RunPage(TPage &page, int count)
{
    page.findChild<QSpinBox *>(QStringLiteral("seReceiptCount"))->setValue(count);
    page.findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
    return page.findChild<QLineEdit *>(QStringLiteral("edtRecCount"))->text() == QString::number(count);
}

// state.range(0): 1 the register saved in a temporary folder, 0 kept in memory (the page's own share).
void BM_PageReceipts(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        FreshFiscalRegister(state.range(0) ? dir.filePath(QStringLiteral("register.json")) : QString());
        std::unique_ptr<TPage> page(MakeMultiReceiptPage());
        state.ResumeTiming();
        if (!RunPage(*page, FirstReceipts))
            state.SkipWithError("the first run ended early");
        state.counters["rss_1000_MB"] = ResidentMB();
        if (!RunPage(*page, Receipts - FirstReceipts))
            state.SkipWithError("the second run ended early");
        state.counters["rss_10000_MB"] = ResidentMB();
        state.PauseTiming();
        page.reset();
        FreeDriver();
        state.ResumeTiming();
    }
    state.counters["growth_MB"] = state.counters["rss_10000_MB"] - state.counters["rss_1000_MB"];
    state.counters["receipts/s"] = benchmark::Counter(double(Receipts), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PageReceipts)->ArgName("saved")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The page's calls for receipts `first` to `last`, in its order, between its hold of the port and its
// release; false when one was refused.
bool SellBare(TDriver &d, int first, int last)
{
    static constexpr TDispId sums[] = {D::Summ1,  D::Summ2,  D::Summ3,  D::Summ4,  D::Summ5,  D::Summ6,  D::Summ7,
                                       D::Summ8,  D::Summ9,  D::Summ10, D::Summ11, D::Summ12, D::Summ13, D::Summ14,
                                       D::Summ15, D::Summ16, D::Summ17, D::Summ18, D::Summ19, D::Summ20};
    static constexpr TDispId taxValues[] = {D::TaxValue1, D::TaxValue2, D::TaxValue3, D::TaxValue4, D::TaxValue5,
                                            D::TaxValue6, D::TaxValue7, D::TaxValue8, D::TaxValue9, D::TaxValue10};
    bool ok = true;
    for (int i = first; ok && i <= last; ++i) {
        d.CheckType = 0;
        ok = d.OpenCheck() == 0;
        d.Price = Currency::FromInt(100);
        d.Quantity = 1.0;
        d.Department = 0;
        d.Tax1 = 1;
        d.PaymentTypeSign = 1;
        d.PaymentItemSign = 1;
        d.Tax2 = 0;
        d.Tax3 = 0;
        d.Tax4 = 0;
        d.Summ1 = Currency();
        d.Summ2 = Currency();
        d.BarCode = QString::number(i);
        d.Summ1Enabled = false;
        d.TaxValueEnabled = false;
        d.CheckType = 1;
        d.StringForPrinting = QStringLiteral("1 Товар");
        ok = ok && d.FNOperation() == 0;
        d.StringForPrinting = QStringLiteral("Чек #%1 ").arg(i);
        ok = ok && d.CheckSubTotal() == 0;
        const Currency total = d.Summ1();
        for (TDispId id : sums)
            d.SetCurrencyProp(id, Currency());
        d.Summ1 = total;
        d.Tax1 = 0;
        d.Tax2 = 0;
        d.Tax3 = 0;
        d.Tax4 = 0;
        d.RoundingSumm = 0;
        for (TDispId id : taxValues)
            d.SetCurrencyProp(id, Currency());
        d.DiscountOnCheck = 0;
        d.TaxType = 1;
        ok = ok && d.FNCloseCheckEx() == 0 && d.WaitForPrinting() == 0;
    }
    return ok;
}

bool HoldPort(TDriver &d)
{
    return d.LockPort() == 0 && d.GetECRStatus() == 0 && d.WaitForPrinting() == 0;
}

bool ReleasePort(TDriver &d)
{
    return d.WaitForPrinting() == 0 && d.UnlockPort() == 0;
}

// The page's calls for the same receipts, in its order, on a register kept in memory.
void BM_BareReceiptsInMemory(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshFiscalRegister(QString());
        TDriver &d = Driver();
        state.ResumeTiming();
        if (!HoldPort(d) || !SellBare(d, 1, Receipts) || !ReleasePort(d))
            state.SkipWithError("a receipt was refused");
        state.PauseTiming();
        FreeDriver();
        state.ResumeTiming();
    }
    state.counters["receipts/s"] = benchmark::Counter(double(Receipts), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BareReceiptsInMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A connection of SQLite's own, for the figure of SQLite alone: statements prepared once, values bound
// without a copy. Its first failure is said and stops what follows.
class TBareSqlite
{
public:
    TBareSqlite(const QString &path, int flags)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &FDb, flags, nullptr) != SQLITE_OK)
            Fail();
    }
    ~TBareSqlite()
    {
        for (sqlite3_stmt *statement : FStatements)
            sqlite3_finalize(statement);
        sqlite3_close(FDb);
    }
    TBareSqlite(const TBareSqlite &) = delete;
    TBareSqlite &operator=(const TBareSqlite &) = delete;

    bool Ok() const { return FOk; }
    void Exec(const QByteArray &sql)
    {
        if (FOk && sqlite3_exec(FDb, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail();
    }
    sqlite3_stmt *Prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        if (FOk && sqlite3_prepare_v3(FDb, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            Fail();
        FStatements << statement;
        return statement;
    }
    // Steps a statement that returns no rows and resets it.
    void Run(sqlite3_stmt *statement)
    {
        if (FOk && sqlite3_step(statement) != SQLITE_DONE)
            Fail();
        sqlite3_reset(statement);
    }

private:
    void Fail()
    {
        if (FOk)
            qWarning("SQLite alone: %s", sqlite3_errmsg(FDb));
        FOk = false;
    }

    sqlite3 *FDb = nullptr;
    QList<sqlite3_stmt *> FStatements;
    bool FOk = true;
};

// A column's value as SQLite gave it: its type, and its number or its bytes.
struct TColumn
{
    int Type = SQLITE_NULL;
    qint64 Number = 0;
    QByteArray Bytes;
};
using TRow = QList<TColumn>;

QList<TRow> Rows(TBareSqlite &db, const char *sql)
{
    QList<TRow> rows;
    sqlite3_stmt *statement = db.Prepare(sql);
    while (db.Ok() && sqlite3_step(statement) == SQLITE_ROW) {
        TRow row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            TColumn column{sqlite3_column_type(statement, i), sqlite3_column_int64(statement, i), {}};
            if (column.Type == SQLITE_TEXT || column.Type == SQLITE_BLOB)
                column.Bytes = QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, i)),
                                          sqlite3_column_bytes(statement, i));
            row << column;
        }
        rows << row;
    }
    sqlite3_reset(statement);
    return rows;
}

// Binds a row's columns from 1 on, each of the type it was read as; its bytes stay in `row`.
void BindRow(sqlite3_stmt *statement, const TRow &row)
{
    for (int i = 0; i < row.size(); ++i) {
        const TColumn &column = row[i];
        const int size = int(column.Bytes.size());
        switch (column.Type) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(statement, i + 1, column.Number);
            break;
        case SQLITE_TEXT:
            sqlite3_bind_text(statement, i + 1, column.Bytes.constData(), size, SQLITE_STATIC);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(statement, i + 1, column.Bytes.constData(), size, SQLITE_STATIC);
            break;
        default:
            sqlite3_bind_null(statement, i + 1);
        }
    }
}

// What a run of receipts asked of a store: its schema, its state's values and documents before the
// receipts looked at, and what each of those receipts wrote: its document's row, and the values the
// receipts change. Those are known as they were before the receipts and after the last one; the
// commits write them in turn, so each commit changes them as a receipt does (SQLite writes no page
// for a value written again as it was). The store's count of its commits is its own, not the
// receipts' work, and is left out.
struct TStoreWork
{
    QList<TRow> Schema;
    QList<TRow> Values;
    QList<TRow> Documents;
    QList<TRow> Receipts;
    QList<TRow> ChangedFrom;
    QList<TRow> ChangedTo;
};

const char *const StateValues = "SELECT key, value FROM state WHERE key <> 'commits' ORDER BY key";
const char *const DocumentRows =
    "SELECT number, type, time, summ, sign, checkType, tlv, session, count, since FROM documents ORDER BY number";

// What the store at `database` holds now, as before the receipts looked at.
void ReadBefore(const QString &database, TStoreWork &work)
{
    TBareSqlite store(database, SQLITE_OPEN_READONLY);
    work.Schema = Rows(store, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
    work.Values = Rows(store, StateValues);
    work.Documents = Rows(store, DocumentRows);
}

// What the receipts since ReadBefore wrote to the store at `database`.
void ReadAfter(const QString &database, TStoreWork &work)
{
    TBareSqlite store(database, SQLITE_OPEN_READONLY);
    const QList<TRow> documents = Rows(store, DocumentRows);
    work.Receipts = documents.mid(work.Documents.size());
    QHash<QByteArray, QByteArray> before;
    for (const TRow &row : std::as_const(work.Values))
        before.insert(row[0].Bytes, row[1].Bytes);
    for (const TRow &row : Rows(store, StateValues))
        if (!before.contains(row[0].Bytes) || before.value(row[0].Bytes) != row[1].Bytes) {
            work.ChangedFrom << TRow{row[0], {SQLITE_TEXT, 0, before.value(row[0].Bytes)}};
            work.ChangedTo << row;
        }
}

// SQLite alone making the receipts' commits of `work` in a database of its own at `path`, set as the
// store sets its own (WAL, NORMAL sync, the log folded in every 4000 pages), one transaction a receipt
// after what the store held before them. Their time in seconds; negative when a commit failed.
double SqliteAlone(const QString &path, const TStoreWork &work)
{
    TBareSqlite db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 4000;");
    for (const TRow &row : work.Schema)
        db.Exec(row[0].Bytes);
    sqlite3_stmt *document =
        db.Prepare("INSERT INTO documents(number, type, time, summ, sign, checkType, tlv, session, count, since)"
                   " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    sqlite3_stmt *value =
        db.Prepare("INSERT INTO state(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    sqlite3_stmt *begin = db.Prepare("BEGIN IMMEDIATE");
    sqlite3_stmt *commit = db.Prepare("COMMIT");
    const auto write = [&](std::span<const TRow> documents, const QList<TRow> &values) {
        db.Run(begin);
        for (const TRow &row : documents) {
            BindRow(document, row);
            db.Run(document);
        }
        for (const TRow &row : values) {
            BindRow(value, row);
            db.Run(value);
        }
        db.Run(commit);
    };
    write(work.Documents, work.Values);
    QElapsedTimer timer;
    timer.start();
    for (qsizetype i = 0; db.Ok() && i < work.Receipts.size(); ++i)
        write(std::span(&work.Receipts[i], 1), i % 2 ? work.ChangedFrom : work.ChangedTo);
    return db.Ok() ? double(timer.nsecsElapsed()) / 1e9 : -1;
}

// The bare calls for the receipts on a register kept in memory, then on one saved in a temporary
// folder, then that store's commits made again by SQLite alone in a database of its own in the same
// folder. Each register's first receipt is left out (it makes the store and the shift's sums).
// Counters: µs a receipt in memory, saved, the store's own (saved less in memory), SQLite alone's,
// and the store's ÷ SQLite alone's; the time is the store's own.
void BM_StoreAgainstSqliteAlone(benchmark::State &state)
{
    constexpr int timed = Receipts - 1;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString statePath = dir.filePath(QStringLiteral("register.json"));
        const QString database = TRegisterStore::DatabasePath(statePath);
        QElapsedTimer timer;
        double seconds[2] = {};
        TStoreWork work;
        bool ok = true;
        for (const bool saved : {false, true}) {
            FreshFiscalRegister(saved ? statePath : QString());
            TDriver &d = Driver();
            ok = ok && HoldPort(d) && SellBare(d, 1, 1);
            if (saved)
                ReadBefore(database, work);
            timer.start();
            ok = ok && SellBare(d, 2, Receipts);
            seconds[saved] = double(timer.nsecsElapsed()) / 1e9;
            if (saved)
                ReadAfter(database, work);
            ok = ok && ReleasePort(d);
            FreeDriver();
        }
        if (!ok || work.Receipts.size() != timed) {
            state.SkipWithError("a receipt was refused or not kept");
            break;
        }
        const double alone = SqliteAlone(dir.filePath(QStringLiteral("alone.db")), work);
        if (alone < 0) {
            state.SkipWithError("SQLite alone failed");
            break;
        }
        const double store = seconds[1] - seconds[0];
        state.SetIterationTime(store);
        state.counters["memory_us"] = seconds[0] * 1e6 / timed;
        state.counters["saved_us"] = seconds[1] * 1e6 / timed;
        state.counters["store_us"] = store * 1e6 / timed;
        state.counters["sqlite_us"] = alone * 1e6 / timed;
        state.counters["store/sqlite"] = store / alone;
        state.counters["values"] = double(work.ChangedTo.size());
    }
}
BENCHMARK(BM_StoreAgainstSqliteAlone)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
