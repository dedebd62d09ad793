#pragma once

#include <QObject>

// Two network games played to their end through a proxy that cuts the line:
// the game resumes where it stood, gives up after its limit, refuses a wrong
// partner, and notices a line gone silent.
class TestResume : public QObject {
    Q_OBJECT
private slots:
    void resumesAfterCut_data();
    void resumesAfterCut();
    void givesUpAfterLimit();
    void serverPortTakenForAWhile();
    void wrongPartnerRefused_data();
    void wrongPartnerRefused();
    void strangerClosingAtOnceIgnored_data();
    void strangerClosingAtOnceIgnored();
    void busyWindowKeepsWhatFollowsTheResume();
    void silentLineResumes_data();
    void silentLineResumes();
    void farewellEndsWithoutWaiting();
    void olderTarnokEndsAsBefore();
};
