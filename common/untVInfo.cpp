#include "untVInfo.h"

#include <QFile>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
// windows.h maps these names to its own functions; ours keep theirs.
#undef GetModuleFileName
#undef GetFileVersionInfo
#else
#include <climits>
#include <unistd.h>
#endif

#ifndef PROGRAM_VERSION
#define PROGRAM_VERSION ""
#endif

QString GetModuleFileName()
{
#ifdef Q_OS_WIN
    wchar_t path[32768];
    // The returned length is used as the string's size, so no terminator is needed.
    const DWORD length = ::GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    return QString::fromWCharArray(path, int(length));
#else
    char path[PATH_MAX];
    // readlink writes no terminator, so only the returned length is used; 0 or -1 gives an empty
    // string.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path));
    return length > 0 ? QFile::decodeName(QByteArray(path, qsizetype(length))) : QString();
#endif
}

QString GetModFileName()
{
    return GetModuleFileName();
}

TFileVersion ParseFileVersion(QStringView text)
{
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() != 4)
        return {};
    quint16 values[4];
    for (int i = 0; i < 4; ++i) {
        const QStringView part = parts[i];
        // toUInt alone would let signs, blanks and non-Latin digits through
        const bool digits = std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const uint value = part.toUInt();
        if (part.isEmpty() || part.size() > 5 || !digits || value > 0xFFFF)
            return {};
        values[i] = quint16(value);
    }
    return {values[0], values[1], values[2], values[3]};
}

QString FormatFileVersion(const TFileVersion &version)
{
    return QStringLiteral("%1.%2.%3.%4").arg(version.Major).arg(version.Minor).arg(version.Release).arg(version.Build);
}

TFileVersion GetFileVersionInfo()
{
    // The static local is initialised once, on the first call, and every later call returns the
    // same value.
    static const TFileVersion version = ParseFileVersion(QStringLiteral(PROGRAM_VERSION));
    return version;
}

QString GetFileVersionInfoStr()
{
    return FormatFileVersion(GetFileVersionInfo());
}

QString GetModuleVersion()
{
    return GetFileVersionInfoStr();
}
