#pragma once

#include <QObject>

// The client's address box read as a host and a port: names, IPv4 and IPv6
// addresses with and without a port, and the ports that cannot be used.
class TestHostPort : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void badPortIsSaid_data();
    void badPortIsSaid();
};
