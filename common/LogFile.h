#pragma once

#include <QFile>
#include <QString>
#include <exception>
#include <mutex>

// The process-wide text log: one line per call, each with the time, the calling thread and the level,
// written straight through to the file so a crash loses nothing. Any thread may write; a line is written
// whole under one lock, together with the roll-over it may cause. A log that cannot be written loses the
// line: the operation being logged never fails because of its log.
class TLogFile
{
public:
    // A megabyte of MaxFileSize.
    static constexpr qint64 MegaByte = 1048576;

    TLogFile() = default;
    ~TLogFile();
    TLogFile(const TLogFile &) = delete;
    TLogFile &operator=(const TLogFile &) = delete;

    QString FileName() const;
    // Another name closes the file; the next line opens the new one.
    void SetFileName(const QString &value);
    bool Enabled() const;
    // Switching closes the file: switched on, the next line opens it again.
    void SetEnabled(bool value);
    // In megabytes; 0: no limit.
    int MaxFileSize() const;
    void SetMaxFileSize(int value);
    // How many rolled-over files are kept (name.1.log newest); 0: the log is never rolled over.
    int MaxFileCount() const;
    void SetMaxFileCount(int value);

    void Trace(const QString &text);
    void Info(const QString &text);
    void Error(const QString &text);
    // The text, a blank and the error's message.
    void Error(const QString &text, const std::exception &e);
    void Debug(const QString &text);

    // Closes the file; the next line opens it again.
    void Close();

    // The name of rolled-over file `number`: "bench.txt" -> "bench.txt.1.log".
    static QString NumberedFileName(const QString &fileName, int number);

private:
    void Write(const char *tag, const QString &text);
    bool OpenFile();
    void RollOver();

    mutable std::mutex FLock;
    QFile FFile;
    QString FFileName;
    bool FEnabled = false;
    int FMaxFileSize = 0;
    int FMaxFileCount = 0;
};

// The log of the process: made on first use by any thread and never destroyed, so a thread still writing
// while the program ends never finds it gone.
TLogFile &GlobalLogger();
// Closes the log's file at the end of the program; a line written afterwards opens it again.
void FreeLogFile();
