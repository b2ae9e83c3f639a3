#pragma once

#include <QSettings>
#include <QString>
#include <memory>

class QWidget;

// What the user typed and chose in a window, kept from one run to the next: one value per input control,
// named by the window's name and the object names on the way down to the control, joined with dots
// ("fmMain.pnlMain.PageControl..edtX"). An unnamed widget adds an empty segment; Qt's own "qt_" widgets
// add none. A control tagged TagNotStored is left out together with everything inside it.

// Writes the values of the controls inside `control`; `prefix` is the window's name.
void SaveControlParams(const QString &prefix, QWidget *control, QSettings &settings);
// Puts the values back. A missing value, or one that does not read as the control's kind, leaves the
// control as it is; an unreadable store loads nothing.
void LoadControlParams(const QString &prefix, QWidget *control, QSettings &settings);

// The bench's store of the current user: HKEY_CURRENT_USER\SOFTWARE\Ondrel\Tests\Morvex\A4\Param on Windows,
// <user config>/Ondrel/Tests/Morvex/A4/Param.ini elsewhere.
std::unique_ptr<QSettings> OpenBenchSettings();
// Points OpenBenchSettings at this INI file instead (tests); an empty path restores the store above.
void SetBenchSettingsFile(const QString &path);
