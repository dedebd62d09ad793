/*
 * Checks the decisions and user texts around router port forwarding with plain values alone; no
 * router or socket takes part. Two tables sort addresses into those reachable from the internet
 * and those that are not, two more settle how long a mapping lasts and when it is renewed, and the
 * last tests compare the Russian texts word for word. Each _data() method fills the rows for the
 * test of the same name, which Qt Test runs once per row. No state passes between the tests, so a
 * row can be added alone.
 */
#include "TestPortMapping.h"

#include "net/PortMapOutcome.h"
#include "net/PublicAddress.h"

#include <QtTest>

using namespace tarnok;

void TestPortMapping::publicIPv4_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("reachable");
    QTest::newRow("public") << "11.1.0.1" << true;
    QTest::newRow("public 8.8.8.8") << "8.8.8.8" << true;
    QTest::newRow("below private 10") << "9.255.255.255" << true;
    QTest::newRow("private 10") << "10.0.0.1" << false;
    QTest::newRow("above private 10") << "11.0.0.0" << true;
    QTest::newRow("private 172.16") << "172.16.0.1" << false;
    QTest::newRow("private 172.31") << "172.31.255.255" << false;
    QTest::newRow("public 172.32") << "172.32.0.1" << true;
    QTest::newRow("private 192.168") << "192.168.1.1" << false;
    QTest::newRow("carrier 100.64") << "100.64.0.1" << false;
    QTest::newRow("carrier 100.127") << "100.127.255.254" << false;
    QTest::newRow("public 100.128") << "100.128.0.1" << true;
    QTest::newRow("public 100.63") << "100.63.255.255" << true;
    QTest::newRow("link-local") << "169.254.10.1" << false;
    QTest::newRow("loopback") << "127.0.0.1" << false;
    QTest::newRow("unspecified") << "0.0.0.0" << false;
    QTest::newRow("documentation") << "198.51.100.7" << false;
    QTest::newRow("benchmarking") << "198.19.0.1" << false;
    QTest::newRow("multicast") << "239.255.255.250" << false;
    QTest::newRow("broadcast") << "255.255.255.255" << false;
    // Text that does not parse as an address, a host name or nothing at all, counts as not
    // reachable.
    QTest::newRow("not an address") << "router.home" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPortMapping::publicIPv4() {
    QFETCH(QString, address);
    QFETCH(bool, reachable);
    QCOMPARE(IsPublicIPv4(address), reachable);
}

void TestPortMapping::globalIPv6_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("global");
    QTest::newRow("global") << "2a01:4f8:1c1c:abcd::1" << true;
    QTest::newRow("top of 2000::/3") << "3fff:ffff::1" << true;
    // This lies inside 2000::/3 and is still refused, so testing the first three bits is not
    // enough.
    QTest::newRow("documentation") << "2001:db8::1" << false;
    QTest::newRow("link-local") << "fe80::1" << false;
    QTest::newRow("unique local") << "fd12:3456::1" << false;
    QTest::newRow("loopback") << "::1" << false;
    // The IPv4 address inside is public, but the mapped form is not a global IPv6 address.
    QTest::newRow("ipv4-mapped") << "::ffff:8.8.8.8" << false;
    QTest::newRow("multicast") << "ff02::1" << false;
    QTest::newRow("ipv4 text") << "8.8.8.8" << false;
}

void TestPortMapping::globalIPv6() {
    QFETCH(QString, address);
    QFETCH(bool, global);
    QCOMPARE(IsGlobalIPv6(address), global);
}

void TestPortMapping::renewalAtHalfLease_data() {
    QTest::addColumn<uint>("lease");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("an hour") << 3600u << 1800000;
    QTest::newRow("four seconds") << 4u << 2000;
    // Half of 7 s is 3500 ms: halving whole seconds before converting to milliseconds would give
    // 3000.
    QTest::newRow("odd") << 7u << 3500;
    // Never sooner than a second, never later than half the longest lease.
    QTest::newRow("one second") << 1u << 1000;
    // Half a day would be 43200000 ms; the cap of 1800000 ms is half of 3600 s.
    QTest::newRow("a day granted") << 86400u << 1800000;
    // A lease of 0 never runs out, so -1 says that no renewal is due.
    QTest::newRow("permanent") << 0u << -1;
}

void TestPortMapping::renewalAtHalfLease() {
    QFETCH(uint, lease);
    QFETCH(int, delayMs);
    QCOMPARE(RenewalDelayMs(lease), delayMs);
}

