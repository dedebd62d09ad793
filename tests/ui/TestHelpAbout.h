/*
 * Qt Test finds these private slots through the meta-object and runs them in the order declared.
 */
#pragma once

#include <QObject>

// The menu "Справка": the help file through F1 and the About box.
class TestHelpAbout : public QObject {
    Q_OBJECT
private slots:
    // A slot ending in _data only fills a table; its namesake then runs once per row, so rename
    // the two together.
    void helpPathResolves_data();
    void helpPathResolves();
    void helpOutcomes_data();
    void helpOutcomes();
    void helpFromTheExecutablesFolder();
    void helpOpensOncePerClick();
    void helpMenuClosesTheNameEditor();
    void helpInTheWindowsLanguage_data();
    void helpInTheWindowsLanguage();
    void englishHelpFollowsTheFiles();
    void helpSettingForNames_data();
    void helpSettingForNames();

    void memoryLine_data();
    void memoryLine();
    // Has no _data partner, so it runs once; the rows of memoryLine_data do not reach it.
    void memoryOfThisMachine();
    void versionLine_data();
    void versionLine();

    void aboutLayout_data();
    void aboutLayout();
    void aboutTexts();
    void aboutInWindowLanguage_data();
    void aboutInWindowLanguage();
    void aboutClosesWith_data();
    void aboutClosesWith();
    void aboutBlocksTheWindowCentredOverIt();
    void mailLink_data();
    void mailLink();
};
