#pragma once

#include <QString>
#include <QStringView>

// The running program's file and its four-part version (the project's version, set at build time).
struct TFileVersion
{
    quint16 Major = 0;
    quint16 Minor = 0;
    quint16 Release = 0;
    quint16 Build = 0;
};

// Full path of the running program file; works before the application object exists.
QString GetModuleFileName();
QString GetModFileName();

TFileVersion GetFileVersionInfo();
// Both "Major.Minor.Release.Build".
QString GetFileVersionInfoStr();
QString GetModuleVersion();

// "Major.Minor.Release.Build" of exactly four decimal parts, each 0 to 65535; 0.0.0.0 for anything else.
TFileVersion ParseFileVersion(QStringView text);
QString FormatFileVersion(const TFileVersion &version);
