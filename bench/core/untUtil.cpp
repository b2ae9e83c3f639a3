#include "untUtil.h"

#include "BinUtils.h"
#include "ControlTag.h"
#include "Exceptions.h"
#include "MessageBoxes.h"
#include "OleTypes.h"
#include "RadioGroup.h"
#include "RegularFile.h"
#include "gnugettext.h"
#include "untTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>
#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The store keeps what a user typed, not documents: longer texts keep their beginning.
constexpr qsizetype MaxStoredText = 4096;

// The dates an OLE day count can name: 1 January 100 up to the end of 31 December 9999.
constexpr double FirstOleDate = -657434.0;
constexpr double PastLastOleDate = 2958466.0;

// A value read from the store; nullopt when it does not read as the kind, so the control stays as it is.
// The INI format gives every value back as text, the registry gives integers as numbers: both go through text.

std::optional<int> ReadInt(const QVariant &stored)
{
    bool ok = false;
    const int value = stored.toString().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> ReadDouble(const QVariant &stored)
{
    bool ok = false;
    const double value = stored.toString().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<bool> ReadBool(const QVariant &stored)
{
    const QString text = stored.toString().trimmed().toLower();
    if (text == u"1" || text == u"true")
        return true;
    if (text == u"0" || text == u"false")
        return false;
    return std::nullopt;
}

std::optional<QString> ReadText(const QVariant &stored)
{
    // A hand-edited INI line "a, b" comes back as a list: not a text we wrote.
    QVariant text = stored;
    return text.convert(QMetaType::fromType<QString>()) ? std::optional<QString>(text.toString()) : std::nullopt;
}

std::optional<QDateTime> ReadDateTime(const QVariant &stored)
{
    const std::optional<double> days = ReadDouble(stored);
    if (!days || *days < FirstOleDate || *days >= PastLastOleDate)
        return std::nullopt;
    return TDateTime{*days}.ToDateTime();
}

// One kind of input control: the value it keeps (invalid: nothing to keep) and how a stored value goes back.
// Such a control is a leaf: its children are its own parts, never walked.
struct TStoredKind
{
    const QMetaObject *Class;
    std::function<QVariant(QWidget *)> Value;
    std::function<void(QWidget *, const QVariant &)> Apply;
};

template <class TControl, class T, class TGet, class TSet>
TStoredKind Kind(TGet get, std::optional<T> (*read)(const QVariant &), TSet set)
{
    return {&TControl::staticMetaObject,
            [get](QWidget *control) { return QVariant(get(static_cast<TControl *>(control))); },
            [read, set](QWidget *control, const QVariant &stored) {
                if (const std::optional<T> value = read(stored))
                    set(static_cast<TControl *>(control), *value);
            }};
}

// A read-only text shows what the program put there: neither kept nor overwritten.
template <class TControl>
TStoredKind TextKind(QString (TControl::*get)() const, void (TControl::*set)(const QString &))
{
    return Kind<TControl>(
        [get](TControl *c) { return c->isReadOnly() ? QVariant() : QVariant((c->*get)().left(MaxStoredText)); },
        ReadText,
        [set](TControl *c, const QString &text) {
            if (c->isReadOnly())
                return;
            (c->*set)(text);
            // A text longer than its edit shows from its start, not its end.
            if constexpr (std::is_same_v<TControl, QLineEdit>)
                c->setCursorPosition(0);
        });
}

template <class TControl>
TStoredKind CheckKind()
{
    return Kind<TControl>([](TControl *c) { return int(c->isChecked()); }, ReadBool,
                          [](TControl *c, bool checked) { c->setChecked(checked); });
}

const std::vector<TStoredKind> &StoredKinds()
{
    static const std::vector<TStoredKind> kinds = {
        Kind<QSpinBox>([](QSpinBox *c) { return c->value(); }, ReadInt, [](QSpinBox *c, int v) { c->setValue(v); }),
        Kind<QDoubleSpinBox>([](QDoubleSpinBox *c) { return c->value(); }, ReadDouble,
                             [](QDoubleSpinBox *c, double v) { c->setValue(v); }),
        TextKind<QLineEdit>(&QLineEdit::text, &QLineEdit::setText),
        TextKind<QPlainTextEdit>(&QPlainTextEdit::toPlainText, &QPlainTextEdit::setPlainText),
        TextKind<QTextEdit>(&QTextEdit::toPlainText, &QTextEdit::setPlainText),
        Kind<QComboBox>([](QComboBox *c) { return c->currentIndex(); }, ReadInt,
                        [](QComboBox *c, int index) { c->setCurrentIndex(index < 0 || index >= c->count() ? 0 : index); }),
        CheckKind<QCheckBox>(),
        CheckKind<QRadioButton>(),
        Kind<TRadioGroup>([](TRadioGroup *c) { return c->ItemIndex(); }, ReadInt,
                          [](TRadioGroup *c, int index) { c->SetItemIndex(index); }),
        // Kept as the date and time shown. A date or time edit holds UTC: a local value given to it would
        // move by the zone's offset, so it is given in the edit's own.
        Kind<QDateTimeEdit>([](QDateTimeEdit *c) { return TDateTime::FromDateTime(c->dateTime()).Value; },
                            ReadDateTime,
                            [](QDateTimeEdit *c, const QDateTime &v) { c->setDateTime(QDateTime(v.date(), v.time(), c->timeSpec())); }),
    };
    return kinds;
}

const TStoredKind *KindOf(QWidget *control)
{
    for (const TStoredKind &kind : StoredKinds())
        if (kind.Class->cast(control))
            return &kind;
    return nullptr;
}

// A page of a tab widget: the tab widget lists it among its pages (its parent is the tab widget's page stack).
bool IsTabSheet(const QWidget *widget)
{
    const QWidget *stack = widget->parentWidget();
    const auto *tabs = stack ? qobject_cast<const QTabWidget *>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(widget) >= 0;
}

// Qt's own widgets (a tab widget's page stack, a scroll area's viewport) and unnamed containers (a scroll
// area's content) are never seen by the user, so they are invisible in the names. An unnamed tab sheet is
// not: the stored names of the main window's pages have always held its empty segment ("PageControl..fmFN").
bool IsInvisible(const QWidget *widget)
{
    const QString name = widget->objectName();
    return name.startsWith(u"qt_") || (name.isEmpty() && !IsTabSheet(widget));
}

using TVisit = std::function<void(const TStoredKind &, QWidget *, const QString &)>;

void Walk(const QString &prefix, QWidget *parent, const TVisit &visit)
{
    // Loading a value runs the page's handlers, which may drop or rebuild controls on the way.
    QList<QPointer<QWidget>> children;
    for (QObject *child : parent->children())
        if (child->isWidgetType())
            children.append(static_cast<QWidget *>(child));

    for (const QPointer<QWidget> &child : children) {
        if (!child || Tag(child) == TagNotStored)
            continue;
        // An invisible control has no name of its own to be stored under.
        const bool invisible = IsInvisible(child);
        const QString name = invisible ? prefix : prefix + u'.' + child->objectName();
        if (const TStoredKind *kind = KindOf(child)) {
            if (!invisible)
                visit(*kind, child, name);
        } else {
            Walk(name, child, visit);
        }
    }
}

QString &SettingsFileForTests()
{
    static QString path;
    return path;
}

// A number or a text: what the file keeps as its text.
bool IsPlain(const QVariant &value)
{
    return value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Double
           || value.typeId() == QMetaType::QString;
}

} // namespace

void StoreValue(QSettings &settings, const QString &name, const QVariant &value)
{
    // The file keeps a number or a text as its text (a value set in this run is held as it was set until
    // the file is read again): the same text is the same stored value. Other kinds are always set.
    if (IsPlain(value) && settings.contains(name)) {
        const QVariant stored = settings.value(name);
        if (IsPlain(stored) && stored.toString() == value.toString())
            return;
    }
    settings.setValue(name, value);
}

void SaveControlParams(const QString &prefix, QWidget *control, QSettings &settings)
{
    Walk(prefix, control, [&settings](const TStoredKind &kind, QWidget *child, const QString &name) {
        const QVariant value = kind.Value(child);
        if (value.isValid())
            StoreValue(settings, name, value);
    });
}

void LoadControlParams(const QString &prefix, QWidget *control, QSettings &settings)
{
    // A damaged file may still yield some of its lines; none of them is trusted.
    if (settings.status() != QSettings::NoError)
        return;
    Walk(prefix, control, [&settings](const TStoredKind &kind, QWidget *child, const QString &name) {
        const QVariant stored = settings.value(name);
        if (stored.isValid())
            kind.Apply(child, stored);
    });
}

std::optional<QString> StoredPrefix(const QString &windowName, const QWidget *window, const QWidget *control)
{
    QStringList segments;
    const QWidget *widget = control;
    for (; widget && widget != window; widget = widget->parentWidget()) {
        if (Tag(widget) == TagNotStored)
            return std::nullopt;
        if (!IsInvisible(widget))
            segments.prepend(widget->objectName());
    }
    if (!widget)
        return std::nullopt;
    segments.prepend(windowName);
    return segments.join(u'.');
}

namespace {

std::unique_ptr<QSettings> MakeBenchSettings()
{
    if (!SettingsFileForTests().isEmpty())
        return std::make_unique<QSettings>(SettingsFileForTests(), QSettings::IniFormat);
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Ondrel\\Tests\\Morvex\\A4\\Param"),
                                       QSettings::NativeFormat);
#else
    // The registry path as folders under the user's configuration, beside other programs' settings.
    return std::make_unique<QSettings>(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                           + QStringLiteral("/Ondrel/Tests/Morvex/A4/Param.ini"),
                                       QSettings::IniFormat);
#endif
}

// What of the store this run has looked at and told the user.
struct TSettingsLook
{
    bool Looked = false;
    bool Reported = false;
};

TSettingsLook &SettingsLook()
{
    static TSettingsLook look;
    return look;
}

void ReportUnwritable(const QSettings &settings)
{
    if (std::exchange(SettingsLook().Reported, true))
        return;
    MessageBoxes().ShowError(nullptr, GetRes("Настройки программы не сохраняются: файл %1 недоступен для записи.")
                                          .arg(settings.fileName()));
}

} // namespace

