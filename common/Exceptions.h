#pragma once

#include <QString>
#include <exception>

// The error classes both programs raise. `Exception` is the base every handler reports in the
// standard error box; `EAbort` is the silent abort that ends a handler without a message.
class Exception : public std::exception
{
public:
    explicit Exception(QString message) : Message(std::move(message)) {}

    const char *what() const noexcept override;

    QString Message;

private:
    mutable QByteArray FWhat;
};

class EAbort : public Exception
{
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
    // A silent abort whose text a page still shows (a loop's "<Прервано пользователем>").
    explicit EAbort(QString message) : Exception(std::move(message)) {}
};

// A failed automation call: a method, a property access, the creation of a control or the query
// for its interface. It carries the failure's status code; it is never turned into a result code.
class EOleError : public Exception
{
public:
    EOleError(QString message, qint32 errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}

    qint32 ErrorCode;
};
