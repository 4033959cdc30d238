#pragma once
// Files of this process and its children may grow to a given size at most
// while the limit lives: writes beyond fail as on a full disk (root is not
// exempt from this limit), and SIGXFSZ is ignored so that they fail rather
// than kill.
#include <sys/resource.h>

#include <csignal>

class FileGrowthLimit {
  public:
    explicit FileGrowthLimit(rlim_t bytes);
    ~FileGrowthLimit();
    FileGrowthLimit(const FileGrowthLimit &) = delete;
    FileGrowthLimit &operator=(const FileGrowthLimit &) = delete;

  private:
    rlimit saved_{};
    struct sigaction previous_ {};
};
