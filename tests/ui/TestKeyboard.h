#pragma once

#include <QObject>

// The game played with the keyboard alone: the focus and its Tab order, the aim
// on both seas, placement by keys and whole games against the computer.
class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void wholeGameByKeys_data();
    void wholeGameByKeys();
    void tabOrder();
    void aimMoves_data();
    void aimMoves();
    void aimShownOnlyAfterAKey();
    void pointerMovesTheAim();
    void placementKeys();
    void keysRefusedAsClicksAre();
    void enterAndSpaceElsewhereKeepTheirMeaning();
    void networkGameByKeys();
};

// What an assistive technology reads of the window through Qt's accessibility.
class TestSeaAccessibility : public QObject {
    Q_OBJECT
private slots:
    void seasAreTables();
    void cellNamesFollowTheGame();
    void treeWalkDuringAGame();
    void eventsForAListener();
    void announcementsInOrder();
    void announcerInTheTree();
    void controlsHaveNames();
};
