#include "TestHostPort.h"

#include "net/HostPort.h"

#include <QtTest>

using namespace tarnok;

void TestHostPort::parses_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("valid");
    // A bare host keeps port 0: the caller then uses the port setting.
    QTest::newRow("name") << "sea.example.org"
                          << "sea.example.org" << 0 << true;
    QTest::newRow("name:port") << "sea.example.org:4000"
                               << "sea.example.org" << 4000 << true;
    QTest::newRow("ipv4") << "192.168.1.20"
                          << "192.168.1.20" << 0 << true;
    QTest::newRow("ipv4:port") << "203.0.113.7:184"
                               << "203.0.113.7" << 184 << true;
    QTest::newRow("blanks around") << "  10.0.0.1:65535 "
                                   << "10.0.0.1" << 65535 << true;
    QTest::newRow("leading zeros") << "host:00184"
                                   << "host" << 184 << true;
    QTest::newRow("port 1") << "host:1"
                            << "host" << 1 << true;
    // The colons of a bare IPv6 address are its own, even when the last
    // group looks like a port.
    QTest::newRow("bare ipv6") << "2001:db8::1"
                               << "2001:db8::1" << 0 << true;
    QTest::newRow("bare ipv6 ending in digits") << "2001:db8::1:184"
                                                << "2001:db8::1:184" << 0 << true;
    QTest::newRow("loopback ipv6") << "::1"
                                   << "::1" << 0 << true;
    QTest::newRow("[v6]:port") << "[2001:db8::1]:4000"
                               << "2001:db8::1" << 4000 << true;
    QTest::newRow("[v6] alone") << "[fe80::1%eth0]"
                                << "fe80::1%eth0" << 0 << true;
    QTest::newRow("empty") << ""
                           << "" << 0 << false;
    QTest::newRow("port alone") << ":184"
                                << "" << 0 << false;
    QTest::newRow("empty brackets") << "[]:184"
                                    << "" << 0 << false;
    QTest::newRow("no closing bracket") << "[2001:db8::1:184"
                                        << "" << 0 << false;
    QTest::newRow("junk after bracket") << "[::1]184"
                                        << "::1" << 0 << false;
}

void TestHostPort::parses() {
    QFETCH(QString, typed);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, valid);
    const HostPort hp = ParseHostPort(typed);
    QCOMPARE(hp.valid(), valid);
    if (valid || !host.isEmpty()) QCOMPARE(hp.host, host);
    QCOMPARE(hp.port, port);
}

void TestHostPort::badPortIsSaid_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    const QString range = QStringLiteral("Порт %1 вне диапазона 1..65535");
    QTest::newRow("zero") << "host:0" << range.arg("0");
    QTest::newRow("one past the top") << "host:65536" << range.arg("65536");
    // Not wrapped: 65536 + 184 is not port 184.
    QTest::newRow("wraps to 184") << "host:65720" << range.arg("65720");
    QTest::newRow("many digits") << "10.0.0.1:4294967480" << range.arg("4294967480");
    QTest::newRow("all zeros") << "host:0000" << range.arg("0000");
    QTest::newRow("letters") << "host:18a4" << QStringLiteral("Порт «18a4» не число");
    QTest::newRow("sign") << "host:-184" << QStringLiteral("Порт «-184» не число");
    QTest::newRow("plus") << "[::1]:+184" << QStringLiteral("Порт «+184» не число");
    QTest::newRow("nothing after colon")
        << "host:" << QStringLiteral("После двоеточия не указан порт");
    QTest::newRow("v6 nothing after colon")
        << "[::1]:" << QStringLiteral("После двоеточия не указан порт");
}

void TestHostPort::badPortIsSaid() {
    QFETCH(QString, typed);
    QFETCH(QString, error);
    const HostPort hp = ParseHostPort(typed);
    QVERIFY(!hp.valid());
    QCOMPARE(hp.error, error);
    QCOMPARE(hp.port, 0);
}
