#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The cues as the person hears them: the game plays through a real PulseAudio
// server with a null sink, and the sink's monitor is recorded with parec.
class TestSoundServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sessionWithoutTheServerThenWithIt();
    void everyShotOfAGameIsHeard();

private:
    QTemporaryDir dir_;
    QProcess server_;
};
