#pragma once

#include <QObject>

// Sequences a person plays that once went wrong: keys in the middle of a drag or
// a shot, two games in one window, menus closed with Escape, the toolkit's texts.
class TestFlowFaults : public QObject {
    Q_OBJECT
private slots:
    void enterDuringDragChangesNothing();
    void readyByKeyDuringDragRefused();
    void lostReleaseEndsTheDrag_data();
    void lostReleaseEndsTheDrag();
    void noDragInBattle();
    void secondGameLossShowsWholeShips();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void readyChecksTheFleet();
    void shotRefusesInputKeepsLooks();
    void commandDuringShotRunsAfterIt();
    void disabledButtonGivesNoHint();
    void pressesOnPanelsAreNotOnTheBareWindow();
    void enterAfterMenuClosedWithEscape();
    void toolkitSpeaksRussian();
    void messageBoxFitsItsCaption();
};

// The queue of commands waiting for an effect to end.
class TestCommandQueue : public QObject {
    Q_OBJECT
private slots:
    void runsAtOnceWhenIdle();
    void waitsAndKeepsArrivalOrder();
    void effectStartedByAWaitingCommandHoldsTheRest();
};