std::unique_ptr<QSettings> OpenBenchSettings()
{
    std::unique_ptr<QSettings> settings = MakeBenchSettings();
    if (std::exchange(SettingsLook().Looked, true) || settings->format() != QSettings::IniFormat)
        return settings;
    if (settings->status() == QSettings::FormatError) {
        const QString fileName = settings->fileName();
        settings.reset();
        // Where it cannot be moved, it cannot be written over either: the write goes through a new
        // file in the same folder.
        const QString aside = SetAsideDamaged(fileName);
        SettingsLook().Reported = true;
        MessageBoxes().ShowError(nullptr,
                                 GetRes("Файл настроек %1 поврежден: настройки не загружены.").arg(fileName)
                                     + (aside.isEmpty() ? QString() : GetRes("\nФайл сохранен как %1.").arg(aside)));
        settings = MakeBenchSettings();
    }
    if (settings->status() != QSettings::NoError || !settings->isWritable())
        ReportUnwritable(*settings);
    return settings;
}

void SyncBenchSettings(QSettings &settings)
{
    settings.sync();
    if (settings.status() != QSettings::NoError)
        ReportUnwritable(settings);
}

void SetBenchSettingsFile(const QString &path)
{
    SettingsFileForTests() = path;
    SettingsLook() = {};
}

