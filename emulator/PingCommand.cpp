// The driver's ping of a network address (URL): the system's ping, once.
#include "DriverContext.h"
#include "PingRunner.h"
#include "ResultCodes.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

namespace D = TarvinDispId;

// One echo request, two seconds for its answer; the process itself may take longer to find the name.
const QStringList PingOptions{QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"), QStringLiteral("2")};
constexpr int ProcessTimeoutMs = 5000;
constexpr int NoReply = 1;  // ping's exit code when nobody answered

// The round trip ping reports ("time=0.045 ms"), in whole milliseconds; none when it reports none.
std::optional<int> RoundTrip(const QByteArray &output)
{
    static const QRegularExpression time(QStringLiteral("time[=<]([0-9]+(?:\\.[0-9]+)?) ?ms"));
    const QRegularExpressionMatch match = time.match(QString::fromLocal8Bit(output));
    if (!match.hasMatch())
        return std::nullopt;
    return int(std::lround(match.captured(1).toDouble()));
}

// The last line ping wrote: its own words for what went wrong.
QString LastLine(const QByteArray &output)
{
    const QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

// PingResult is ping's exit code: 0 an answer came, its time in PingTime; 1 none came. Ping failing
// otherwise (no such name, not allowed to send), or not running at all, fails the method with the
// reason; PingTime is set only from a time ping reported.
int Ping(TDriverContext &c)
{
    const QString url = c.Props.Str(D::URL).trimmed();
    // A leading dash would be read as one of ping's options.
    if (url.isEmpty() || url.startsWith(QLatin1Char('-')))
        return ResultCode::BadParameters;
    const TProcessOutcome outcome = RunPing(QStringLiteral("ping"), PingOptions + QStringList{url}, ProcessTimeoutMs);
    if (!outcome.Finished) {
        c.Description = QStringLiteral("Не удалось выполнить ping: %1").arg(outcome.Error);
        return ResultCode::PingFailed;
    }
    if (outcome.ExitCode == NoReply) {
        c.Props.SetValue(D::PingResult, NoReply);
        return 0;
    }
    const std::optional<int> time = outcome.ExitCode == 0 ? RoundTrip(outcome.Output) : std::nullopt;
    if (!time) {
        if (outcome.ExitCode != 0)
            c.Props.SetValue(D::PingResult, outcome.ExitCode);
        const QString reason = LastLine(outcome.Output);
        c.Description = QStringLiteral("Ошибка ping (код %1)%2").arg(outcome.ExitCode)
                            .arg(reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
        return ResultCode::PingFailed;
    }
    c.Props.SetValue(D::PingResult, 0);
    c.Props.SetValue(D::PingTime, *time);
    return 0;
}

} // namespace

void AddPingCommands(TDriverTable &table)
{
    table[int(TTarvinMethod::Ping)] = Ping;
}
