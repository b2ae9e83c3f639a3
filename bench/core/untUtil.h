#pragma once

#include "OleTypes.h"

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

// What the user typed and chose in a window, kept from one run to the next: one value per input control,
// named by the window's name and the object names on the way down to the control, joined with dots
// ("fmMain.pnlMain.PageControl..edtX"). Qt's own "qt_" widgets and unnamed widgets add no segment, and
// such a control is not stored; an unnamed tab sheet alone adds an empty one (the ".." above). A control
// tagged TagNotStored is left out together with everything inside it.

// Writes the values of the controls inside `control`; `prefix` is the window's name.
void SaveControlParams(const QString &prefix, QWidget *control, QSettings &settings);
// Sets a value the store does not hold already. A run that changes nothing so leaves the store unwritten
// (no sync, no disk write at exit), and what a sync writes is the same as when every value is set.
void StoreValue(QSettings &settings, const QString &name, const QVariant &value);

// Puts the values back. A missing value, or one that does not read as the control's kind, leaves the
// control as it is; an unreadable store loads nothing.
void LoadControlParams(const QString &prefix, QWidget *control, QSettings &settings);

// The prefix the walk of `window` (named `windowName`) reaches `control` with: its own controls are stored
// under it. Nothing when the control is not inside the window, or it or a control around it is kept out.
std::optional<QString> StoredPrefix(const QString &windowName, const QWidget *window, const QWidget *control);

// The bench's store of the current user: HKEY_CURRENT_USER\SOFTWARE\Ondrel\Tests\Morvex\A4\Param on Windows,
// <user config>/Ondrel/Tests/Morvex/A4/Param.ini elsewhere. The first open of a run looks at the file:
// a damaged one (which QSettings would silently write over at the first write) is set aside under a
// name of its own and the user told, and one that cannot be written is reported, once a run.
std::unique_ptr<QSettings> OpenBenchSettings();
// Writes what was set; a store that could not be written is reported, once a run.
void SyncBenchSettings(QSettings &settings);
// Points OpenBenchSettings at this INI file instead (tests); an empty path restores the store above.
// The next open looks at the file again.
void SetBenchSettingsFile(const QString &path);

// ---- Reading the page fields, and small formatting routines of the pages ----

// A sum typed by the user: "," reads as ".", blanks are dropped ("1 234,5"), rounded half away from zero
// to kopecks. Raises Exception naming the field for anything that is not a finite number, for a value
// above 10995116277 (2^40 kopecks, what the register takes) and for one past Currency's range.
Currency GetSumm(const QString &text, const QString &fieldName);
// Raises Exception naming the field when the text is longer than the driver takes (1024 characters).
void CheckIntStr(const QString &text, const QString &fieldName);

// The text, or a note that it is not set.
QString GetINN(const QString &text);
QString GetRNM(const QString &text);
QString GetSerialNumber(const QString &text);

// Two upper-case hex digits per byte; with `spaces` every pair is followed by a blank ("01 AB ").
QString StrToHex(const QByteArray &data, bool spaces);
// "[да]" or "[нет]" for bit 0..31 of `value`.
QString GetBitStr(qint64 value, int bit);

// The register keeps a TCP port in one byte: its top and bottom four bits, the middle eight taken as 0x03
// (ports 0x?03?, e.g. 7778 = 0x1E62 does not fit, 12345 = 0x3039 does).
quint16 DecodeTCPPort(quint8 code);
quint8 EncodeTCPPort(quint16 port);
