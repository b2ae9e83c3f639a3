#include "PaperTape.h"

#include <QStringList>

namespace {

// The longest tape kept: older lines are dropped as a real roll would be torn off.
constexpr int MaxLines = 20000;

} // namespace

void TPaperTape::Append(const TPaperLine &line)
{
    {
        QMutexLocker lock(&FLock);
        FLines.append(line);
        ++FAppended;
        if (FLines.size() > MaxLines)
            FLines.remove(0, FLines.size() - MaxLines);
    }
    emit Changed();
}

QList<TPaperLine> TPaperTape::Lines() const
{
    QMutexLocker lock(&FLock);
    return FLines;
}

qint64 TPaperTape::AppendedCount() const
{
    QMutexLocker lock(&FLock);
    return FAppended;
}

QList<TPaperLine> TPaperTape::LinesSince(qint64 mark) const
{
    QMutexLocker lock(&FLock);
    const qint64 first = FAppended - FLines.size();  // the count at the oldest line kept
    return FLines.mid(qsizetype(qMax(mark - first, qint64(0))));
}

QStringList TPaperTape::Text() const
{
    QStringList text;
    for (const TPaperLine &line : Lines()) {
        switch (line.Kind) {
        case TPaperLine::Feed:
            for (int i = 0; i < line.Count; ++i)
                text << QString();
            break;
        case TPaperLine::Cut:
            text << QString(32, QLatin1Char('~'));
            break;
        case TPaperLine::Graphics:
        case TPaperLine::Barcode:
            text << QLatin1Char('[') + line.Text + QLatin1Char(']');
            break;
        case TPaperLine::Printed:
            text << line.Text;
            break;
        }
    }
    return text;
}

void TPaperTape::Clear()
{
    {
        QMutexLocker lock(&FLock);
        FLines.clear();
    }
    emit Changed();
}
