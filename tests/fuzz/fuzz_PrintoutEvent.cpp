#include "FuzzSupport.h"
#include "PrintoutEvent.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

// Lines as a plain scan of the bytes finds them: CR LF, CR or LF ends one, and a last one without a
// break counts too. Code page 866 maps no other byte to CR or LF, so the raw bytes tell.
int ScanLines(const QByteArray &bytes)
{
    int lines = 0;
    bool open = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes.at(i);
        if (byte == '\r' || byte == '\n') {
            ++lines;
            open = false;
            if (byte == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
        } else {
            open = true;
        }
    }
    return lines + (open ? 1 : 0);
}

} // namespace

// One data event of the printout listener: any bytes a peer on the network sends, the first input byte
// choosing the code page 866 conversion. The count equals the lines a plain scan finds, every byte but
// the breaks stays a character, and the memo, kept at its limit across inputs, ends with the event's lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    EnsureFuzzApplication();
    static QPlainTextEdit *const memo = [] {
        auto *edit = new QPlainTextEdit;
        edit->setMaximumBlockCount(PrintoutLineLimit);
        return edit;
    }();
    if (size == 0)
        return 0;
    const bool cp866 = data[0] & 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QStringList lines = PrintoutLines(bytes, cp866);
    FUZZ_CHECK(lines.size() == ScanLines(bytes));
    FUZZ_CHECK(lines.join(QString()).size() == bytes.size() - bytes.count('\r') - bytes.count('\n'));
    AppendPrintoutLines(memo, lines);
    FUZZ_CHECK(memo->blockCount() <= PrintoutLineLimit);
    if (!lines.isEmpty())
        FUZZ_CHECK(memo->document()->lastBlock().text() == lines.constLast());
    return 0;
}
