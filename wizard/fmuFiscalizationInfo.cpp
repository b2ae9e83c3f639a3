/*
 * Reads the outcome of a registration back from the register and its fiscal storage into the
 * shared registration parameters. FormShow reads the result, sizes the slip to the printer's line,
 * writes the report and shows it in the memo. The user can print the memo's lines, save them as
 * text or, in Zelt mode, save the parameters in Zelt format. Next leads to the final page.
 */
#include "fmuFiscalizationInfo.h"

#include "Clock.h"
#include "FileUtils.h"
#include "MessageBoxes.h"
#include "NamedControls.h"
#include "RegParams.h"
#include "RegistrationMemo.h"
#include "TextFileDialog.h"
#include "ZeltFile.h"
#include "fmuFinalMessage.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int DefaultLineWidth = 40;
// The number of PrintString calls a line gets in all while the printer answers busy.
constexpr int PrintTries = 5;
// Model parameter 35: the printer has a cutter.
constexpr int CutterParam = 35;

} // namespace

TfmFiscalizationInfo::TfmFiscalizationInfo(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Печать чека о фискализации"));
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    Memo = CreateRegistrationMemo(this);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    btnPrintReceipt = NamedButton("btnPrintReceipt", QStringLiteral("Распечатать чек для регистрации в ЛК ОФД"), this);
    btnSave = NamedButton("btnSave", QStringLiteral("Сохранить..."), this);
    btnSaveZelt = NamedButton("btnSaveZelt", QStringLiteral("Сохранить в формате Zelt..."), this);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btnPrintReceipt, btnSave, btnSaveZelt})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(Memo, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->addWidget(lbl1);
    layout->addLayout(body, 1);
    layout->addWidget(new QLabel(QStringLiteral("Необходимо зарегистрировать ККТ в личном кабинете ОФД"), this));
    layout->addWidget(new QLabel(QStringLiteral("Для продолжения нажмите \"Далее\""), this));
    connect(btnPrintReceipt, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { btnPrintReceiptClick(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { btnSaveClick(); }); });
    connect(btnSaveZelt, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { btnSaveZeltClick(); }); });
}

void TfmFiscalizationInfo::ReadResult()
{
    TRegParams &p = Controller().RegParams;
    TTarvin &driver = GlobalDriver();
    // Printing must finish before the fiscal storage and tables are queried.
    DriverCheck(driver.WaitForPrinting());
    DriverCheck(driver.FNGetSerial());
    p.FNSerial = driver.SerialNumber();
    DriverCheck(driver.FNGetFiscalizationResult());
    // The moment joins the date part of the driver's Date with the time part of its Time.
    p.DateTime = QDateTime(driver.Date().Date(), driver.Time().Time());
    p.INN = driver.INN().trimmed();
    p.RNM = driver.KKTRegistrationNumber().trimmed();
    p.TaxSystem = quint8(driver.TaxType());
    p.WorkMode = quint8(driver.WorkMode());
    p.ReasonCode = driver.RegistrationReasonCode();
    p.DocNumber = driver.DocumentNumber();
    p.FiscalSign = driver.FiscalSignAsString();
    p.KKTSerial = DriverReadTableStr(18, 1, 1).trimmed();
    p.Cashier = DriverReadTableStr(18, 1, 8).trimmed();
    p.User = DriverReadTableStr(18, 1, 7).trimmed();
    p.Address = DriverReadTableStr(18, 1, 9).trimmed();
    p.OFDName = DriverReadTableStr(18, 1, 10).trimmed();
    p.OFDUrl = DriverReadTableStr(18, 1, 11).trimmed();
    p.OFDINN = DriverReadTableStr(18, 1, 12).trimmed();
    p.VersionKKT = QStringLiteral("001");
    // DocType is 1 for a first registration and 2 for a re-registration; btnSaveZeltClick passes
    // it as the kind for the Zelt file name.
    p.DocType = p.FirstTime ? 1 : 2;
}

// Characters a printed line holds; a printer that reports none gets the usual 40.
int TfmFiscalizationInfo::PrinterLineWidth()
{
    TTarvin &driver = GlobalDriver();
    driver.FontType = 1;
    DriverCheck(driver.GetFontMetrics());
    const int charWidth = driver.CharWidth();
    // For example, a print width of 576 with a character width of 12 gives 48 characters; a
    // character width of 0 gives 40.
    const int width = charWidth == 0 ? DefaultLineWidth : driver.PrintWidth() / charWidth;
    // A print width below one character would leave no room at all.
    return width < 1 ? DefaultLineWidth : width;
}

void TfmFiscalizationInfo::FormShow()
{
    // The result is read and the control disconnected before a second session reads the font
    // metrics.
    DisconnectAfter([this] { ReadResult(); });
    DisconnectAfter([this] {
        FSlip.Clear();
        FSlip.SetWidth(PrinterLineWidth());
        // Unlike the summary page, this slip takes the printer's width and is right-aligned.
        FSlip.SetRightAligned(true);
    });
    const bool firstTime = Controller().RegParams.FirstTime;
    lbl1->setText(firstTime ? QStringLiteral("Произведена фискализация ККТ со следующими параметрами:")
                            : QStringLiteral("Произведена перерегистрация ККТ со следующими параметрами:"));
    WriteRegReport(FSlip, true);
    Memo->setPlainText(FSlip.Lines().join(u'\n'));
    // The Zelt button is visible only in Zelt mode; the other two buttons are always shown.
    btnSaveZelt->setVisible(Controller().ZeltMode);
}

void TfmFiscalizationInfo::btnPrintReceiptClick()
{
    DisconnectAfter([this] {
        TTarvin &driver = GlobalDriver();
        // A line still busy after its tries is skipped: the rest of the report matters more.
        for (const QString &line : Memo->toPlainText().split(u'\n')) {
            driver.StringForPrinting = line;
            int code = driver.PrintString();
            // A busy answer is retried after BusyPauseMs, up to PrintTries calls per line in all.
            // After five busy answers the line is given up and the next one printed.
            for (int tries = 1; IsBusy(code) && tries < PrintTries; ++tries) {
                Sleep(BusyPauseMs);
                code = driver.PrintString();
            }
        }
        // Eight lines are fed and printing is awaited before the cutter is asked about.
        driver.StringQuantity = 8;
        DriverCheck(driver.FeedDocument());
        DriverCheck(driver.WaitForPrinting());
        driver.CutType = true;
        driver.ModelParamNumber = CutterParam;
        DriverCheck(driver.ReadModelParamValue());
        bool cutter = false;
        driver.ModelParamValue().ToWordBool(cutter);
        // The cut is made only when model parameter 35 reads as true.
        if (cutter)
            driver.CutCheck();
    });
}

void TfmFiscalizationInfo::btnSaveClick()
{
    // The dialog proposes "Fiscalization"; an empty name saves nothing.
    const QString fileName = ChooseTextFileToSave(this, QStringLiteral("Fiscalization"));
    if (!fileName.isEmpty())
        WriteTextLines(fileName, Memo->toPlainText().split(u'\n'));
}

void TfmFiscalizationInfo::btnSaveZeltClick()
{
    const TRegParams &p = Controller().RegParams;
    const QString fileName =
        ChooseTextFileToSave(this, ZeltFileName(p.DocType, p.KKTSerial, p.DateTime.date(), p.ZeltFactoryCode));
    if (!fileName.isEmpty())
        SaveZeltRegReport(p, fileName);
}

void TfmFiscalizationInfo::Next()
{
    Controller().NextPageClass = PageClass<TfmFinalMessage>();
}
