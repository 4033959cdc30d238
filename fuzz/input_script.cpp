// Parses arbitrary input scripts. Only the parser runs: delivering the
// actions would write screen shots to names taken from the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view text(reinterpret_cast<const char *>(data), size);
    std::vector<ScriptAction> actions;
    std::string error;
    bool ok = ParseScript(text, "fuzz", actions, error);
    // A refusal names a line and leaves nothing; an accepted script gives
    // only whole key transitions.
    if (!ok && (error.rfind("fuzz:", 0) != 0 || !actions.empty())) std::abort();
    for (const ScriptAction &a : actions)
        if (a.Kind == ActionKind::Key && (a.Bytes.empty() || a.Bytes.size() > 6)) std::abort();
    return 0;
}
