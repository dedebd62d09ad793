/*
 * Qt Test calls each _data slot first, then its partner per row.
 */
#pragma once

#include <QObject>

class TestSettingValue : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void wholeNumber_data();
    void wholeNumber();
    void truthValue_data();
    void truthValue();
};
