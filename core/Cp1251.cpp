#include "Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <optional>
#include <vector>

namespace tarnok {

namespace {

// iconv works in wchar_t, one unit per character, so that the n-th
// character is the n-th byte: a stop at a character it cannot take is then
// where the '?' goes. (From UTF-16 glibc converts in two steps and takes each
// such stop as a cue to go over much of the text again.)
constexpr const char* Wide = "WCHAR_T";
static_assert(sizeof(wchar_t) == sizeof(char32_t));

// The byte the code page leaves undefined. ICU reads it as U+0098 and writes
// U+0098 back as 0x98, and so the game always has; glibc refuses it both ways.
constexpr char32_t Undefined = 0x98;

bool pairAt(QStringView text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

// One iconv converter, opened on a thread's first use and closed when the
// thread ends: a converter must not be used by two threads at once.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (opened()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts n units of `from` into n units of `to`, one for one. Where iconv
    // refuses from[i], refused(i) gives what goes out instead, or nothing when
    // that refusal is not expected. False when the text did not come out one
    // for one: then the caller leaves it to Qt.
    template <typename From, typename To, typename Refused>
    bool convertEach(const From* from, To* to, size_t n, Refused refused) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr); // whatever an earlier text left
        char* in = reinterpret_cast<char*>(const_cast<From*>(from)); // iconv only reads it
        size_t inLeft = n * sizeof(From);
        char* out = reinterpret_cast<char*>(to);
        size_t outLeft = n * sizeof(To);
        while (inLeft > 0 && iconv(cd_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
            const size_t i =
                static_cast<size_t>(in - reinterpret_cast<const char*>(from)) / sizeof(From);
            const std::optional<To> instead = errno == EILSEQ ? refused(i) : std::nullopt;
            if (!instead || out != reinterpret_cast<char*>(to + i)) return false;
            to[i] = *instead;
            in += sizeof(From);
            inLeft -= sizeof(From);
            out += sizeof(To);
            outLeft -= sizeof(To);
        }
        return outLeft == 0;
    }

private:
    iconv_t cd_;
};

Converter& encoder() {
    thread_local Converter c("CP1251", Wide);
    return c;
}

Converter& decoder() {
    thread_local Converter c(Wide, "CP1251");
    return c;
}

} // namespace

bool cp1251ByIconv() {
    return encoder().opened() && decoder().opened();
}

QByteArray encodeCp1251(QStringView text) {
    Converter& c = encoder();
    if (!c.opened()) return encodeCp1251ByQt(text);
    // One unit per character. The code page has nothing beyond U+FFFF, and
    // half a pair is no character: both go to iconv as U+FFFD, which it
    // refuses as it does every character the code page lacks. (Not every one
    // beyond U+FFFF: glibc drops the tags U+E0000..U+E007F without a word.)
    std::vector<char32_t> wide;
    wide.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = pairAt(text, i);
        wide.push_back(pair || text[i].isSurrogate() ? 0xFFFD : text[i].unicode());
        if (pair) ++i;
    }
    QByteArray out(static_cast<qsizetype>(wide.size()), Qt::Uninitialized);
    const bool done =
        c.convertEach(wide.data(), out.data(), wide.size(), [&](size_t i) -> std::optional<char> {
            return wide[i] == Undefined ? char(Undefined) : '?';
        });
    return done ? out : encodeCp1251ByQt(text);
}

QString decodeCp1251(QByteArrayView bytes) {
    Converter& c = decoder();
    if (!c.opened()) return decodeCp1251ByQt(bytes);
    std::vector<char32_t> wide(static_cast<size_t>(bytes.size()));
    const bool done = c.convertEach(bytes.data(), wide.data(), wide.size(),
                                    [&](size_t i) -> std::optional<char32_t> {
                                        if (static_cast<uchar>(bytes[i]) != Undefined) return {};
                                        return Undefined;
                                    });
    if (!done) return decodeCp1251ByQt(bytes);
    // Every character of the code page is below U+FFFF: one QChar each.
    QString out(bytes.size(), Qt::Uninitialized);
    std::transform(wide.begin(), wide.end(), out.begin(),
                   [](char32_t u) { return QChar(static_cast<char16_t>(u)); });
    return out;
}

QByteArray encodeCp1251ByQt(QStringView text) {
    // Stateless, so that a high surrogate at the end is not kept back for a
    // next call. The converter writes SUB (0x1A) for what it cannot map, which
    // is also the honest byte of U+001A: one character at a time tells them apart.
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0, n = 1; i < text.size(); i += n) {
        n = pairAt(text, i) ? 2 : 1;
        const QByteArray b = encoder.encode(text.sliced(i, n));
        out += b.size() == 1 && (b[0] != '\x1A' || text[i] == QChar(0x1A)) ? b[0] : '?';
    }
    return out;
}

QString decodeCp1251ByQt(QByteArrayView bytes) {
    QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace tarnok
