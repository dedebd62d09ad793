/*
 * Qt Test finds these tests as private slots: a _data slot fills a table, and the slot it is named
 * after runs once per row, with init() before and cleanup() after each run.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>

#include <memory>

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaultsWriteExactLayout();
    void everyValueRoundTrips();
    void readValues_data();
    void readValues();
    void versionMismatch_data();
    void versionMismatch();
    void missingAdmiralsLines();
    void badValueKeepsAdmirals();
    void textsOutsideCodePage_data();
    void textsOutsideCodePage();
    void lineEndings_data();
    void lineEndings();

    void loadCreatesMissingFile();
    void failedWriteKeepsOldFile();
    void crashDuringWriteKeepsOldFile();
    void folderThatCannotBeWritten();
    void fileThatCannotBeRead();
    void mismatchThatCannotBeRewritten();
    void oversizedFileIsReadFromItsFirstLines_data();
    void oversizedFileIsReadFromItsFirstLines();

    void fileName_data();
    void fileName();
    void fallbackLocation();

private:
    /* Destroying a QTemporaryDir deletes its folder, so resetting this pointer discards the files
       inside. */
    std::unique_ptr<QTemporaryDir> dir_;
};
