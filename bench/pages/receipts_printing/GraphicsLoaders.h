#pragma once

#include <functional>

class QWidget;
class TLinePacker;

// The highest graphics line number the picture pages' line spins take: the driver's numbers are 16-bit.
inline constexpr int MaxGraphicsLineNumber = 65535;

// How a load tells the page how far it got and asks what to do after a failed command.
struct TLoadFeedback
{
    std::function<void(int position, int maximum)> Progress;
    std::function<bool()> Continue;  // after a failed load: true goes on
    std::function<bool()> Step;      // between commands: false once the page's loop was stopped
};

// The five ways of loading a picture into the register's graphics memory, each row packed as the
// command takes it and sent through LineData one character a byte. The model's getters are read once,
// before the first command.

// A row a command (LoadLineData), lines 1 on, at most 200 rows; a failed row is sent again on Yes.
void LoadLineByLine(const TLinePacker &picture, int bufferType, const TLoadFeedback &feedback);
// A row a command (LoadLineDataEx) from `firstLine`, every row; on a model that loads blocks, the block
// load instead.
void LoadExtended(const TLinePacker &picture, int firstLine, const TLoadFeedback &feedback);
// As many rows a command as the longest command holds, from the model's first graphics line; a failed
// block is not sent again.
void LoadBlockGraphics(const TLinePacker &picture, const TLoadFeedback &feedback);
// Every row in one command (WideLoadLineData); the result is the driver's to show.
void LoadOneCommand(const TLinePacker &picture, int firstLine);
// Blocks of rows fitted to the width (LoadGraphics512) from `firstLine`; a failed block is sent again
// on Yes, but the load ends after the block holding the last row.
void LoadGraphics512(const TLinePacker &picture, int bufferType, int firstLine, const TLoadFeedback &feedback);

// The question after a failed load, over the page: "Error %d: %s", LF CR, "Continue?"; true for Yes.
bool ContinueExecution(QWidget *page);
