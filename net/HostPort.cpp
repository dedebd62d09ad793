/*
 * Splits a typed address into host and port, choosing the form by a leading bracket or by the
 * number of colons. ParseHostPort() isolates the two parts and readPort() validates the digits.
 * The first problem found goes into `error` as translated text, and that alone makes the result
 * invalid.
 */
#include "HostPort.h"

#include <QCoreApplication>

namespace tarnok {

namespace {

// A port is one to five digits naming 1..65535; more digits, or a larger or
// zero value, is out of range rather than wrapped.
bool readPort(const QString& digits, Long& port, QString& error) {
    if (digits.isEmpty()) {
        error = QCoreApplication::translate("Tarnok", "После двоеточия не указан порт");
        return false;
    }
    // Checking each character also refuses signs and inner spaces, which a number conversion might
    // accept.
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            error = QCoreApplication::translate("Tarnok", "Порт «%1» не число").arg(digits);
            return false;
        }
    }
    // Leading zeros do not count towards the five digits, so "000080" is port 80. The last digit
    // is always kept: "000" becomes "0" and fails the range check.
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits[first] == u'0')
        ++first;
    const QString significant = digits.mid(first);
    // Longer numbers are never converted; five digits reach 99999 at most, which fits an int.
    const Long value = significant.size() > 5 ? 0 : static_cast<Long>(significant.toInt());
    if (significant.size() > 5 || value < 1 || value > 65535) {
        error = QCoreApplication::translate("Tarnok", "Порт %1 вне диапазона 1..65535").arg(digits);
        return false;
    }
    port = value;
    return true;
}

} // namespace

HostPort ParseHostPort(const QString& text) {
    HostPort hp;
    const QString t = text.trimmed();
    QString portText;
    bool hasPort = false;
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close < 0) {
            hp.error = QCoreApplication::translate("Tarnok", "Нет закрывающей скобки «]» в адресе");
            return hp;
        }
        // For "[::1]:4000" the bracket closes at index 4, so three characters, "::1", are the host
        // and ":4000" is left over.
        hp.host = t.mid(1, close - 1);
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':')) {
                hp.error = QCoreApplication::translate(
                               "Tarnok", "После адреса в скобках ожидается «:» и порт, а не «%1»")
                               .arg(rest);
                return hp;
            }
            hasPort = true;
            portText = rest.mid(1);
        }
    } else if (t.count(u':') == 1) {
        // Exactly one colon separates host and port. "fe80::1" has two and is taken whole as the
        // host.
        const qsizetype colon = t.indexOf(u':');
        hp.host = t.left(colon);
        hasPort = true;
        portText = t.mid(colon + 1);
    } else {
        // No colon: a host alone; two or more: an IPv6 address alone.
        hp.host = t;
    }
    // Tested before the port, so ":abc" reports the missing address rather than the bad port.
    if (hp.host.isEmpty()) {
        hp.error = QCoreApplication::translate("Tarnok", "Не указан адрес компьютера соперника");
        return hp;
    }
    if (hasPort && !readPort(portText, hp.port, hp.error)) hp.port = 0;
    return hp;
}

} // namespace tarnok
