#include "Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tarnok {

namespace {

constexpr char Codec[] = "windows-1251";

bool pairAt(QStringView text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

} // namespace

QByteArray encodeCp1251(QStringView text) {
    // Stateless, so that a high surrogate at the end is not kept back for a
    // next call. The converter writes SUB (0x1A) for what it cannot map, which
    // is also the honest byte of U+001A: one character at a time tells them apart.
    QStringEncoder encoder(Codec, QStringConverter::Flag::Stateless);
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0, n = 1; i < text.size(); i += n) {
        n = pairAt(text, i) ? 2 : 1;
        const QByteArray b = encoder.encode(text.sliced(i, n));
        out += b.size() == 1 && (b[0] != '\x1A' || text[i] == QChar(0x1A)) ? b[0] : '?';
    }
    return out;
}

QString decodeCp1251(QByteArrayView bytes) {
    QStringDecoder decoder(Codec, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace tarnok
