#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace glimdrop::testing {

// glimdrop-leaderboard as its own process on a free loopback port. The access log (its standard
// output) goes to a file; the start-up line on standard error gives the port.
class ServerProcess {
public:
    ServerProcess(std::vector<std::string> args, std::filesystem::path log) : log_(std::move(log)) {
        int err[2];
        if (::pipe2(err, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int out = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            std::vector<char*> argv;
            static std::string program = GLIMDROP_LEADERBOARD;
            argv.push_back(program.data());
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(err[1]);
        err_ = err[0];
        read_start_up();
    }

    ~ServerProcess() {
        if (running()) kill(SIGKILL);
        if (err_ >= 0) ::close(err_);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The port it listens on, 0 when it did not start; `stderr_text()` says why.
    uint16_t port() const { return port_; }
    const std::string& stderr_text() const { return stderr_; }
    bool running() const { return pid_ > 0 && !exited_; }
    pid_t pid() const { return pid_; }

    // Sends the signal and waits (with a deadline) for the process to end. The exit code, or
    // 128 + the signal, or -1 when it did not end in time.
    int kill(int signal, std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
        if (!running()) return status_;
        ::kill(pid_, signal);
        return wait(deadline);
    }

    // Waits for the process to end by itself (it refused to start, say).
    int wait(std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
        if (!running()) return status_;
        const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        if (pidfd >= 0) {
            pollfd p{pidfd, POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(deadline.count()));
            ::close(pidfd);
        }
        int status = 0;
        if (::waitpid(pid_, &status, pidfd >= 0 ? WNOHANG : 0) != pid_) return -1;
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        drain_stderr();
        return status_;
    }

    std::string access_log() const {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Reads standard error until it holds `text` (or the end, or the deadline). True when it does.
    bool read_stderr_until(const std::string& text, std::chrono::milliseconds deadline = std::chrono::seconds(60)) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (stderr_.find(text) == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || err_ < 0) return false;
            pollfd p{err_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            char chunk[512];
            const ssize_t n = ::read(err_, chunk, sizeof chunk);
            if (n <= 0) return false;
            stderr_.append(chunk, static_cast<size_t>(n));
        }
        return true;
    }

private:
    // Reads standard error until the start-up line (or the end), with a deadline.
    void read_start_up() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (stderr_.find('\n') == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            pollfd p{err_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return;
            char chunk[512];
            const ssize_t n = ::read(err_, chunk, sizeof chunk);
            if (n <= 0) return;
            stderr_.append(chunk, static_cast<size_t>(n));
        }
        const std::string marker = "listening on ";
        const size_t at = stderr_.find(marker);
        if (at == std::string::npos) return;
        const size_t colon = stderr_.find(':', stderr_.find("://", at) + 3);
        port_ = static_cast<uint16_t>(std::stoi(stderr_.substr(colon + 1)));
    }

    void drain_stderr() {
        char chunk[512];
        ssize_t n;
        while ((n = ::read(err_, chunk, sizeof chunk)) > 0) stderr_.append(chunk, static_cast<size_t>(n));
    }

    std::filesystem::path log_;
    pid_t pid_ = -1;
    int err_ = -1;
    uint16_t port_ = 0;
    std::string stderr_;
    bool exited_ = false;
    int status_ = -1;
};

}  // namespace glimdrop::testing
