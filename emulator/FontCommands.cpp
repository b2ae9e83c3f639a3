// The user font (number 9): loaded from a file, its hash read, the built-in one restored.
#include "CommandContext.h"
#include "RegularFile.h"
#include "ResultCodes.h"

#include <QCryptographicHash>
#include <QFile>
#include <limits>

namespace {

namespace D = TarvinDispId;

// What the register holds as font 9 before any font is loaded.
const QByteArray BuiltInFont = QByteArrayLiteral("built-in user font");

// The driver reads the file whole and sends it: a file it cannot read is its error, an empty or
// oversized one the register's refusal. The size is looked at before reading, so a huge file costs
// nothing.
int LoadFont(TCommandContext &c)
{
    QFile file(c.Props.Str(D::FileName));
    QString reason;
    if (!OpenRegularFile(file, std::numeric_limits<qint64>::max(), reason)) {
        c.RawRequest = QByteArray();  // nothing reached the register
        return ResultCode::FileReadFailed;
    }
    if (file.size() < 1 || file.size() > TRegisterState::LargestUserFont)
        return ResultCode::BadParameters;
    const QByteArray font = file.read(TRegisterState::LargestUserFont + 1);
    if (font.isEmpty() || font.size() > TRegisterState::LargestUserFont)
        return ResultCode::BadParameters;
    c.Register.State().UserFont = font;
    c.Changed = true;
    return 0;
}

int ReadFontHash(TCommandContext &c)
{
    const QByteArray &loaded = c.Register.State().UserFont;
    const QByteArray digest = QCryptographicHash::hash(loaded.isEmpty() ? BuiltInFont : loaded, QCryptographicHash::Md5);
    c.Props.SetValue(D::FontHashHex, QString::fromLatin1(digest.toHex().toUpper()));
    return 0;
}

int ResetFont(TCommandContext &c)
{
    c.Register.State().UserFont.clear();
    c.Changed = true;
    return 0;
}

} // namespace

void AddFontCommands(TCommandTable &table)
{
    using M = TTarvinMethod;
    table[int(M::LoadFont)] = LoadFont;
    table[int(M::ReadFontHash)] = ReadFontHash;
    table[int(M::ResetFont)] = ResetFont;
}
