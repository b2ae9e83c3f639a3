#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

// One piece of what came out of the printer.
struct TPaperLine
{
    enum TKind { Printed, Feed, Cut, Graphics, Barcode };

    TKind Kind = Printed;
    QString Text;   // the printed text; for graphics and barcodes a short description
    int Font = 1;
    int Count = 1;  // lines fed
    bool operator==(const TPaperLine &) const = default;
};

// The register's paper: everything printed, in order. Printing threads append; the emulator's
// window shows it live through `Changed` (a queued connection: it may come from any thread).
class TPaperTape : public QObject
{
    Q_OBJECT

public:
    void Append(const TPaperLine &line);
    QList<TPaperLine> Lines() const;
    // Lines appended since the tape was made, dropped and cleared ones included: a mark that stays
    // good however much is torn off after it.
    qint64 AppendedCount() const;
    // What has been appended since the mark and is still on the tape.
    QList<TPaperLine> LinesSince(qint64 mark) const;
    // The printed texts, a feed as empty lines and a cut as a row of "~": what the paper shows.
    QStringList Text() const;
    void Clear();

signals:
    void Changed();

private:
    mutable QMutex FLock;
    QList<TPaperLine> FLines;
    qint64 FAppended = 0;
};
