#include "Clock.h"
#include "CodePage.h"
#include "Emulator.h"
#include "FuzzSupport.h"
#include "MorvexLib_TLB.h"
#include "tests/EmulatorFixtures.h"

namespace {

struct TBlock
{
    int Number;
    QByteArray Whole;  // header and value
};

int Word(const QByteArray &bytes, qsizetype at)
{
    return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8;
}

// The top-level tags of TLV bytes, laid end to end from the first byte to the last; nothing when a tag
// runs past the end or bytes are left over.
std::optional<QList<TBlock>> SplitTags(const QByteArray &bytes)
{
    QList<TBlock> tags;
    qsizetype at = 0;
    while (bytes.size() - at >= 4) {
        const qsizetype whole = 4 + Word(bytes, at + 2);
        if (whole > bytes.size() - at)
            return std::nullopt;
        tags.append({Word(bytes, at), bytes.mid(at, whole)});
        at += whole;
    }
    return at == bytes.size() ? std::optional(tags) : std::nullopt;
}

// The shift open and a receipt open with one item of 100.00 without tax; its receipt's tags then.
void OpenReceipt(TTarvin &driver)
{
    Emulator().Reset();
    Emulator().Recorder().SetEnabled(false);
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    FUZZ_CHECK(driver.OpenSession() == 0);
    driver.CheckType = 1;
    driver.StringForPrinting = QStringLiteral("Чай");
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Summ1Enabled = false;
    driver.Tax1 = 0;
    FUZZ_CHECK(driver.FNOperation() == 0);
}

QList<TFiscalTag> SentTags(bool toItem)
{
    TFiscalDocument &document = Emulator().DefaultRegister()->Document();
    return toItem ? document.ItemTags().constLast() : document.Tags();
}

} // namespace

// Blocks of TLV bytes sent to an open receipt (FNSendTLV) or to its item (FNSendTLVOperation), as the
// first input byte's low bit says; the rest are the bytes. They are taken exactly when they split into
// whole tags end to end, each kept as it came, and refused with 51 and nothing kept otherwise. The
// receipt closes, unless blocks make its item longer than a tag's length holds, which is refused with 9
// and nothing archived; its document reads back tag by tag, each whole, with the blocks among its tags
// or at the end of its item's; its text has a line at most for every four bytes of it, and grows with
// it no faster than twenty characters a byte, however deep structures nest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool registered = [] {
        RegisterEmulatedTarvin();
        SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0, 5)); });
        return true;
    }();
    Q_UNUSED(registered);
    if (size == 0)
        return 0;
    const bool toItem = data[0] & 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const std::optional<QList<TBlock>> blocks = SplitTags(bytes);

    TTarvin driver;
    OpenReceipt(driver);
    const QList<TFiscalTag> before = SentTags(toItem);
    driver.TLVData = AnsiToString(bytes);
    const int code = toItem ? driver.FNSendTLVOperation() : driver.FNSendTLV();
    const QList<TFiscalTag> after = SentTags(toItem);
    if (!blocks || blocks->isEmpty()) {
        FUZZ_CHECK(code == 51);
        FUZZ_CHECK(after.size() == before.size());
        return 0;
    }
    FUZZ_CHECK(code == 0);
    FUZZ_CHECK(after.size() == before.size() + blocks->size());
    for (qsizetype i = 0; i < blocks->size(); ++i) {
        const TFiscalTag &kept = after[before.size() + i];
        FUZZ_CHECK(kept.Number == blocks->at(i).Number && kept.ToTLV() == blocks->at(i).Whole);
    }

    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 0;
    driver.StringForPrinting = QString();
    const qsizetype documents = Emulator().DefaultRegister()->State().Archive.size();
    const int closed = driver.FNCloseCheckEx();
    if (closed != 0) {
        // An item's length is two bytes, its own tags taking fewer than 200 of them.
        FUZZ_CHECK(closed == 9 && toItem && bytes.size() > 0xFFFF - 200);
        FUZZ_CHECK(Emulator().DefaultRegister()->State().Archive.size() == documents);
        return 0;
    }
    const TArchivedDocument document = Emulator().DefaultRegister()->State().Archive.last();

    // Read back tag by tag, each whole, together the document's TLV.
    driver.DocumentNumber = document.Number;
    FUZZ_CHECK(driver.FNRequestFiscalDocumentTLV() == 0);
    QList<QByteArray> read;
    while (driver.FNReadFiscalDocumentTLV() == 0) {
        const QByteArray tag = StringToAnsi(driver.TLVData());
        FUZZ_CHECK(tag.size() >= 4 && tag.size() == 4 + Word(tag, 2) && driver.TagNumber() == Word(tag, 0));
        read << tag;
    }
    FUZZ_CHECK(read.join() == document.Tlv);
    if (toItem) {
        const auto item = std::find_if(read.cbegin(), read.cend(), [](const QByteArray &tag) { return Word(tag, 0) == 1059; });
        FUZZ_CHECK(item != read.cend() && item->endsWith(bytes));
    } else {
        QList<QByteArray> sent;
        for (const TBlock &block : *blocks)
            sent << block.Whole;
        bool found = false;
        for (qsizetype i = 0; i + sent.size() <= read.size() && !found; ++i)
            found = read.mid(i, sent.size()) == sent;
        FUZZ_CHECK(found);
    }

    driver.RequestDocumentType = 0;
    driver.ShowTagNumber = true;
    FUZZ_CHECK(driver.FNGetDocumentAsString() == 0);
    const QString text = driver.StringForPrinting();
    // The title, a line a tag, the shift's number and four lines of the storage's own.
    FUZZ_CHECK(text.count(QLatin1Char('\n')) + 1 <= 6 + document.Tlv.size() / 4);
    FUZZ_CHECK(text.size() <= 20 * document.Tlv.size() + 1000);
    return 0;
}
