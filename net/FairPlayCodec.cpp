/*
 * Turns the three fair-play payloads into ASCII text and back, each encoder paired with a parser
 * that undoes it. Fields have fixed widths and no separators, so a value's position alone says
 * which cell it belongs to. The parsers check the total length before they index or slice, then
 * pass the binary parts through unbase64(), which insists on an exact byte count. Only form is
 * judged here: whether an opening fits its commitment is left to ShotVerifier.
 */
#include "FairPlayCodec.h"

namespace tarnok::fairplay {

namespace {

constexpr auto Base64Options = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
constexpr int SaltTextLength = 22;
constexpr int RevealBitsLength = CellCount / 4;

QString base64(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64(Base64Options));
}

// Exactly `size` bytes in canonical base64url (the one text that encodes
// them), else nothing.
std::optional<QByteArray> unbase64(QStringView text, qsizetype size) {
    // toLatin1() cannot represent every QChar and would substitute some, so other text is refused
    // before the conversion.
    for (QChar c : text)
        if (c.unicode() > 0x7F) return std::nullopt;
    const QByteArray ascii = text.toLatin1();
    auto decoded = QByteArray::fromBase64Encoding(
        ascii, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != size) return std::nullopt;
    // Encoding again catches spare bits that decoding ignores. A 16-byte salt is 128 bits but its
    // 22 characters carry 132, so several last characters would decode to the same bytes; only the
    // one with zero spare bits passes.
    if (decoded.decoded.toBase64(Base64Options) != ascii) return std::nullopt;
    return decoded.decoded;
}

// Accepts ASCII digits only and gives -1 for anything else. The caller must make sure that `at`
// lies inside the text.
int digitAt(QStringView text, qsizetype at) {
    const QChar c = text[at];
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

// The cell is padded to two digits to keep the width fixed: a ship on cell 7 starts "071", water
// on cell 42 "420".
QString encodeOpening(const Opening& o) {
    return QStringLiteral("%1%2").arg(o.cell, 2, 10, QLatin1Char('0')).arg(o.ship ? 1 : 0) +
           base64(o.salt);
}

// Needs the full OpeningTextLength characters, which parseAnswer() guarantees. Two decimal digits
// can only give 0..99, so the cell needs no range check of its own.
std::optional<Opening> parseOpening(QStringView text) {
    const int tens = digitAt(text, 0);
    const int ones = digitAt(text, 1);
    const int bit = digitAt(text, 2);
    if (tens < 0 || ones < 0 || (bit != 0 && bit != 1)) return std::nullopt;
    const auto salt = unbase64(text.sliced(3), SaltBytes);
    if (!salt) return std::nullopt;
    return Opening{tens * 10 + ones, bit == 1, *salt};
}

QChar resultLetter(Result r) {
    switch (r) {
    case Result::Miss:
        return u'M';
    case Result::Wound:
        return u'W';
    case Result::Kill:
        return u'K';
    }
    return u'M';
}

std::optional<Result> resultOf(QChar letter) {
    if (letter == u'M') return Result::Miss;
    if (letter == u'W') return Result::Wound;
    if (letter == u'K') return Result::Kill;
    return std::nullopt;
}

// Capitals are refused, as encodeReveal() writes lowercase only; each group of four cells thus has
// a single spelling.
int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    return -1;
}

} // namespace

QString encodeCommitment(const Commitment& commitment) {
    QByteArray all;
    all.reserve(CellCount * DigestBytes);
    for (const QByteArray& c : commitment)
        all += c;
    return base64(all);
}

std::optional<Commitment> parseCommitment(QStringView text) {
    if (text.size() != CommitmentTextLength) return std::nullopt;
    const auto all = unbase64(text, CellCount * DigestBytes);
    if (!all) return std::nullopt;
    Commitment commitment;
    // unbase64() has already fixed the size, so every slice is a full digest: cell 2 takes bytes
    // 64 to 95.
    for (int i = 0; i < CellCount; ++i)
        commitment[static_cast<size_t>(i)] = all->mid(i * DigestBytes, DigestBytes);
    return commitment;
}

QString encodeAnswer(const Answer& answer) {
    QString text(resultLetter(answer.result));
    for (const Opening& o : answer.openings)
        text += encodeOpening(o);
    return text;
}

std::optional<Answer> parseAnswer(QStringView text) {
    // This must come first: it makes text[0] and every slice below valid. A kill with four
    // openings has 1 + 4 x 25 = 101 characters.
    if (text.size() < 1 + OpeningTextLength || text.size() > MaxAnswerTextLength ||
        (text.size() - 1) % OpeningTextLength != 0)
        return std::nullopt;
    const auto result = resultOf(text[0]);
    if (!result) return std::nullopt;
    const qsizetype count = (text.size() - 1) / OpeningTextLength;
    // Repeated cells within a kill are not looked for here, only the number of openings.
    if (*result != Result::Kill && count != 1) return std::nullopt;
    Answer answer{*result, {}};
    for (qsizetype k = 0; k < count; ++k) {
        const auto o = parseOpening(text.sliced(1 + k * OpeningTextLength, OpeningTextLength));
        if (!o) return std::nullopt;
        answer.openings.push_back(*o);
    }
    return answer;
}

QString encodeReveal(const Reveal& reveal) {
    QString text;
    for (int d = 0; d < RevealBitsLength; ++d) {
        int v = 0;
        // The lowest cell of each four ends up in the highest bit: ships on cells 0 and 3 give
        // binary 1001, the digit "9". parseReveal() shifts by 3 - b to read them back in the same
        // order.
        for (int b = 0; b < 4; ++b)
            v = v << 1 | (reveal.ship[static_cast<size_t>(d * 4 + b)] ? 1 : 0);
        text += QChar(u"0123456789abcdef"[v]);
    }
    QByteArray salts;
    salts.reserve(CellCount * SaltBytes);
    for (const QByteArray& s : reveal.salt)
        salts += s;
    return text + base64(salts);
}

std::optional<Reveal> parseReveal(QStringView text) {
    if (text.size() != RevealTextLength) return std::nullopt;
    Reveal reveal;
    for (int d = 0; d < RevealBitsLength; ++d) {
        const int v = hexValue(text[d]);
        if (v < 0) return std::nullopt;
        for (int b = 0; b < 4; ++b)
            reveal.ship[static_cast<size_t>(d * 4 + b)] = (v >> (3 - b) & 1) != 0;
    }
    const auto salts = unbase64(text.sliced(RevealBitsLength), CellCount * SaltBytes);
    if (!salts) return std::nullopt;
    for (int i = 0; i < CellCount; ++i)
        reveal.salt[static_cast<size_t>(i)] = salts->mid(i * SaltBytes, SaltBytes);
    return reveal;
}

} // namespace tarnok::fairplay
