#include "fmuTotalizers.h"

#include "ResultMemo.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <limits>

// What a button reads: its driver method, then the register's name and content as the page shows them.
struct TfmTotalizers::TRegisterKind
{
    int (TTarvin::*Method)();
    QString (*Name)(TDriver &);
    QString (*Content)(TDriver &);
};

TfmTotalizers::TfmTotalizers(QWidget *parent) : TPage(parent), FLayout(this)
{
    TControlColumn &panel = FLayout.Panel();
    // A register's name is a phrase: the fields take the page's width.
    FLayout.WidenPanel(1);
    // The driver takes any number; the register answers one it does not have.
    seRegisterNumber = panel.Spin({"seRegisterNumber", "Номер регистра:", std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max(), 0});
    edtRegName = panel.TextField("edtRegName", "Название регистра:");
    edtRegContent = panel.Edit({"edtRegContent", "Содержимое регистра:"});
    edtRegContent->setReadOnly(true);
    using P = TfmTotalizers;
    panel.Buttons<P>(this, {
        {"btnGetOperationReg", "Операционный регистр", "GetOperationReg", &P::btnGetOperationRegClick},
        {"btnGetCashReg", "Денежный регистр", "GetCashReg", &P::btnGetCashRegClick},
        {"btnGetCashRegEx", "Денежный регистр (K)", "GetCashRegEx", &P::btnGetCashRegExClick},
    });
}

void TfmTotalizers::btnGetOperationRegClick()
{
    // A count, shown as that many whole units.
    static const TRegisterKind kind{&TTarvin::GetOperationReg, [](TDriver &d) { return d.NameOperationReg(); },
                                    [](TDriver &d) { return d.AmountToStr(Currency::FromInt(d.ContentsOfOperationRegister())); }};
    ReadRegister(kind);
}

void TfmTotalizers::btnGetCashRegClick()
{
    static const TRegisterKind kind{&TTarvin::GetCashReg, [](TDriver &d) { return d.NameCashReg(); },
                                    [](TDriver &d) { return d.AmountToStr(d.ContentsOfCashRegister()); }};
    ReadRegister(kind);
}

void TfmTotalizers::btnGetCashRegExClick()
{
    static const TRegisterKind kind{&TTarvin::GetCashRegEx, [](TDriver &d) { return d.NameCashRegEx(); },
                                    [](TDriver &d) { return d.AmountToStr(d.ContentsOfCashRegister()); }};
    ReadRegister(kind);
}

void TfmTotalizers::ReadRegister(const TRegisterKind &kind)
{
    RunAction(this, [&] {
        // Empty unless the register answered: a failure's code is the info panel's.
        edtRegName->clear();
        edtRegContent->clear();
        TDriver &d = Driver();
        d.RegisterNumber = seRegisterNumber->value();
        Check((d.*kind.Method)());
        edtRegName->setText(kind.Name(d));
        edtRegContent->setText(kind.Content(d));
    });
}

void AddRegisterCaption(TMemoLines &lines, TResText caption)
{
    lines.Add(QString());
    lines.Add(GetRes(caption));
    lines.Add(QLatin1Char(' ') + QString(54, u'-'));
}
