// Fair play between two Tarnoks on real sockets: what the line shows, lies
// caught, whole games through cuts.
#pragma once

#include <QObject>

class TestFairPlayGame : public QObject {
    Q_OBJECT
private slots:
    void lineShowsNoShipBeforeReveal();
    void lieCaught_data();
    void lieCaught();
    void playsThroughCuts_data();
    void playsThroughCuts();
    void answerComesWithinTheFlight();
    void partnerLeavesBeforeReveal_data();
    void partnerLeavesBeforeReveal();
    void readyBeforeTheWordPlaysPlain();
};
