/*
 * Feeds raw bytes to the charset detection and decodes them with the charset it reports, then
 * checks that the fallback decoder keeps different names apart. Only a collision between two such
 * names aborts here.
 */
#include "fuzztargets.h"

#include <QByteArray>
#include <QTextCodec>
#include <vector>

#include "ansicodepage.h"
#include "detectnamecharset.h"
#include "kfallbacknamedecoder.h"

namespace {

const char *const languages[]
    = {"en", "ru", "pl", "el", "tr", "he", "ar", "lt", "vi", "th", "ja", "zh", "zh_TW", "ko"};

bool isUtf8(const QByteArray &bytes)
{
    // With a state passed in, the codec keeps a sequence cut off at the end in remainingChars, so
    // "\xc3" alone does not pass as UTF-8.
    QTextCodec::ConverterState state;
    QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

int fuzzNameCharset(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray names(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const QByteArray charset = detectNameCharset(names);
    if (QTextCodec *codec = charset.isEmpty() ? nullptr : QTextCodec::codecForName(charset))
        (void)codec->toUnicode(names);

    // Two names that are not UTF-8 never decode alike.
    static const std::vector<KFallbackNameDecoder> decoders = [] {
        std::vector<KFallbackNameDecoder> all;
        for (const char *language : languages)
            all.emplace_back(QTextCodec::codecForName(ansiCodePage(language)));
        return all;
    }();
    // The table has 14 languages, so a first byte of 15 picks index 1, "ru".
    const KFallbackNameDecoder &decoder = decoders[data[0] % decoders.size()];
    const int zero = names.indexOf('\0');
    const QByteArray first = zero < 0 ? names : names.left(zero);
    // Without a zero byte the second name is the first plus 0xff, a byte that UTF-8 does not use,
    // so the pair differs and the second is not UTF-8.
    const QByteArray second = zero < 0 ? names + '\xff' : names.mid(zero + 1);
    if (second.contains('\0') || first == second || isUtf8(first) || isUtf8(second))
        return 0;
    if (decoder.toUnicode(first.constData(), first.size())
        == decoder.toUnicode(second.constData(), second.size()))
        abort();
    return 0;
}
