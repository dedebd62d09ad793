// A TCP proxy for the tests that cuts the line on demand.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace tarnok::test {

// Passes a TCP line through to `target`, and can cut it (both ways at once),
// freeze it (bytes dropped, nothing closed), refuse new connections or answer
// them itself as a stranger would, or hold every byte for a while each way (a
// slow line).
class CuttingProxy : public QObject {
public:
    bool start(quint16 target) {
        target_ = target;
        connect(&listener_, &QTcpServer::newConnection, this, &CuttingProxy::accept);
        return listener_.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return listener_.serverPort(); }
    void setRefusing(bool refusing) { refusing_ = refusing; }
    // A new connection hears `bytes` from the proxy itself, and then the close.
    void setStranger(const QByteArray& bytes) { stranger_ = bytes; }
    int accepted() const { return accepted_; }
    // What the client sends passes through `filter` (a partner that changes its
    // program's messages); every byte that passes either way is kept.
    void setClientFilter(std::function<QByteArray(const QByteArray&)> filter) {
        filter_ = std::move(filter);
    }
    const QByteArray& captured(bool fromClient) const { return captured_[fromClient ? 1 : 0]; }
    // Every byte reaches the other side `ms` after it came, in order.
    void setDelay(int ms) { delayMs_ = ms; }

    void cut() {
        for (auto& [a, b] : lines_) {
            if (a) a->abort();
            if (b) b->abort();
        }
        lines_.clear();
    }
    void freeze() {
        for (auto& [a, b] : lines_) {
            if (a) disconnect(a, &QTcpSocket::readyRead, nullptr, nullptr);
            if (b) disconnect(b, &QTcpSocket::readyRead, nullptr, nullptr);
        }
        frozen_.insert(frozen_.end(), lines_.begin(), lines_.end());
        lines_.clear();
    }

private:
    void accept() {
        while (QTcpSocket* in = listener_.nextPendingConnection()) {
            in->setParent(this);
            if (refusing_) {
                in->abort();
                in->deleteLater();
                continue;
            }
            if (!stranger_.isEmpty()) {
                in->write(stranger_);
                in->disconnectFromHost();
                continue;
            }
            ++accepted_;
            auto* out = new QTcpSocket(this);
            out->connectToHost(QHostAddress::LocalHost, target_);
            pass(in, out, true);
            pass(out, in, false);
            lines_.emplace_back(in, out);
        }
    }
    void pass(QTcpSocket* from, QTcpSocket* to, bool fromClient) {
        QPointer<QTcpSocket> peer(to);
        connect(from, &QTcpSocket::readyRead, this, [this, from, peer, fromClient] {
            QByteArray bytes = from->readAll();
            if (fromClient && filter_) bytes = filter_(bytes);
            captured_[fromClient ? 1 : 0] += bytes;
            if (delayMs_ <= 0) {
                if (peer) peer->write(bytes);
                return;
            }
            if (!clock_.isValid()) clock_.start();
            held_.push_back({clock_.elapsed() + delayMs_, peer, bytes});
            if (held_.size() == 1) releaseLater();
        });
        connect(from, &QTcpSocket::disconnected, this, [peer] {
            if (peer) peer->disconnectFromHost();
        });
    }

    // The bytes held longest go first; the timer waits for the next one's time.
    void releaseLater() {
        if (held_.empty()) return;
        const qint64 wait = std::max<qint64>(0, held_.front().due - clock_.elapsed());
        QTimer::singleShot(static_cast<int>(wait), Qt::PreciseTimer, this, [this] {
            while (!held_.empty() && held_.front().due <= clock_.elapsed()) {
                if (held_.front().to) held_.front().to->write(held_.front().bytes);
                held_.pop_front();
            }
            releaseLater();
        });
    }
    struct Held {
        qint64 due;
        QPointer<QTcpSocket> to;
        QByteArray bytes;
    };

    QTcpServer listener_;
    int delayMs_ = 0;
    QElapsedTimer clock_;
    std::deque<Held> held_;
    quint16 target_ = 0;
    bool refusing_ = false;
    QByteArray stranger_;
    int accepted_ = 0;
    std::function<QByteArray(const QByteArray&)> filter_;
    QByteArray captured_[2];
    std::vector<std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>> lines_, frozen_;
};

} // namespace tarnok::test
