#include "Exceptions.h"
#include "FuzzSupport.h"
#include "untUtil.h"

#include <QString>
#include <cstdlib>

namespace {

// The register takes at most 2^40 kopecks.
constexpr qint64 MaxKopecks = 1099511627700;

// Kopecks as a person types a sum, with the decimal comma: "-1234,05".
QString SummText(qint64 kopecks)
{
    const qint64 whole = std::llabs(kopecks) / 100;
    const qint64 fraction = std::llabs(kopecks) % 100;
    return QStringLiteral("%1%2,%3").arg(kopecks < 0 ? "-" : "").arg(whole).arg(fraction, 2, 10, QLatin1Char('0'));
}

} // namespace

// A sum field's text: refused with the field's own error, or read as whole kopecks within what the
// register takes, which read back the same from their own text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    Currency summ;
    try {
        summ = GetSumm(text, QStringLiteral("Сумма"));
    } catch (const Exception &e) {
        FUZZ_CHECK(e.Message.contains(QStringLiteral("\"Сумма\"")));
        return 0;
    }
    FUZZ_CHECK(summ.Value % (Currency::Scale / 100) == 0);
    const qint64 kopecks = summ.Value / (Currency::Scale / 100);
    FUZZ_CHECK(kopecks <= MaxKopecks);
    FUZZ_CHECK(GetSumm(SummText(kopecks), QStringLiteral("Сумма")).Value == summ.Value);
    return 0;
}
