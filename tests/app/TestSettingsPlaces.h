#pragma once

#include <QObject>

// Where the game finds and keeps its settings file, as a user without root's
// rights meets it: a folder of the executable that cannot be written, a file
// that cannot be read.
class TestSettingsPlaces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writableFolderKeepsTheFileBesideTheGame();
    void readOnlyFolderCarriesTheFileOver();
    void unreadableFileIsLeftAlone_data();
    void unreadableFileIsLeftAlone();
};
