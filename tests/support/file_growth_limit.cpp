/*
 * Lowers the soft file-size limit and ignores SIGXFSZ while the object lives; the destructor
 * restores both saved settings in reverse order.
 */
#include "support/file_growth_limit.h"

FileGrowthLimit::FileGrowthLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous_);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileGrowthLimit::~FileGrowthLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    sigaction(SIGXFSZ, &previous_, nullptr);
}
