#pragma once

#include <QString>

// The emulator's messages about its own files: one box for a file while its trouble lasts, however
// many commands meet it, and another only once it was mended and broke again. The box is shown by the
// main thread's event loop: commands meet the trouble on any thread, holding locks a modal loop must
// not hold.
namespace FileTroubles {
void Report(const QString &path, const QString &text);
// The file was read or written again.
void Mended(const QString &path);
}