void TestPortMapping::permanentLeaseAfter725_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<uint>("asked");
    // The lease to ask for next, or -1 to give up. It is signed and 64 bits wide because 0 is a
    // real answer, a permanent lease, and must stay distinct from -1.
    QTest::addColumn<qlonglong>("again");
    QTest::newRow("only permanent") << 725 << 3600u << 0ll;
    // Asked permanent already: the answer is final.
    QTest::newRow("725 for permanent") << 725 << 0u << -1ll;
    QTest::newRow("not authorized") << 606 << 3600u << -1ll;
    QTest::newRow("conflict") << 718 << 3600u << -1ll;
    QTest::newRow("http error") << -3 << 3600u << -1ll;
}

void TestPortMapping::permanentLeaseAfter725() {
    QFETCH(int, error);
    QFETCH(uint, asked);
    QFETCH(qlonglong, again);
    QCOMPARE(UpnpLeaseAfterError(error, asked), again);
}

void TestPortMapping::outcomeSaid_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("text");
    // The enums travel through the table as ints, and outcomeSaid() casts them back.
    const auto r = [](PortMapResult v) { return static_cast<int>(v); };
    const auto m = [](PortMapMethod v) { return static_cast<int>(v); };
    QTest::newRow("forwarded upnp")
        << r(PortMapResult::Forwarded) << m(PortMapMethod::Upnp) << "11.1.0.1" << 184 << ""
        << "Роутер перенаправил порт (UPnP): соперник в интернете подключается к 11.1.0.1:184";
    // The text must name the external port the router gave, as that is the one the opponent
    // connects to.
    QTest::newRow("forwarded nat-pmp to another port")
        << r(PortMapResult::Forwarded) << m(PortMapMethod::NatPmp) << "11.1.0.1" << 1024 << ""
        << "Роутер перенаправил порт (NAT-PMP): соперник в интернете подключается к "
           "11.1.0.1:1024";
    QTest::newRow("forwarded, no address")
        << r(PortMapResult::Forwarded) << m(PortMapMethod::Upnp) << "" << 184 << ""
        << "Роутер перенаправил внешний порт 184 на этот компьютер (UPnP), но не сообщил свой "
           "внешний адрес";
    QTest::newRow("refused") << r(PortMapResult::Refused) << m(PortMapMethod::Upnp) << "" << 0
                             << "606 Action not authorized"
                             << "Роутер отказал в перенаправлении порта: 606 Action not authorized";
    // Without a reason the colon goes too.
    QTest::newRow("refused, no reason")
        << r(PortMapResult::Refused) << m(PortMapMethod::NatPmp) << "" << 0 << ""
        << "Роутер отказал в перенаправлении порта";
    QTest::newRow("none") << r(PortMapResult::NoRouter) << m(PortMapMethod::None) << "" << 0 << ""
                          << "Роутер, перенаправляющий порты, не найден";
    QTest::newRow("carrier address")
        << r(PortMapResult::NotPublic) << m(PortMapMethod::Upnp) << "100.64.7.1" << 0 << ""
        << "Внешний адрес роутера 100.64.7.1 не публичный (перед ним трансляция адресов "
           "провайдера): соперник в интернете подключиться не сможет";
    const QString noAddress =
        "У роутера нет публичного внешнего адреса (например, перед ним трансляция адресов "
        "провайдера): соперник в интернете подключиться не сможет";
    QTest::newRow("no public address")
        << r(PortMapResult::NotPublic) << m(PortMapMethod::Upnp) << "" << 0 << "" << noAddress;
    QTest::newRow("0.0.0.0") << r(PortMapResult::NotPublic) << m(PortMapMethod::NatPmp) << "0.0.0.0"
                             << 0 << "" << noAddress;
}

void TestPortMapping::outcomeSaid() {
    QFETCH(int, result);
    QFETCH(int, method);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QString, reason);
    QFETCH(QString, text);
    PortMapOutcome o;
    o.result = static_cast<PortMapResult>(result);
    o.method = static_cast<PortMapMethod>(method);
    o.externalAddress = address;
    // The port column is an int; a row above 65535 would wrap here, 65536 becoming 0.
    o.externalPort = static_cast<std::uint16_t>(port);
    o.reason = reason;
    QCOMPARE(PortMapText(o), text);
}

void TestPortMapping::ipv6Said() {
    // An empty list gives an empty text, not a heading with nothing after it.
    QCOMPARE(GlobalIPv6Text({}, 184), QString());
    // The brackets keep the port apart from the colons of the address.
    QCOMPARE(GlobalIPv6Text({"2a01:4f8::1", "2a01:4f8::2"}, 184),
             QStringLiteral("Адреса IPv6 этого компьютера для соперника в интернете: "
                            "[2a01:4f8::1]:184, [2a01:4f8::2]:184"));
}
