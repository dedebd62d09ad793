#pragma once

#include <QObject>

// The parts of the router's forwarding that need no router: which addresses a
// partner outside can reach, when a lease is renewed, the lease asked again
// after a router's answer, and the sentences the panel shows.
class TestPortMapping : public QObject {
    Q_OBJECT
private slots:
    void publicIPv4_data();
    void publicIPv4();
    void globalIPv6_data();
    void globalIPv6();
    void renewalAtHalfLease_data();
    void renewalAtHalfLease();
    void permanentLeaseAfter725_data();
    void permanentLeaseAfter725();
    void outcomeSaid_data();
    void outcomeSaid();
    void ipv6Said();
};
