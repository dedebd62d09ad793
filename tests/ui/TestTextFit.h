#pragma once

#include <QObject>

// Every text the window shows fits its control, in Russian and in English: a
// real window brought to each of its screens, each text measured as its control
// draws it, against its room, the panels around it and its neighbours.
class TestTextFit : public QObject {
    Q_OBJECT
private slots:
    void screensFit_data();
    void screensFit();
    void placedTextsFit_data();
    void placedTextsFit();
    void longTextIsCaught_data();
    void longTextIsCaught();
};
