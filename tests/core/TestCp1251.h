/*
 * Declares tests holding two Windows-1251 codecs to the same results; a slot with a _data twin
 * runs once for each row of it.
 */
#pragma once

#include <QObject>

class TestCp1251 : public QObject {
    Q_OBJECT
private slots:
    void everyByteDecodes_data();
    void everyByteDecodes();
    void everyByteRoundTrips_data();
    void everyByteRoundTrips();
    void encodedBytes_data();
    void encodedBytes();
    void decodedText_data();
    void decodedText();
    void longText_data();
    void longText();
    void sameBytesAsQtForEveryCharacter();
    void gameUsesIconv();
    void severalThreadsAtOnce();
};
