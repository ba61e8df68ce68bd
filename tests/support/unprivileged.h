#pragma once
// Runs a body in a child process without the rights of root (which would
// write through any permission) and hands back what it reported. Given a
// folder, the folder and its files first become the child's own, as a
// player's are.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tw::test {

inline std::string RunUnprivileged(const std::function<std::string()>& body,
                                   const std::optional<std::filesystem::path>& ownFolder = std::nullopt) {
    constexpr uid_t kNobody = 65534;
    int fds[2];
    if (pipe(fds) != 0) return "(no pipe)";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (geteuid() == 0) {
            bool owned = true;
            if (ownFolder) {
                owned = chown(ownFolder->c_str(), kNobody, kNobody) == 0;
                for (const auto& entry : std::filesystem::directory_iterator(*ownFolder)) {
                    owned = owned && chown(entry.path().c_str(), kNobody, kNobody) == 0;
                }
            }
            if (!owned || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        }
        const std::string out = body();
        if (write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(4);
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (child status " + std::to_string(status) + ")";
    return out;
}

}  // namespace tw::test
