#pragma once

#include <QObject>

class TestCp1251 : public QObject {
    Q_OBJECT
private slots:
    void everyByteDecodes();
    void everyByteRoundTrips();
    void encodedBytes_data();
    void encodedBytes();
    void decodedText_data();
    void decodedText();
    void longText();
};
