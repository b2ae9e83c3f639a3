/*
 * Keeps the emulated printer's paper. Each line goes to the tape; printed lines also go to the
 * printer's buffer in the form the printer received them, and journal-ribbon lines go to the
 * journal, each trimmed from its oldest end. Between Hold and Release, lines wait in a held list
 * and reach the tape only on Release, or are discarded on Drop. Readers follow the tape by marks,
 * counts of lines ever appended, which stay valid as old lines are dropped or the tape is cleared.
 * Every access goes through one mutex, and Changed is emitted only after it is unlocked.
 */
#include "PaperTape.h"

namespace {

// The longest tape kept: older lines are dropped as a real roll would be torn off.
constexpr int MaxLines = 20000;
// The printer's buffer holds the last lines it printed, a receipt or two.
constexpr int BufferLines = 100;
// The journal ribbon's roll.
constexpr int JournalLines = 2000;

constexpr QChar Escape(0x1B);

template <class T> void KeepLast(QList<T> &list, int count)
{
    if (list.size() > count)
        list.remove(0, list.size() - count);
}

// What the printer received for the line: its font selected first unless it is the first.
QString AsPrinted(const TPaperLine &line)
{
    // Font 1 needs no switch. Any other font is sent as ESC followed by a character whose code is
    // the font number.
    return line.Font == 1 ? line.Text : QString(Escape) + QChar(line.Font) + line.Text;
}

// The stations and the flags that show, or nothing for the plain receipt ribbon.
QString Marker(const TPaperLine &line)
{
    constexpr int Shown = TPaperLine::DelayedPrint | TPaperLine::SlipCheck;
    // A line on the receipt ribbon alone, without a delayed or slip flag, gets no marker, so
    // ordinary receipts read as plain text.
    if (line.Stations == TPaperLine::ReceiptRibbon && (line.Flags & Shown) == 0)
        return {};
    QStringList stations;
    if (line.Stations & TPaperLine::ReceiptRibbon)
        stations << QStringLiteral("ЧЛ");
    if (line.Stations & TPaperLine::JournalRibbon)
        stations << QStringLiteral("КЛ");
    if (line.Stations & TPaperLine::SlipDocument)
        stations << QStringLiteral("ПД");
    QStringList parts{stations.join(QLatin1Char('+'))};
    if (line.Flags & TPaperLine::DelayedPrint)
        parts << QStringLiteral("отлож.");
    if (line.Flags & TPaperLine::SlipCheck)
        parts << QStringLiteral("слип");
    return QLatin1Char('<') + parts.join(QLatin1Char(' ')) + QStringLiteral("> ");
}

// The text's lines, their breaks (LF or CR LF) dropped.
QStringList TextLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

} // namespace

QStringList WrapLines(const QString &text, int width)
{
    width = qMax(width, 1);
    QStringList lines;
    for (QString line : TextLines(text)) {
        // A do-while, so an empty line still yields one empty output line. A line of 7 characters
        // at width 3 gives 3, 3 and 1.
        do {
            lines << line.left(width);
            line.remove(0, width);
        } while (!line.isEmpty());
    }
    return lines;
}

QStringList WrapWords(const QString &text, int width)
{
    width = qMax(width, 1);
    QStringList lines;
    for (QString line : TextLines(text)) {
        bool broken = false;
        while (line.size() > width) {
            // The break falls at the last space at or before the width. With "abc def ghi" at
            // width 5 the space is at 3, giving "abc", then "def" and "ghi" after the leading
            // blanks are skipped.
            qsizetype cut = line.lastIndexOf(QLatin1Char(' '), width);
            QString head = cut > 0 ? line.left(cut) : QString();
            while (head.endsWith(QLatin1Char(' ')))
                head.chop(1);
            // There is no space past the start within the width, or only blanks before it, so the
            // word is cut hard at the width.
            if (head.trimmed().isEmpty()) {
                cut = width;
                head = line.left(width);
            }
            lines << head;
            line.remove(0, cut);
            qsizetype blanks = 0;
            while (blanks < line.size() && line[blanks] == QLatin1Char(' '))
                ++blanks;
            line.remove(0, blanks);
            broken = true;
        }
        // A text that broke and has nothing left after its last break adds no trailing empty line,
        // while an unbroken empty line is still kept.
        if (!broken || !line.isEmpty())
            lines << line;
    }
    return lines;
}

void TPaperTape::Append(const TPaperLine &line)
{
    {
        QMutexLocker lock(&FLock);
        if (FHolding) {
            FHeld.append(line);
            return;
        }
        Print(line);
    }
    // Emitted after the lock is released, so a slot that reads the tape does not block on the
    // non-recursive mutex.
    emit Changed();
}

