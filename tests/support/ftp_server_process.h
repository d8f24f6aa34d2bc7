// A pyftpdlib server (tests/exchange/transfer/ftp_server.py) in a child process on 127.0.0.1,
// with the user "clerk" and password "s3cret", stopped with the test. Without a certificate
// it speaks plain FTP only.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace torvaline::testing {

inline const std::string FtpServerScript =
    std::string(TORVALINE_KB_SOURCE_DIR) + "/../tests/exchange/transfer/ftp_server.py";

class FtpServerProcess {
public:
    FtpServerProcess(const std::filesystem::path& root, const std::filesystem::path& cert,
                     const std::filesystem::path& key) {
        std::vector<std::string> args = {"/usr/bin/python3", FtpServerScript, "--root",     root.string(),
                                         "--user",           "clerk",         "--password", "s3cret"};
        if (!cert.empty()) args.insert(args.end(), {"--cert", cert.string(), "--key", key.string()});
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            std::freopen("/dev/null", "w", stderr);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        port_ = std::atoi(line.c_str());
    }
    ~FtpServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    FtpServerProcess(const FtpServerProcess&) = delete;
    FtpServerProcess& operator=(const FtpServerProcess&) = delete;
    std::string url() const { return "ftp://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace torvaline::testing
