// The values of the settings file as the reader turns them into numbers.
//
// A decimal number here is an optional sign, digits with an optional decimal
// point, and an optional exponent ("e" or "E", an optional sign, digits):
// "250", "-1", "2.5", ".5", "1e3". It is evaluated exactly (no binary
// floating point), so "2.5" is a half and "2.5000000001" is not, and rounded
// to the nearest integer with halves going to the even neighbour.
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace tarnok {

// The leading part of v that reads as a decimal number, rounded; 0 when v is
// empty or does not begin with a number. nullopt when the number is too large
// for any setting (its magnitude reaches 10^10).
std::optional<std::int64_t> leadingNumber(QByteArrayView v);

// v read whole as a decimal number, rounded. nullopt when v is empty, holds
// anything but the number, or the number is too large (as above).
std::optional<std::int64_t> wholeNumber(QByteArrayView v);

// v read whole as a decimal number: true when it is not zero (before any
// rounding, so "0.4" is true). nullopt when v is not a number.
std::optional<bool> truthValue(QByteArrayView v);

} // namespace tarnok
