/*
 * Qt Test runs the private slots; insertion_data supplies insertion's rows.
 */
#pragma once

#include <QObject>

class TestAdmirals : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void insertion_data();
    void insertion();
};
