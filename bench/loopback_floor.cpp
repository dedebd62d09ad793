// The system's own floor under net_game's figure: one-way latency of an
// 8-byte write over loopback TCP (no Nagle) to a process blocked in poll(),
// no Qt, no game. Back to back, and after a pause like net_game's, when
// both processes have gone to sleep in between.
//   build-rel/bench/loopback_floor [--pause-ms 100] [--count 40]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A stream may hand over the bytes in pieces, so this reads on until n have come. End of stream or
// an error gives false, with the buffer perhaps partly filled.
bool readAll(int fd, void* to, size_t n) {
    auto* p = static_cast<char*>(to);
    while (n > 0) {
        const ssize_t got = read(fd, p, n);
        if (got <= 0) return false;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

// Needs at least one sample, which main ensures by raising count to 1. With 40 writes the median
// is sorted index 20 and p90 is index 36.
void report(int pauseMs, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("pause_ms=%d writes=%zu one_way_ms_median=%.3f p90=%.3f max=%.3f\n", pauseMs,
                v.size(), v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 9 / 10)], v.back());
}

int run(int pauseMs, int count) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still 0, so the system picks a free one and getsockname writes it into address
    // for the connect below. Listening before the fork lets that connect succeed even if the child
    // has not reached accept yet.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        listen(listener, 1) != 0)
        return 1;
    int back[2];
    if (pipe(back) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
        // The peer: asleep in poll() until the bytes come, then the moment.
        const int line = accept(listener, nullptr, nullptr);
        for (int i = 0; i < count; ++i) {
            pollfd wait{line, POLLIN, 0};
            poll(&wait, 1, -1);
            double sentAt = 0;
            if (!readAll(line, &sentAt, sizeof sentAt)) _exit(1);
            const double delay = nowMs() - sentAt;
            if (write(back[1], &delay, sizeof delay) != sizeof delay) _exit(1);
        }
        // _exit leaves the stdio buffers alone; a normal exit could print the first run's report
        // again, from the copy inherited at the second fork.
        _exit(0);
    }
    const int line = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(line, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (connect(line, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return 1;
    std::vector<double> delays;
    for (int i = 0; i < count; ++i) {
        // The pause ends before the timestamp is taken, so it is not counted in the delay.
        if (pauseMs > 0) usleep(static_cast<useconds_t>(pauseMs) * 1000);
        const double at = nowMs();
        if (write(line, &at, sizeof at) != sizeof at) return 1;
        double delay = 0;
        // Waiting for the child's answer keeps one write in flight at a time, so no sample
        // includes queueing behind an earlier one.
        if (!readAll(back[0], &delay, sizeof delay)) return 1;
        delays.push_back(delay);
    }
    int status = 0;
    // Reaps the child, so the paused run starts with the first peer gone.
    waitpid(child, &status, 0);
    report(pauseMs, delays);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int pauseMs = 100;
    int count = 40;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--pause-ms") == 0) pauseMs = std::max(0, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--count") == 0) count = std::max(1, std::atoi(argv[i + 1]));
    }
    if (run(0, count) != 0) return 1;
    return pauseMs > 0 ? run(pauseMs, count) : 0;
}
