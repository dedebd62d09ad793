/*
 * Checks three ways to turn the bytes of a setting into a value. leadingNumber takes the number at
 * the front and ignores the rest, wholeNumber accepts the text only if all of it is a number, and
 * truthValue tells zero from non-zero. Each test runs over rows from its _data slot and folds the
 * optional result into one plain number, so that "no value" can stand in the same column as the
 * values.
 */
#include "TestSettingValue.h"

#include "settings/SettingValue.h"

#include <QtTest>

using namespace tarnok;

namespace {

// An expected result: a number, or "none" for nullopt.
constexpr qint64 None = std::numeric_limits<qint64>::min();

// The smallest qint64 stands for an empty optional, so it can't be used as a real expected result
// in any row.
qint64 orNone(std::optional<std::int64_t> v) {
    return v ? *v : None;
}

} // namespace

void TestSettingValue::leadingNumber_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("plain") << QByteArray("250") << qint64(250);
    QTest::newRow("digits then a letter") << QByteArray("250a") << qint64(250);
    // Text without a number at the front counts as 0 here and is not an error; wholeNumber refuses
    // the same text.
    QTest::newRow("empty gives 0") << QByteArray("") << qint64(0);
    QTest::newRow("not a number gives 0") << QByteArray("abc") << qint64(0);
    QTest::newRow("a sign alone gives 0") << QByteArray("-") << qint64(0);
    QTest::newRow("a point alone gives 0") << QByteArray(".") << qint64(0);
    QTest::newRow("negative") << QByteArray("-1") << qint64(-1);
    QTest::newRow("plus sign") << QByteArray("+7") << qint64(7);
    QTest::newRow("leading zeros") << QByteArray("007") << qint64(7);
    QTest::newRow("stops at a space") << QByteArray("1 2") << qint64(1);
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Signs don't change
    // this, so -3.5 gives -4.
    QTest::newRow("2.5 to even 2") << QByteArray("2.5") << qint64(2);
    QTest::newRow("3.5 to even 4") << QByteArray("3.5") << qint64(4);
    QTest::newRow("0.5 to even 0") << QByteArray("0.5") << qint64(0);
    QTest::newRow("-2.5 to even -2") << QByteArray("-2.5") << qint64(-2);
    QTest::newRow("-3.5 to even -4") << QByteArray("-3.5") << qint64(-4);
    // A double can't hold this many digits and would turn the value into exactly 2.5, which rounds
    // to 2. The expected 3 needs the digits themselves to be looked at.
    QTest::newRow("just above a half rounds up")
        << QByteArray("2.50000000000000000001") << qint64(3);
    QTest::newRow("just below a half rounds down")
        << QByteArray("2.49999999999999999999") << qint64(2);
    QTest::newRow("2.4999 down") << QByteArray("2.4999") << qint64(2);
    QTest::newRow("2.6 up") << QByteArray("2.6") << qint64(3);
    QTest::newRow("fraction without integer digits") << QByteArray(".6") << qint64(1);
    QTest::newRow("point without fraction digits") << QByteArray("5.") << qint64(5);
    QTest::newRow("exponent") << QByteArray("1e3") << qint64(1000);
    // The exponent is applied before rounding: 25E-1 is 2.5 and gives 2, 35e-1 is 3.5 and gives 4.
    QTest::newRow("exponent with sign") << QByteArray("25E-1") << qint64(2);
    QTest::newRow("exponent half") << QByteArray("35e-1") << qint64(4);
    QTest::newRow("exponent on a fraction") << QByteArray("2.5e1") << qint64(25);
    // An e counts as an exponent only when digits follow it, with or without a sign; otherwise the
    // number ends before the e.
    QTest::newRow("letter e without digits is not an exponent") << QByteArray("7e") << qint64(7);
    QTest::newRow("e and sign without digits") << QByteArray("7e+x") << qint64(7);
    QTest::newRow("tiny") << QByteArray("1e-400") << qint64(0);
    // Leading zeros must not count towards the limit on digits, or 5000 of them would make 42 too
    // large.
    QTest::newRow("many leading zeros then a digit")
        << (QByteArray(5000, '0') + "42") << qint64(42);
    QTest::newRow("small digits moved up by the exponent")
        << QByteArray("0.000000000000000000000000001e27") << qint64(1);
    QTest::newRow("largest that fits a Long") << QByteArray("2147483647") << qint64(2147483647);
    // This is above the 32-bit maximum of 2147483647 and is still returned, so a caller with a
    // narrower variable has to check the range itself. One digit more gives no value.
    QTest::newRow("ten digits still counted") << QByteArray("9999999999") << qint64(9999999999);
    QTest::newRow("eleven digits too large") << QByteArray("12345678901") << None;
    QTest::newRow("huge exponent too large") << QByteArray("1e400") << None;
    QTest::newRow("huge negative too large") << QByteArray("-1e15") << None;
}