// ---- Reading the page fields, and small formatting routines of the pages ----

namespace {

// 2^40 kopecks in roubles, cut to whole roubles: the largest sum the register takes.
constexpr double MaxSumm = 10995116277.0;
// The register's bound only limits positive sums. Negative ones are read down to 2^50 kopecks, cut to
// whole roubles: past that a double no longer holds every kopeck, and a typed sum would be taken as
// another one.
constexpr double MinSumm = -11258999068426.0;
// The longest text the driver takes in a field.
constexpr qsizetype MaxFieldText = 1024;

QString FieldError(const QString &separator, const QString &fieldName)
{
    return GetRes("Некорректное значение в поле") + separator + u'"' + fieldName + u'"';
}

// A number as the user typed it, read the same whatever the user's locale: "," as ".", blanks dropped.
bool ParseSumm(const QString &text, double &value)
{
    QVarLengthArray<char, 64> chars;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u' ')
            continue;
        if (c >= 0x80)
            return false;
        chars.append(c == u',' ? '.' : char(c));
    }
    const char *first = chars.cbegin();
    const char *last = chars.cend();
    // from_chars takes no '+', which the user may type.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-')
            return false;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    // nan and inf parse as numbers; they were never sums.
    return first != last && error == std::errc() && end == last && std::isfinite(value);
}

} // namespace

Currency GetSumm(const QString &text, const QString &fieldName)
{
    double value = 0;
    if (!ParseSumm(text, value) || value > MaxSumm || value < MinSumm)
        throw Exception(FieldError(QStringLiteral("\r\n"), fieldName));
    const double rounded = ExRound(value, 0.01);
    return Currency::FromRaw(std::llround(rounded * 100) * (Currency::Scale / 100));
}

void CheckIntStr(const QString &text, const QString &fieldName)
{
    if (text.size() > MaxFieldText)
        throw Exception(FieldError(QStringLiteral(" "), fieldName));
}

QString GetINN(const QString &text)
{
    return text.isEmpty() ? GetRes("не задан") : text;
}

QString GetRNM(const QString &text)
{
    return text.isEmpty() ? GetRes("не задан") : text;
}

QString GetSerialNumber(const QString &text)
{
    return text.isEmpty() ? GetRes("не введен") : text;
}

QString StrToHex(const QByteArray &data, bool spaces)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    QString text(data.size() * (spaces ? 3 : 2), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : data) {
        const auto b = quint8(c);
        *out++ = QLatin1Char(Digits[b >> 4]);
        *out++ = QLatin1Char(Digits[b & 0x0F]);
        if (spaces)
            *out++ = u' ';
    }
    return text;
}

QString GetBitStr(qint64 value, int bit)
{
    return BoolToYesNo(TestBit(value, bit));
}

quint16 DecodeTCPPort(quint8 code)
{
    return quint16((code >> 4) << 12 | 0x30 | (code & 0x0F));
}

quint8 EncodeTCPPort(quint16 port)
{
    return quint8((port >> 12) << 4 | (port & 0x0F));
}
