// The server's side of the forwarding test: listens on a TCP port, asks the
// router to forward it through PortMapper and answers each line a client
// sends with "tarnok:" and the line. What happens is printed a line each:
//   outcome RESULT METHOD ADDRESS PORT LEASE MS   (MS: since start())
//   text TEXT  renewed PORT LEASE  removed CONFIRMED  ipv6 ADDRESSES  served LINE
// Commands on standard input: "stop", "start", "quit" (the exit path).
//   portmap_server --port P [--lease SECONDS]
#include "net/PortMapOutcome.h"
#include "net/PortMapper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <unistd.h>

using namespace tarnok;

namespace {

// The flush pushes the line out at once. Standard output to a pipe is block buffered, so a script
// reading it would otherwise wait for lines already printed.
void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString resultName(PortMapResult r) {
    switch (r) {
    case PortMapResult::Forwarded:
        return QStringLiteral("forwarded");
    case PortMapResult::Refused:
        return QStringLiteral("refused");
    case PortMapResult::NotPublic:
        return QStringLiteral("notpublic");
    case PortMapResult::NoRouter:
        break;
    }
    // NoRouter leaves the switch by its break and ends here, so the printed word is "none" and a
    // result is never an empty field in the outcome line.
    return QStringLiteral("none");
}

// A dash fills the field when no method answered, which keeps the number of space-separated fields
// in an outcome line the same.
QString methodName(PortMapMethod m) {
    return m == PortMapMethod::None ? QStringLiteral("-") : PortMapMethodName(m).toLower();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Looks up the argument after `name`. The fallback is used when the name is absent or stands
    // last with nothing after it; a value that is not a number gives 0 through toInt, not the
    // fallback.
    const auto value = [&](const QString& name, int fallback) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
    };
    const auto port = static_cast<std::uint16_t>(value(QStringLiteral("--port"), 47184));

    QTcpServer server;
    if (!server.listen(QHostAddress::AnyIPv4, port)) {
        say(QStringLiteral("cannot listen: ") + server.errorString());
        return 1;
    }
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        // One newConnection signal may stand for several waiting clients, so the queue is emptied
        // until it returns null.
        while (QTcpSocket* s = server.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                // One readyRead may bring several lines or part of one. Whole lines are answered
                // in turn, and an unfinished one stays in the socket's buffer until its line break
                // arrives.
                while (s->canReadLine()) {
                    const QByteArray line = s->readLine().trimmed();
                    say(QStringLiteral("served ") + QString::fromUtf8(line));
                    s->write("tarnok:" + line + "\n");
                }
            });
        }
    });
    say(QStringLiteral("listening %1").arg(port));

    PortMapper mapper;
    mapper.setLeaseSeconds(static_cast<std::uint32_t>(value(QStringLiteral("--lease"), 3600)));
    QElapsedTimer since;
    QObject::connect(&mapper, &PortMapper::finished, [&](const PortMapOutcome& o) {
        say(QStringLiteral("outcome %1 %2 %3 %4 %5 %6")
                .arg(resultName(o.result), methodName(o.method),
                     o.externalAddress.isEmpty() ? QStringLiteral("-") : o.externalAddress)
                .arg(o.externalPort)
                .arg(o.leaseSeconds)
                .arg(since.elapsed()));
        // The text goes on a line of its own because it is free prose and would upset the fields
        // of the outcome line.
        say(QStringLiteral("text ") + PortMapText(o));
    });
    QObject::connect(&mapper, &PortMapper::renewed, [](const PortMapOutcome& o) {
        say(QStringLiteral("renewed %1 %2").arg(o.externalPort).arg(o.leaseSeconds));
    });
    QObject::connect(&mapper, &PortMapper::removed,
                     [](bool confirmed) { say(QStringLiteral("removed %1").arg(confirmed)); });
    QObject::connect(&mapper, &PortMapper::globalIPv6, [port](const QStringList& a) {
        say(QStringLiteral("ipv6 %1").arg(a.join(u' ')));
        if (!a.isEmpty()) say(QStringLiteral("text ") + GlobalIPv6Text(a, port));
    });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[256];
        // The terminal or pipe hands over whatever is there, so one read may hold several
        // commands: "stop\nquit\n" splits into "stop", "quit" and an empty piece, which matches no
        // command.
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf - 1);
        if (n <= 0) {
            // At the end of input the descriptor stays readable, so a notifier left on would fire
            // without pause. The server itself runs on without its input.
            input.setEnabled(false);
            return;
        }
        for (const QByteArray& command : QByteArray(buf, n).split('\n')) {
            if (command == "stop")
                mapper.stop();
            else if (command == "start") {
                // The clock restarts before the mapper does, so the milliseconds of the next
                // outcome count from this start and not from the first.
                since.start();
                mapper.start(port);
            } else if (command == "quit")
                app.quit();
        }
    });

    since.start();
    mapper.start(port);
    const int status = app.exec();
    // Printed once the event loop has ended but before `mapper` is destroyed, which happens as
    // main returns.
    say(QStringLiteral("exiting"));
    return status;
}
