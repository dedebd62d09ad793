#pragma once

#include <QObject>

// The game in English and in Russian: which language a locale or the command
// line chooses, every screen, menu and message box of an English window read
// for Russian left in it, texts of each kind in both languages, and whole
// games in English, against the computer and against a Russian window.
class TestEnglish : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void languageFromEnvironment_data();
    void languageFromEnvironment();
    void languageFromArguments_data();
    void languageFromArguments();
    void everyTextHasItsEnglish_data();
    void everyTextHasItsEnglish();
    void pluralForms_data();
    void pluralForms();
    void computerGameShowsNoRussian();
    void networkGameShowsNoRussian();
    void messageBoxesShowNoRussian_data();
    void messageBoxesShowNoRussian();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void defaultsFollowTheLanguage_data();
    void defaultsFollowTheLanguage();
    void namesFromTheFileStayAsWritten();
    void wholeGameInEnglish_data();
    void wholeGameInEnglish();
    void englishAgainstRussian_data();
    void englishAgainstRussian();
};
