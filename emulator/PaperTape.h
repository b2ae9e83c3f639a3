#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

// One piece of what came out of the printer.
struct TPaperLine
{
    enum TKind { Printed, Feed, Cut, Graphics, Barcode };
    // The papers a line goes onto: the receipt ribbon unless a string print names others.
    enum TStation { ReceiptRibbon = 0x01, JournalRibbon = 0x02, SlipDocument = 0x04 };
    // How a string print asked for it: wrapped where it did not fit rather than cut off, held for
    // later (the emulated printer prints it at once all the same), for a slip check.
    enum TFlag { CarryStrings = 0x01, DelayedPrint = 0x02, SlipCheck = 0x04 };

    TKind Kind = Printed;
    QString Text;   // the printed text; for graphics and barcodes a short description
    int Font = 1;
    int Count = 1;  // lines fed
    int Stations = ReceiptRibbon;
    int Flags = 0;
    QImage Picture = {};  // what graphics put on the paper, dot for dot
    bool operator==(const TPaperLine &) const = default;
};

// The text as the printer puts it on paper `width` characters wide: broken at its line breaks and
// wherever a line is full.
QStringList WrapLines(const QString &text, int width);
// The same as a document's printout breaks it: a line too long broken after its last word that fits,
// the blanks at the break dropped, and a word longer than a line where the line ends.
QStringList WrapWords(const QString &text, int width);

// The register's paper: everything printed, in order, and what its printer keeps of it: the last
// text lines as it printed them (its print buffer) and the lines of the journal ribbon. Printing
// threads append; the emulator's window shows it live through `Changed` (a queued connection: it may
// come from any thread). The buffer and the journal are the printer's memory: tearing the paper off
// leaves them, and neither is saved.
class TPaperTape : public QObject
{
    Q_OBJECT

public:
    void Append(const TPaperLine &line);
    // What is appended from now on waits off the paper until Release puts it out or Drop forgets it: a
    // command's printout waits for its change to be kept, as a register prints a document only once
    // its storage has taken it. Only the register's own marks (AppendedCount, LinesSince) see it.
    void Hold();
    void Release();
    void Drop();
    QList<TPaperLine> Lines() const;
    // Lines appended since the tape was made, dropped and cleared ones included, held ones too: a mark
    // that stays good however much is torn off after it.
    qint64 AppendedCount() const;
    // What has been appended since the mark and is still on the tape or held.
    QList<TPaperLine> LinesSince(qint64 mark) const;
    // Where a reader starts following the paper: the lines that came out so far.
    qint64 PrintedCount() const;
    // What came out since the mark, the mark then moved past it in one step: a reader that follows the
    // paper misses no line and never sees a held one.
    QList<TPaperLine> FollowTape(qint64 &mark) const;
    // The printed texts, a feed as empty lines and a cut as a row of "~": what the paper shows. A line
    // that went elsewhere than the receipt ribbon alone, or was held or meant for a slip check, carries
    // a marker of it: "<КЛ> text", "<ЧЛ+КЛ отлож.> text".
    QStringList Text() const;
    // The same of the last `count` lines only: what a window shows of a long tape.
    QStringList TailText(int count) const;
    // The picture the last graphics on the tape printed; null when there is none.
    QImage LastPicture() const;
    // The pictures of the last `count` pictures printed (graphics and barcodes), the oldest first.
    QList<QImage> LastPictures(int count) const;
    void Clear();

    // The text lines the printer keeps, the oldest first, each as it printed it: a line in another font
    // than the first begins with its font's selection, ESC and the font's number.
    QStringList PrintBuffer() const;
    // Text lines printed since the buffer was last emptied, those it no longer holds included.
    qint64 BufferedCount() const;
    void ClearPrintBuffer();

    // The lines printed on the journal ribbon since it was last cleared, the oldest first.
    QList<TPaperLine> Journal() const;
    void ClearJournal();

signals:
    void Changed();

private:
    static QStringList TextOf(const QList<TPaperLine> &lines);
    // Puts the line on the paper and into the printer's memory (locked).
    void Print(const TPaperLine &line);

    mutable QMutex FLock;
    QList<TPaperLine> FLines;
    qint64 FAppended = 0;
    QStringList FBuffer;
    qint64 FBuffered = 0;
    QList<TPaperLine> FJournal;
    bool FHolding = false;
    QList<TPaperLine> FHeld;
};

// The paper held for a command's run (when `hold`), put out at its end unless dropped meanwhile.
class THeldPaper
{
public:
    THeldPaper(TPaperTape &tape, bool hold) : FTape(hold ? &tape : nullptr)
    {
        if (FTape)
            FTape->Hold();
    }
    ~THeldPaper()
    {
        if (FTape)
            FTape->Release();
    }
    THeldPaper(const THeldPaper &) = delete;
    THeldPaper &operator=(const THeldPaper &) = delete;

private:
    TPaperTape *FTape;
};
