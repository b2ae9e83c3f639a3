#pragma once

#include "Exceptions.h"
#include "OleTypes.h"
#include "TarvinTable.h"

#include <QMutex>
#include <atomic>
#include <memory>

// Binding of the outside Tarvin driver control: its two interfaces and the wrapper class TTarvin
// that both programs drive it through.

// The control's dual interface: every method by its slot, each returning the driver's result code.
// A failing status is an automation failure, not a result code.
class ITarvin50
{
public:
    virtual ~ITarvin50() = default;
    virtual TOleStatus Invoke(TTarvinMethod method, qint32 &resultCode) = 0;
    // The four methods that take one argument and return nothing.
    virtual TOleStatus InvokeWithArgument(TTarvinMethod method, const OleVariant &argument) = 0;
};

// The control's automation object as the component object library creates it: property access by
// DISPID through its dispatch interface, and the query for its dual interface.
class IDispatchControl
{
public:
    virtual ~IDispatchControl() = default;
    virtual TOleStatus GetProperty(TDispId id, OleVariant &value) = 0;
    virtual TOleStatus SetProperty(TDispId id, const OleVariant &value) = 0;
    // Empty when the object does not offer ITarvin50.
    virtual std::shared_ptr<ITarvin50> QueryTarvin50() = 0;
};

// Static data of a hosted control class, one record per class.
struct TControlData
{
    QString ClassID;        // which control is created: the registered class of that id
    QString EventIID;       // empty: the control raises no events
    int EventCount = 0;
    QString LicenseKey;     // none
    int Flags = 0;
    int Version = 600;
};

// Raises the automation error for a failed status.
void OleCheck(const TOleStatus &status);

// Host of an automation control: creates its object and reads and writes properties by DISPID,
// converting values to and from the property's kind. Failures raise EOleError.
class TOleControl
{
public:
    virtual ~TOleControl();
    TOleControl(const TOleControl &) = delete;
    TOleControl &operator=(const TOleControl &) = delete;

    qint32 GetIntegerProp(TDispId id);
    void SetIntegerProp(TDispId id, qint32 value);
    QString GetWideStringProp(TDispId id);
    void SetWideStringProp(TDispId id, const QString &value);
    bool GetWordBoolProp(TDispId id);
    void SetWordBoolProp(TDispId id, bool value);
    Currency GetCurrencyProp(TDispId id);
    void SetCurrencyProp(TDispId id, Currency value);
    double GetDoubleProp(TDispId id);
    void SetDoubleProp(TDispId id, double value);
    TDateTime GetTDateTimeProp(TDispId id);
    void SetTDateTimeProp(TDispId id, TDateTime value);
    TOleEnum GetTOleEnumProp(TDispId id);
    OleVariant GetOleVariantProp(TDispId id);
    void SetOleVariantProp(TDispId id, const OleVariant &value);

protected:
    // Creates the automation object of the class named in `controlData`; raises EOleError when
    // the class is not registered or its creation fails.
    explicit TOleControl(const TControlData &controlData);

    IDispatchControl &OleObject() const { return *FOleObject; }

private:
    std::shared_ptr<IDispatchControl> FOleObject;
};

// Property proxies: `driver.Password = 30`, `int p = driver.Password`, `driver.Password()`.
// A read-only property has no assignment, so writing one does not compile; a property and a driver
// method of a similar name (`Date` and `SetDate()`) can never be taken for each other.
template <class T> struct TPropertyAccessor;

#define TARVIN_ACCESSOR(type, getter, setter) \
    template <> struct TPropertyAccessor<type> \
    { \
        static type Get(TOleControl &c, TDispId id) { return c.getter(id); } \
        static void Set(TOleControl &c, TDispId id, const type &v) { c.setter(id, v); } \
    };
TARVIN_ACCESSOR(qint32, GetIntegerProp, SetIntegerProp)
TARVIN_ACCESSOR(QString, GetWideStringProp, SetWideStringProp)
TARVIN_ACCESSOR(bool, GetWordBoolProp, SetWordBoolProp)
TARVIN_ACCESSOR(Currency, GetCurrencyProp, SetCurrencyProp)
TARVIN_ACCESSOR(double, GetDoubleProp, SetDoubleProp)
TARVIN_ACCESSOR(TDateTime, GetTDateTimeProp, SetTDateTimeProp)
TARVIN_ACCESSOR(OleVariant, GetOleVariantProp, SetOleVariantProp)
#undef TARVIN_ACCESSOR

template <TDispId Id, class T> class TReadOnlyProperty
{
public:
    static constexpr TDispId DispId = Id;

    explicit TReadOnlyProperty(TOleControl *owner) : FOwner(owner) {}
    TReadOnlyProperty(const TReadOnlyProperty &) = delete;
    TReadOnlyProperty &operator=(const TReadOnlyProperty &) = delete;

    T operator()() const { return TPropertyAccessor<T>::Get(*FOwner, Id); }
    operator T() const { return (*this)(); }

protected:
    TOleControl *FOwner;
};

template <TDispId Id, class T> class TProperty : public TReadOnlyProperty<Id, T>
{
public:
    using TReadOnlyProperty<Id, T>::TReadOnlyProperty;

    TProperty &operator=(const T &value)
    {
        TPropertyAccessor<T>::Set(*this->FOwner, Id, value);
        return *this;
    }
    // Assigning one property to another copies the value, not the proxy.
    template <TDispId OtherId> TProperty &operator=(const TReadOnlyProperty<OtherId, T> &other)
    {
        return *this = other();
    }
    TProperty &operator=(const TProperty &other) { return *this = other(); }
};

// The driver control under its own member names (TarvinMembers.def).
class TTarvin : public TOleControl
{
public:
    // Creates the control; raises EOleError when it cannot be created.
    TTarvin();
    ~TTarvin() override;

    static const TControlData &ControlData();

    // The dual interface, fetched once per object.
    std::shared_ptr<ITarvin50> ControlInterface() { return GetControlInterface(); }
    std::shared_ptr<ITarvin50> DefaultInterface() { return GetControlInterface(); }

#define TARVIN_METHOD(name, used) \
    int name() { return CallMethod(TTarvinMethod::name); }
#define TARVIN_METHOD_ARG(name, kind) \
    void name(TarvinKind::kind argument) { CallMethod(TTarvinMethod::name, OleVariant(argument)); }
#define TARVIN_PROPERTY(dispid, name, kind, access, used) TARVIN_PROPERTY_##access(dispid, name, kind)
#define TARVIN_PROPERTY_r(dispid, name, kind) TReadOnlyProperty<dispid, TarvinKind::kind> name{this};
#define TARVIN_PROPERTY_rw(dispid, name, kind) TProperty<dispid, TarvinKind::kind> name{this};
#include "TarvinMembers.def"
#undef TARVIN_PROPERTY_r
#undef TARVIN_PROPERTY_rw

private:
    void CreateControl();
    std::shared_ptr<ITarvin50> GetControlInterface();
    int CallMethod(TTarvinMethod method);
    void CallMethod(TTarvinMethod method, const OleVariant &argument);

    std::shared_ptr<ITarvin50> FIntf;
    std::atomic<bool> FIntfReady{false};
    QMutex FIntfLock;
};
