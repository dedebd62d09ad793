/*
 * Runs the network test classes in one program, under one application object. The list given to
 * runTests decides what runs: a new test class needs its header here and its name in that list.
 * The result of runTests is the exit status.
 */
#include "TestConnection.h"
#include "TestDiscovery.h"
#include "TestFairPlayGame.h"
#include "TestHostPort.h"
#include "TestLanLobby.h"
#include "TestLineWatch.h"
#include "TestLink.h"
#include "TestMessageReader.h"
#include "TestNetworkGame.h"
#include "TestPortMapping.h"
#include "TestProtocol.h"
#include "TestReconnector.h"
#include "TestResumableSession.h"
#include "TestResume.h"

#include "TestMain.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the connection tests need an event loop
    return runTests<TestProtocol, TestMessageReader, TestConnection, TestLink, TestNetworkGame,
                    TestLineWatch, TestResume, TestDiscovery, TestResumableSession, TestReconnector,
                    TestLanLobby, TestHostPort, TestPortMapping, TestFairPlayGame>(argc, argv);
}
