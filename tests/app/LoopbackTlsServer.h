/*
 * Everything happens in the constructor: it writes the keys and certificates into a fresh folder,
 * spawns the server with its standard output tied to a pipe, and waits for the port it prints.
 * That port completes base(), so a step that returns early leaves base() empty, and a test checks
 * it before connecting. The folder and the child process belong to the object, and the destructor
 * ends both.
 */
#pragma once

// A loopback HTTPS server for the update check's tests and benchmarks: a test authority and a server certificate
// for 127.0.0.1 made with openssl, a second authority that trusts nothing of it, and tls_reply_server.py serving
// on a free port until the object goes.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

class LoopbackTlsServer {
public:
    LoopbackTlsServer() {
        char pattern[] = "/tmp/kinemora-tls-XXXXXX";
        folder_ = mkdtemp(pattern);
        const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
        const std::string script =
            "cd '" + folder_ + "' && printf 'subjectAltName=IP:127.0.0.1\\n' > san.txt && openssl req -x509 " + key +
            "-keyout ca.key -out ca.pem -days 1 -subj /CN=TestAuthority && openssl req -x509 " + key +
            "-keyout other.key -out other.pem -days 1 -subj /CN=OtherAuthority && openssl req " + key +
            "-keyout server.key -out server.csr -subj /CN=127.0.0.1 && openssl x509 -req -in server.csr -CA ca.pem "
            "-CAkey ca.key -CAcreateserial -out server.pem -days 1 -extfile san.txt";
        // The parentheses run the chain in a subshell, so the redirection silences every command
        // and not just the last one.
        if (std::system(("(" + script + ") >/dev/null 2>&1").c_str()) != 0) return;
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string serverScript = KINEMORA_SOURCE_DIR "/tests/app/tls_reply_server.py";
        std::string certificate = folder_ + "/server.pem", serverKey = folder_ + "/server.key";
        std::string python = "python3";
        // The entries point into the strings above, which must outlive the spawn call, and the
        // null pointer ends the list.
        std::vector<char*> argv{python.data(), serverScript.data(), certificate.data(), serverKey.data(), nullptr};
        const bool started = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its write end before reading; otherwise fgets would never see the
        // end of the pipe if the child exited without printing.
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[32] = {};
        if (started && std::fgets(line, sizeof line, stream) != nullptr) {
            base_ = "https://127.0.0.1:" + std::string(line, std::strcspn(line, "\n"));
        }
        std::fclose(stream);
    }
    ~LoopbackTlsServer() {
        // A pid of 0 means that no child was started, and kill with 0 would signal the test's own
        // process group.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waiting reaps the child and makes sure it has ended before its folder is removed.
            waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(folder_);
    }
    // A copy would stop the same child and remove the same folder a second time.
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    // Empty when the server could not be started.
    const std::string& base() const { return base_; }
    std::string trustedAuthority() const { return folder_ + "/ca.pem"; }
    std::string otherAuthority() const { return folder_ + "/other.pem"; }

private:
    std::string folder_;
    std::string base_;
    pid_t pid_ = 0;
};
