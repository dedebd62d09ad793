/*
 * Lists the test functions that Qt Test runs one by one against the window and its settings file.
 * A slot whose name ends in _data fills the table of rows for the slot of the same name without
 * that ending, so the two must be renamed together.
 */
#pragma once

#include <QObject>

// The window with a real settings file: start-up, shut-down, the activation.
class TestAppSettings : public QObject {
    Q_OBJECT
private slots:
    void startUpWithoutAFileCreatesIt();
    void storedValuesTakeEffect();
    void everyStoredValueRoundTrips();
    void colourHandlersKeepToTheirSide();
    void unreadableFileIsNeverWrittenOver();
    void oversizedFileIsReadAndWrittenBack();
    void portOutsideTheRange_data();
    void portOutsideTheRange();
    void portNotANumber_data();
    void portNotANumber();
    void networkPanelValuesSurviveASession();
    void admiralsSurviveASessionWithoutTheTable();
    void deferredWorkWaitsForTheFirstPaint();
    void shutDownStoresTheCheckMarks();
    void closeQuestionBeforeAndAfterReady_data();
    void closeQuestionBeforeAndAfterReady();
    void lossOfActivationDuringADrag();
    void noSoundServerKeepsTheStoredChoice_data();
    void noSoundServerKeepsTheStoredChoice();
};