void TPaperTape::Print(const TPaperLine &line)
{
    FLines.append(line);
    ++FAppended;
    KeepLast(FLines, MaxLines);
    if (line.Kind == TPaperLine::Printed) {
        FBuffer.append(AsPrinted(line));
        ++FBuffered;
        KeepLast(FBuffer, BufferLines);
    }
    if (line.Stations & TPaperLine::JournalRibbon) {
        FJournal.append(line);
        KeepLast(FJournal, JournalLines);
    }
}

void TPaperTape::Hold()
{
    QMutexLocker lock(&FLock);
    FHolding = true;
}

void TPaperTape::Release()
{
    bool printed = false;
    {
        QMutexLocker lock(&FLock);
        FHolding = false;
        printed = !FHeld.isEmpty();
        for (const TPaperLine &line : std::as_const(FHeld))
            Print(line);
        // Emptied with its room kept: every command of a saved register holds its lines there.
        FHeld.clear();
    }
    if (printed)
        emit Changed();
}

void TPaperTape::Drop()
{
    QMutexLocker lock(&FLock);
    // The held lines are discarded unprinted, but holding stays on until Release.
    FHeld.clear();
}

QList<TPaperLine> TPaperTape::Lines() const
{
    QMutexLocker lock(&FLock);
    return FLines;
}

qint64 TPaperTape::AppendedCount() const
{
    QMutexLocker lock(&FLock);
    // Counts held lines too, so a mark taken now also covers lines still waiting to be printed.
    return FAppended + FHeld.size();
}

QList<TPaperLine> TPaperTape::LinesSince(qint64 mark) const
{
    QMutexLocker lock(&FLock);
    // The appended count at the oldest kept line. With 25000 appended and 20000 kept it is 5000,
    // so mark 24990 returns the last 10 lines, and any mark below 5000 returns all kept lines.
    const qint64 first = FAppended - FLines.size();
    return FLines.mid(qsizetype(qMax(mark - first, qint64(0)))) + FHeld.mid(qsizetype(qMax(mark - FAppended, qint64(0))));
}

qint64 TPaperTape::PrintedCount() const
{
    QMutexLocker lock(&FLock);
    return FAppended;
}

QList<TPaperLine> TPaperTape::FollowTape(qint64 &mark) const
{
    QMutexLocker lock(&FLock);
    const qint64 first = FAppended - FLines.size();  // the count at the oldest line kept
    const QList<TPaperLine> lines = FLines.mid(qsizetype(qMax(mark - first, qint64(0))));
    // Held lines are not yet in FAppended, so they come in a later call once released.
    mark = FAppended;
    return lines;
}

QStringList TPaperTape::Text() const
{
    return TextOf(Lines());
}

QStringList TPaperTape::TailText(int count) const
{
    QList<TPaperLine> tail;
    {
        QMutexLocker lock(&FLock);
        tail = FLines.mid(qMax(FLines.size() - count, qsizetype(0)));
    }
    return TextOf(tail);
}

QImage TPaperTape::LastPicture() const
{
    QMutexLocker lock(&FLock);
    for (auto line = FLines.crbegin(); line != FLines.crend(); ++line)
        if (!line->Picture.isNull())
            return line->Picture;
    return {};
}

QList<QImage> TPaperTape::LastPictures(int count) const
{
    QMutexLocker lock(&FLock);
    QList<QImage> pictures;
    // Walks from the newest line but prepends, so the pictures come out oldest first, at most
    // count of them.
    for (auto line = FLines.crbegin(); line != FLines.crend() && pictures.size() < count; ++line)
        if (!line->Picture.isNull())
            pictures.prepend(line->Picture);
    return pictures;
}

QStringList TPaperTape::TextOf(const QList<TPaperLine> &lines)
{
    QStringList text;
    for (const TPaperLine &line : lines) {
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
            text << Marker(line) + line.Text;
            break;
        }
    }
    return text;
}

void TPaperTape::Clear()
{
    {
        QMutexLocker lock(&FLock);
        // FAppended is kept, so the oldest-kept count moves up to it and existing marks return
        // only lines appended after the clear.
        FLines.clear();
    }
    emit Changed();
}

QStringList TPaperTape::PrintBuffer() const
{
    QMutexLocker lock(&FLock);
    return FBuffer;
}

qint64 TPaperTape::BufferedCount() const
{
    QMutexLocker lock(&FLock);
    return FBuffered;
}

void TPaperTape::ClearPrintBuffer()
{
    QMutexLocker lock(&FLock);
    FBuffer.clear();
    // Unlike the tape's count, the buffer's count restarts from zero.
    FBuffered = 0;
}

QList<TPaperLine> TPaperTape::Journal() const
{
    QMutexLocker lock(&FLock);
    return FJournal;
}

void TPaperTape::ClearJournal()
{
    QMutexLocker lock(&FLock);
    FJournal.clear();
}
