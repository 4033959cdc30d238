/*
 * Launches Xvfb as a child process and learns its display number through the -displayfd pipe. The
 * child sends its output to /dev/null and execs the server. The parent collects the characters
 * written before the first newline. If the server writes nothing before the pipe ends, the parent
 * kills and reaps it.
 */
#include "support/xvfb.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <utility>

#include "support/arg_list.h"

XvfbServer StartXvfb(const std::vector<std::string> &extra) {
    XvfbServer server;
    int fds[2];
    if (pipe(fds) != 0) return server;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> argv = {XvfbPath,       "-displayfd", fd,    "-screen", "0",
                                     "1280x1024x24", "-nolisten",  "tcp", "-noreset"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    ArgList args(std::move(argv));
    server.Pid = fork();
    if (server.Pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(XvfbPath, args.Argv());
        // Reached only when execv fails.
        _exit(127);
    }
    // Dropping the parent's write end lets read see end of file once the server exits or closes
    // the pipe, instead of blocking.
    close(fds[1]);
    char c;
    while (server.Pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        server.Display += c;
    close(fds[0]);
    if (server.Display.empty() && server.Pid > 0) {
        kill(server.Pid, SIGKILL);
        waitpid(server.Pid, nullptr, 0);
        server.Pid = -1;
    }
    return server;
}
