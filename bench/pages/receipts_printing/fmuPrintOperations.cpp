/*
 * Lays out the feed, test-run and operations groups and turns each button into one driver command
 * run through RunAction. The handlers that need inputs first copy the values of their spins,
 * combos or check boxes into driver properties and then call the command. InterruptTest and
 * ContinuePrint take no inputs and go straight through the `call` helper. Every result code the
 * commands return is dropped here; only exceptions reach RunAction.
 */
#include "fmuPrintOperations.h"

#include "FieldReaders.h"
#include "bench/core/untDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

namespace {

// Index of "неполная" in the cut-type combo, whose items are read by index.
constexpr int PartialCut = 1;

} // namespace

TfmPrintOperations::TfmPrintOperations(QWidget *parent) : TPage(parent), FLayout(this)
{
    using P = TfmPrintOperations;
    using T = TTarvin;
    // Turns a TTarvin member pointer into a button handler that calls it on Driver() inside
    // RunAction and discards the int it returns.
    const auto call = [](int (T::*method)()) {
        return [method](P &page) { RunAction(&page, [method] { (Driver().*method)(); }); };
    };
    TControlColumn &panel = FLayout.Panel();

    TControlColumn feed = panel.Group("gbFeed", "Продвижение");
    // The byte the command carries; the register itself refuses 0.
    seStringQuantity = feed.Spin({"seStringQuantity", "Количество строк:", 0, 255, 15});
    // The receipt and journal boxes start checked and the slip box unchecked. WritePrintTargets
    // copies all three boxes to the driver before each feed.
    FFeedTargets.ReceiptRibbon = feed.Check({"chbUseReceiptRibbon2", "Чековая лента", true});
    FFeedTargets.JournalRibbon = feed.Check({"chbUseJournalRibbon2", "Контрольная лента", true});
    FFeedTargets.SlipDocument = feed.Check({"chkUseSlipDocument", "Подкладной документ"});
    feed.Buttons<P>(this, {{"btnFeedDocument", "Продвинуть документ", "FeedDocument", &P::btnFeedDocumentClick}});

    TControlColumn test = panel.Group("gbTest", "Тестовый прогон");
    // The run period, in minutes, ranges from 0 to 99 and is sent as RunningPeriod before Test.
    sePeriod = test.Spin({"sePeriod", "Период прогона в минутах:", 0, 99, 1});
    test.Buttons<P>(this, {
        {"btnTest", "Начать", "Test", &P::btnTestClick},
        {"btnInterruptTest", "Прервать", "InterruptTest", call(&T::InterruptTest)},
    }, 2);

    TControlColumn operations = panel.Group("gbOperations", "Операции");
    // With TComboCode::Index, ReadCode returns the item's position, so 0 means a full cut and 1 a
    // partial one.
    cbCutType = operations.Combo({"cbCutType"}, {"полная", "неполная"}, TComboCode::Index);
    operations.Buttons<P>(this, {
        {"btnCutCheck", "Отрезать чек", "CutCheck", &P::btnCutCheckClick},
        {"btnContinuePrint", "Продолжить печать", "ContinuePrint", call(&T::ContinuePrint)},
    });
    // Read by index as well: 0 prints the journal ribbon and 1 clears it.
    cbJrnOperationType = operations.Combo({"cbJrnOperationType"}, {"Печать", "Очистка"}, TComboCode::Index);
    operations.Buttons<P>(this, {{"btnJournalOperation", "Операция с контрольной лентой", "JournalOperation",
                                  &P::btnJournalOperationClick}});
}

void TfmPrintOperations::btnFeedDocumentClick()
{
    RunAction(this, [&] {
        // The targets and the line count must both be set before FeedDocument, which reads them.
        WritePrintTargets(FFeedTargets);
        TDriver &d = Driver();
        d.StringQuantity = seStringQuantity->value();
        d.FeedDocument();
    });
}

void TfmPrintOperations::btnTestClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.RunningPeriod = sePeriod->value();
        d.Test();
    });
}

void TfmPrintOperations::btnCutCheckClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // CutType becomes true only for index 1, the partial cut; index 0, the full cut, gives
        // false.
        d.CutType = ReadCode(cbCutType) == PartialCut;
        d.CutCheck();
    });
}

void TfmPrintOperations::btnJournalOperationClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // OperationType receives the combo index directly, 0 or 1, with no mapping.
        d.OperationType = ReadCode(cbJrnOperationType);
        d.JournalOperation();
    });
}
