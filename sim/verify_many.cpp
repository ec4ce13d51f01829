// Many recordings at once, each verified in a process of its own: a file that made the
// verifier fail in any way (a crash, memory run out) costs only its own verdict, and no
// file's game can touch another's, whatever the engine keeps for the whole process.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/verify.h"

namespace quorvell::sim {
namespace {

// What a worker said: its verdict line, then a zero byte, then its messages.
struct Outcome {
    int status = 2;
    std::string out, err;
};

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    size_t file = 0;
    std::string said;
};

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Runs in the worker process: never returns.
[[noreturn]] void VerifyInWorker(const std::string& path, int fd) {
    std::ostringstream out, err;
    const int status = VerifyFile(path, out, err);
    const bool said = WriteAll(fd, out.str() + '\0' + err.str());
    ::close(fd);
    ::_exit(said ? status : 3);
}

std::optional<Worker> Start(const std::vector<std::string>& paths, size_t file) {
    int pipe[2];
    if (::pipe(pipe) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(pipe[0]);
        VerifyInWorker(paths[file], pipe[1]);
    }
    ::close(pipe[1]);
    return Worker{pid, pipe[0], file, {}};
}

// The verdict of a worker that stopped without giving one.
Outcome Failed(const std::string& path, const std::string& why) {
    return {2, RefusedVerdict(path, 2, why) + '\n', RefusedMessage(path, why) + '\n'};
}

Outcome Collect(Worker& worker, const std::vector<std::string>& paths) {
    ::close(worker.fd);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string& path = paths[worker.file];
    if (WIFSIGNALED(status))
        return Failed(path, "the verifier stopped on signal " + std::to_string(WTERMSIG(status)));
    const size_t split = worker.said.find('\0');
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 2 || split == std::string::npos)
        return Failed(path, "the verifier stopped without a verdict");
    return {WEXITSTATUS(status), worker.said.substr(0, split), worker.said.substr(split + 1)};
}

}  // namespace

int VerifyFiles(const std::vector<std::string>& paths, int jobs, std::ostream& out,
                std::ostream& err) {
    if (paths.size() == 1 && jobs <= 1) return VerifyFile(paths[0], out, err);
    std::vector<std::optional<Outcome>> outcomes(paths.size());
    std::vector<Worker> running;
    size_t next = 0, printed = 0;
    int worst = 0;
    const size_t most = size_t(std::max(1, jobs));
    while (printed < paths.size()) {
        while (running.size() < most && next < paths.size()) {
            std::optional<Worker> worker = Start(paths, next);
            if (!worker) {
                outcomes[next] = Failed(paths[next], std::string("cannot start a verifier: ") +
                                                         std::strerror(errno));
            } else {
                running.push_back(std::move(*worker));
            }
            ++next;
        }
        if (!running.empty()) {
            std::vector<pollfd> watched;
            for (const Worker& w : running) watched.push_back({w.fd, POLLIN, 0});
            if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) break;
            for (size_t i = running.size(); i-- > 0;) {
                if (watched[i].revents == 0) continue;
                char buffer[4096];
                const ssize_t n = ::read(running[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    running[i].said.append(buffer, size_t(n));
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                outcomes[running[i].file] = Collect(running[i], paths);
                running.erase(running.begin() + std::ptrdiff_t(i));
            }
        }
        // In the order of the files, as soon as each one's turn comes.
        for (; printed < paths.size() && outcomes[printed]; ++printed) {
            const Outcome& o = *outcomes[printed];
            out << o.out;
            err << o.err;
            worst = std::max(worst, o.status);
        }
        out.flush();
    }
    return worst;
}

}  // namespace quorvell::sim
