#include "SettingValue.h"

namespace tarnok {

namespace {

// Numbers with more integer digits than this fit no setting (10^10 > 2^31).
constexpr std::int64_t MaxIntegerDigits = 10;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number as scanned from the start of a value.
struct Decimal {
    qsizetype length = 0; // characters that form the number; 0: there is none
    bool negative = false;
    QByteArrayView intPart;  // digits before the point
    QByteArrayView fracPart; // digits after it
    std::int64_t exponent = 0;

    int digit(std::int64_t k) const { // k-th digit of intPart followed by fracPart
        if (k < intPart.size()) return intPart[k] - '0';
        k -= intPart.size();
        return k < fracPart.size() ? fracPart[k] - '0' : 0;
    }
    std::int64_t digitCount() const { return intPart.size() + fracPart.size(); }
};

Decimal scan(QByteArrayView v) {
    Decimal d;
    const qsizetype n = v.size();
    qsizetype i = 0;
    if (i < n && (v[i] == '+' || v[i] == '-')) d.negative = v[i++] == '-';
    const qsizetype intStart = i;
    while (i < n && isDigit(v[i]))
        ++i;
    d.intPart = v.sliced(intStart, i - intStart);
    if (i < n && v[i] == '.') {
        const qsizetype fracStart = ++i;
        while (i < n && isDigit(v[i]))
            ++i;
        d.fracPart = v.sliced(fracStart, i - fracStart);
    }
    if (d.digitCount() == 0) return Decimal{};

    // An exponent counts only when digits follow its letter and sign.
    if (i < n && (v[i] == 'e' || v[i] == 'E')) {
        qsizetype j = i + 1;
        bool negativeExp = false;
        if (j < n && (v[j] == '+' || v[j] == '-')) negativeExp = v[j++] == '-';
        if (j < n && isDigit(v[j])) {
            std::int64_t e = 0;
            for (; j < n && isDigit(v[j]); ++j)
                if (e < 1'000'000'000) e = e * 10 + (v[j] - '0'); // saturates far out of range
            d.exponent = negativeExp ? -e : e;
            i = j;
        }
    }
    d.length = i;
    return d;
}

bool isZero(const Decimal& d) {
    for (std::int64_t k = 0; k < d.digitCount(); ++k)
        if (d.digit(k) != 0) return false;
    return true;
}

// The number rounded to the nearest integer, halves to the even neighbour.
std::optional<std::int64_t> rounded(const Decimal& d) {
    if (isZero(d)) return 0;
    // Drop leading zeros: `first` is the first significant digit, `point` the
    // number of digits from there to the decimal point (may be <= 0).
    std::int64_t first = 0;
    while (d.digit(first) == 0)
        ++first;
    const std::int64_t point = static_cast<std::int64_t>(d.intPart.size()) - first + d.exponent;
    if (point > MaxIntegerDigits) return std::nullopt;

    std::int64_t whole = 0;
    for (std::int64_t k = 0; k < point; ++k)
        whole = whole * 10 + d.digit(first + k);

    if (point >= 0) {
        const int next = d.digit(first + point);
        bool moreAfter = false;
        for (std::int64_t k = first + point + 1; k < d.digitCount() && !moreAfter; ++k)
            moreAfter = d.digit(k) != 0;
        if (next > 5 || (next == 5 && (moreAfter || whole % 2 != 0))) ++whole;
    } // else the value is below 0.1 and rounds to 0
    return d.negative ? -whole : whole;
}

} // namespace

std::optional<std::int64_t> leadingNumber(QByteArrayView v) {
    const Decimal d = scan(v);
    if (d.length == 0) return 0;
    return rounded(d);
}

std::optional<std::int64_t> wholeNumber(QByteArrayView v) {
    const Decimal d = scan(v);
    if (d.length == 0 || d.length != v.size()) return std::nullopt;
    return rounded(d);
}

std::optional<bool> truthValue(QByteArrayView v) {
    const Decimal d = scan(v);
    if (d.length == 0 || d.length != v.size()) return std::nullopt;
    return !isZero(d);
}

} // namespace tarnok
