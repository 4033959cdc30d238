#pragma once
// An X server of the test's own for the tests that open real windows.
#include <sys/types.h>

#include <string>
#include <vector>

constexpr const char *XvfbPath = "/usr/bin/Xvfb";

struct XvfbServer {
    pid_t Pid = -1;
    std::string Display; // the display number; empty when the server did not start
};

// Starts Xvfb on a display it picks (one 1280 x 1024 screen of 24 bits, no
// TCP, no reset) with the extra arguments. A server that does not come up is
// stopped again: Pid -1, Display empty.
XvfbServer StartXvfb(const std::vector<std::string> &extra = {});
