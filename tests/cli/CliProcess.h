#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace tarnwick::test {

struct CliResult {
    int exitCode = -1;  // 128 + N when the program was killed by signal N
    std::string out;
    std::string err;
};

// The user that permission cases run as: permissions do not bind the superuser.
constexpr uid_t kUnprivileged = 65534;

// The real tarnwick-cli as a child process, its standard input a pipe the test writes to, its
// standard output and error collected in files of `folder`, which is also its working folder.
// With `unprivileged`, it runs as kUnprivileged when the tests run as the superuser.
class CliProcess {
public:
    CliProcess(const fs::path& folder, const std::vector<std::string>& arguments,
               bool unprivileged = false)
        : m_outPath(folder / ".stdout"), m_errPath(folder / ".stderr") {
        std::vector<std::string> command{std::string(std::getenv("TARNWICK_BUILD_DIR")) +
                                         "/tarnwick-cli"};
        if (unprivileged && ::geteuid() == 0) {
            const std::string id = std::to_string(kUnprivileged);
            command.insert(command.begin(), {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id,
                                             "--clear-groups"});
        }
        command.insert(command.end(), arguments.begin(), arguments.end());
        int input[2];
        if (::pipe(input) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        // A child that exits before reading its input must not kill the test with SIGPIPE; the
        // child itself gets the default back, as a shell would give it.
        ::signal(SIGPIPE, SIG_IGN);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::signal(SIGPIPE, SIG_DFL);
            const int out = ::open(m_outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(m_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(input[0], STDIN_FILENO);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            ::close(input[1]);
            if (::chdir(folder.c_str()) != 0) {
                ::_exit(126);
            }
            std::vector<char*> argv;
            for (const auto& argument : command) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(input[0]);
        m_input = input[1];
    }
    ~CliProcess() {
        closeInput();
        if (m_pid > 0) {
            wait();
        }
    }

    pid_t pid() const { return m_pid; }
    void writeInput(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t count = ::write(m_input, bytes.data(), bytes.size());
            if (count <= 0) {
                return;
            }
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }
    void closeInput() {
        if (m_input >= 0) {
            ::close(m_input);
            m_input = -1;
        }
    }
    CliResult wait() {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        CliResult result{WIFEXITED(status)     ? WEXITSTATUS(status)
                         : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                               : -1,
                         readFile(m_outPath), readFile(m_errPath)};
        fs::remove(m_outPath);
        fs::remove(m_errPath);
        return result;
    }

private:
    fs::path m_outPath;
    fs::path m_errPath;
    pid_t m_pid = -1;
    int m_input = -1;
};

// Runs tarnwick-cli to the end with `input` on its standard input.
inline CliResult runCli(const fs::path& folder, const std::vector<std::string>& arguments,
                        std::string_view input = {}, bool unprivileged = false) {
    CliProcess process(folder, arguments, unprivileged);
    process.writeInput(input);
    process.closeInput();
    return process.wait();
}

}  // namespace tarnwick::test