void TestSettingValue::leadingNumber() {
    QFETCH(QByteArray, value);
    QFETCH(qint64, expected);
    QCOMPARE(orNone(tarnok::leadingNumber(value)), expected);
}

void TestSettingValue::wholeNumber_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("expected");

    // Rounding is the same as for leadingNumber. The difference lies in text that is not a number
    // throughout: "250a" gives 250 there and nothing here, and empty text gives 0 there and
    // nothing here.
    QTest::newRow("plain") << QByteArray("500") << qint64(500);
    QTest::newRow("negative") << QByteArray("-1") << qint64(-1);
    QTest::newRow("half to even") << QByteArray("2.5") << qint64(2);
    QTest::newRow("half to even, odd") << QByteArray("184.5") << qint64(184);
    QTest::newRow("exponent") << QByteArray("1.84e2") << qint64(184);
    QTest::newRow("empty is not a number") << QByteArray("") << None;
    QTest::newRow("letters are not a number") << QByteArray("abc") << None;
    QTest::newRow("trailing letter") << QByteArray("250a") << None;
    QTest::newRow("trailing e") << QByteArray("250e") << None;
    QTest::newRow("inner space") << QByteArray("1 2") << None;
    QTest::newRow("a point alone") << QByteArray(".") << None;
    QTest::newRow("a sign alone") << QByteArray("+") << None;
    QTest::newRow("too large") << QByteArray("99999999999") << None;
}

void TestSettingValue::wholeNumber() {
    QFETCH(QByteArray, value);
    QFETCH(qint64, expected);
    QCOMPARE(orNone(tarnok::wholeNumber(value)), expected);
}

void TestSettingValue::truthValue_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected"); // 1 true, 0 false, -1 not a number

    QTest::newRow("-1 is true") << QByteArray("-1") << 1;
    QTest::newRow("0 is false") << QByteArray("0") << 0;
    QTest::newRow("0.0 is false") << QByteArray("0.0") << 0;
    QTest::newRow("-0 is false") << QByteArray("-0") << 0;
    QTest::newRow("5 is true") << QByteArray("5") << 1;
    // Rounding first would make 0 of 0.4 and so false. The test for zero has to see the value as
    // written.
    QTest::newRow("0.4 is true: not rounded first") << QByteArray("0.4") << 1;
    // Only zero or non-zero matters, so a size that the number readers would refuse is still true.
    QTest::newRow("huge is true") << QByteArray("1e99999") << 1;
    QTest::newRow("empty is not a number") << QByteArray("") << -1;
    QTest::newRow("a word is not a number") << QByteArray("True") << -1;
    QTest::newRow("trailing letter") << QByteArray("1x") << -1;
}

void TestSettingValue::truthValue() {
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    const std::optional<bool> v = tarnok::truthValue(value);
    // The optional is tested first, because an empty one and one holding false are different
    // results: -1 and 0.
    QCOMPARE(v ? int(*v) : -1, expected);
}
