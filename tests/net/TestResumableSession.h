#pragma once

#include <QObject>

// What a game keeps for a new line, by plain calls: the identifier and its
// framing, the counts, what is resent, the proof of a new line and its bound.
class TestResumableSession : public QObject {
    Q_OBJECT
private slots:
    void countsTheGamesMessages_data();
    void countsTheGamesMessages();
    void resendsWhatThePeerMissed_data();
    void resendsWhatThePeerMissed();
    void drawsFramedIdentifier();
    void clientTakesGameId_data();
    void clientTakesGameId();
    void serverHearsItsOwnId();
    void resumeWordProves_data();
    void resumeWordProves();
    void resumeWordRoundTrip();
    void unprovenLineIsBounded();
    void resetForgetsTheGame();
};
