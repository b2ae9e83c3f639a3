/*
 * Every call to the automation object returns a TOleStatus, and OleCheck turns a failed one into
 * EOleError. TOleControl creates the object from the class id when constructed and reads or writes
 * properties by DISPID; the typed getters convert the OleVariant through Coerce. TTarvin queries
 * the ITarvin50 interface on its first method call and reuses it afterwards.
 */
#include "MorvexLib_TLB.h"

#include "ComClassRegistry.h"
#include "gnugettext.h"

namespace {

// Runs the given OleVariant conversion member into a value-initialised T and raises on a failed
// conversion; GetIntegerProp, for one, passes ToInteger to fill a qint32.
template <class T> T Coerce(const OleVariant &value, TOleStatus (OleVariant::*convert)(T &) const)
{
    T result{};
    OleCheck((value.*convert)(result));
    return result;
}

} // namespace

void OleCheck(const TOleStatus &status)
{
    // With no description the message shows the code as eight zero-padded lower-case hex digits,
    // so code 5 reads 00000005; the code itself travels in the error.
    if (status.Failed())
        throw EOleError(status.Description.isEmpty() ? GetRes("Ошибка OLE %1").arg(quint32(status.Code), 8, 16,
                                                                                        QLatin1Char('0'))
                                                     : status.Description,
                        status.Code);
}

TOleControl::TOleControl(const TControlData &controlData)
    : FOleObject(ComClassRegistry::CreateOleObject(controlData.ClassID))
{
    // A null object from the registry throws at once, so OleObject() is never handed a null
    // pointer after construction.
    if (!FOleObject)
        throw EOleError(GetRes("Не удалось создать объект"), OleStatus::E_FAIL);
}

TOleControl::~TOleControl() = default;

OleVariant TOleControl::GetOleVariantProp(TDispId id)
{
    OleVariant value;
    OleCheck(FOleObject->GetProperty(id, value));
    return value;
}

void TOleControl::SetOleVariantProp(TDispId id, const OleVariant &value)
{
    OleCheck(FOleObject->SetProperty(id, value));
}

qint32 TOleControl::GetIntegerProp(TDispId id)
{
    return Coerce(GetOleVariantProp(id), &OleVariant::ToInteger);
}

void TOleControl::SetIntegerProp(TDispId id, qint32 value)
{
    SetOleVariantProp(id, OleVariant(value));
}

QString TOleControl::GetWideStringProp(TDispId id)
{
    return Coerce(GetOleVariantProp(id), &OleVariant::ToWideString);
}

void TOleControl::SetWideStringProp(TDispId id, const QString &value)
{
    SetOleVariantProp(id, OleVariant(value));
}

bool TOleControl::GetWordBoolProp(TDispId id)
{
    return Coerce(GetOleVariantProp(id), &OleVariant::ToWordBool);
}

void TOleControl::SetWordBoolProp(TDispId id, bool value)
{
    SetOleVariantProp(id, OleVariant(value));
}

Currency TOleControl::GetCurrencyProp(TDispId id)
{
    return Coerce(GetOleVariantProp(id), &OleVariant::ToCurrency);
}

void TOleControl::SetCurrencyProp(TDispId id, Currency value)
{
    SetOleVariantProp(id, OleVariant(value));
}

double TOleControl::GetDoubleProp(TDispId id)
{
    return Coerce(GetOleVariantProp(id), &OleVariant::ToDouble);
}

void TOleControl::SetDoubleProp(TDispId id, double value)
{
    SetOleVariantProp(id, OleVariant(value));
}

TDateTime TOleControl::GetTDateTimeProp(TDispId id)
{
    return Coerce(GetOleVariantProp(id), &OleVariant::ToDateTime);
}

void TOleControl::SetTDateTimeProp(TDispId id, TDateTime value)
{
    SetOleVariantProp(id, OleVariant(value));
}

TOleEnum TOleControl::GetTOleEnumProp(TDispId id)
{
    // An enum property is read as its integer value.
    return GetIntegerProp(id);
}

const TControlData &TTarvin::ControlData()
{
    // The class id names the control to create; the emulated register registers under it.
    static const TControlData data = [] {
        TControlData d;
        d.ClassID = QStringLiteral("{5E2F6A0C-4B7D-4C1E-9A3F-7D1B2C3E4F50}");
        return d;
    }();
    return data;
}

// The base constructor creates the object; the dual interface waits for the first method call.
TTarvin::TTarvin() : TOleControl(ControlData()) {}

TTarvin::~TTarvin() = default;

void TTarvin::CreateControl()
{
    // Double-checked: once FIntf is published the acquire load skips the mutex, and the release
    // store below comes after FIntf is set, so a thread that sees true also sees the pointer.
    if (FIntfReady.load(std::memory_order_acquire))
        return;
    QMutexLocker lock(&FIntfLock);
    // A thread that waited on the lock while another fetched the interface finds FIntf set and
    // returns.
    if (FIntf)
        return;
    FIntf = OleObject().QueryTarvin50();
    // On failure FIntfReady stays false, so the next call queries again.
    if (!FIntf)
        throw EOleError(GetRes("Интерфейс не поддерживается"), OleStatus::E_NOINTERFACE);
    FIntfReady.store(true, std::memory_order_release);
}

std::shared_ptr<ITarvin50> TTarvin::GetControlInterface()
{
    CreateControl();
    // Returned by value, so each caller holds its own reference for the duration of its call.
    return FIntf;
}

int TTarvin::CallMethod(TTarvinMethod method)
{
    const std::shared_ptr<ITarvin50> intf = GetControlInterface();
    qint32 resultCode = 0;
    // The driver's result code is returned to the caller; only a failing automation status throws.
    OleCheck(intf->Invoke(method, resultCode));
    return resultCode;
}

void TTarvin::CallMethod(TTarvinMethod method, const OleVariant &argument)
{
    // These methods return nothing, so only the status is checked.
    OleCheck(GetControlInterface()->InvokeWithArgument(method, argument));
}
