// The register's own documents beside the fiscal ones: the non-fiscal document, a document's title
// and the attributes printed in it. The register numbers them itself, one counter for all, kept in
// its state (DocumentCounter); the storage knows nothing of them.
#include "CodePage.h"
#include "CommandContext.h"
#include "ExtendedRegisters.h"
#include "ResultCodes.h"

#include <climits>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

// The attributes a document may carry, attribute 1 first; a model prints the first of them
// (TModelProfile::AttributeCount).
const QString AttributeNames[] = {
    QStringLiteral("Кассир"),         QStringLiteral("Покупатель"),     QStringLiteral("Адрес расчетов"),
    QStringLiteral("Основание"),      QStringLiteral("ИНН покупателя"), QStringLiteral("Телефон покупателя"),
    QStringLiteral("Email покупателя"), QStringLiteral("Номер заказа"), QStringLiteral("Место расчетов"),
    QStringLiteral("Примечание"),
};
// The title's number travels in two bytes.
constexpr int LargestTitleNumber = 0xFFFF;

// The register's next document number; the counter starts again from 1 past the largest.
int TakeDocumentNumber(TCommandContext &c)
{
    int &counter = c.Register.State().DocumentCounter;
    counter = counter == INT_MAX ? 1 : counter + 1;
    c.Changed = true;
    return counter;
}

// Opened with a number of its own; its lines are what the caller prints until it is closed.
int OpenNonfiscalDocument(TCommandContext &c)
{
    if (c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    const int number = TakeDocumentNumber(c);
    c.Register.SetNonFiscalDocument(number);
    c.Register.BeginPrintout();
    c.Props.SetValue(D::OpenDocumentNumber, number);
    return 0;
}

// Its end mark and number, and the cut; a copy of it (RepeatDocument) is then the last document's.
int CloseNonFiscalDocument(TCommandContext &c)
{
    const int number = c.Register.NonFiscalDocument();
    if (number == 0)
        return ResultCode::NotInThisMode;
    PrintFitted(c, QStringLiteral("НЕФИСКАЛЬНЫЙ ДОКУМЕНТ № %1").arg(number));
    c.Register.Tape().Append({TPaperLine::Cut, QStringLiteral("partial"), 1, 1});
    c.Register.EndPrintout();
    c.Register.SetNonFiscalDocument(0);
    AddNonFiscalDocument(c.Register.State().CashRegisters);
    c.Changed = true;
    return 0;
}

// The title of the non-fiscal document open, under its number; outside one the title begins a
// document on its own, which takes the next number. Either way OpenDocumentNumber tells it.
int PrintDocumentTitle(TCommandContext &c)
{
    const QString name = c.Props.Str(D::DocumentName);
    const int number = c.Props.Int(D::DocumentNumber);
    if (number < 0 || number > LargestTitleNumber)
        return ResultCode::BadParameters;
    if (c.Register.Receipt().Open || c.Register.Document().IsOpen())
        return ResultCode::NotInThisMode;
    c.Request = QByteArray(1, char(number & 0xFF)) + char(number >> 8) + StringToAnsi(name);
    int own = c.Register.NonFiscalDocument();
    if (own == 0)
        own = TakeDocumentNumber(c);
    if (!name.isEmpty())
        PrintFitted(c, name, 2);
    PrintFitted(c, QStringLiteral("№ %1  ДОК. %2").arg(number).arg(own));
    c.Props.SetValue(D::OpenDocumentNumber, own);
    return 0;
}

// "Name: value", broken as PrintStringWithWrap breaks a text. A number the model does not know is
// refused, so a loop over every number finds the model's.
int PrintAttribute(TCommandContext &c)
{
    const int number = c.Props.Int(D::AttributeNumber);
    const int known = qMin(c.Register.Profile().AttributeCount, int(std::size(AttributeNames)));
    if (number < 1 || number > known)
        return ResultCode::BadParameters;
    const QString value = c.Props.Str(D::AttributeValue);
    c.Request = QByteArray(1, char(number)) + StringToAnsi(value);
    for (const QString &line : WrapLines(AttributeNames[number - 1] + QStringLiteral(": ") + value,
                                          c.Register.Profile().LineWidth(1)))
        PrintFitted(c, line);
    return 0;
}

} // namespace

void AddDocumentCommands(TCommandTable &table)
{
    table[int(M::OpenNonfiscalDocument)] = OpenNonfiscalDocument;
    table[int(M::CloseNonFiscalDocument)] = CloseNonFiscalDocument;
    table[int(M::PrintDocumentTitle)] = PrintDocumentTitle;
    table[int(M::PrintAttribute)] = PrintAttribute;
}
