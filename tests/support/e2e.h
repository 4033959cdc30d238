#pragma once
// Helpers for end-to-end tests: temporary directories, running the real
// programs with captured output, reading the files they write.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A fresh directory under the system's temporary directory.
std::string MakeTempDir();
// Removes a directory and everything in it (no error when it is gone).
void RemoveTempDir(const std::string &dir);

// A temporary directory for one test: removed when the test passed, kept
// (and its path printed) when it failed, so the files can be looked at.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &Path() const { return Path_; }
    // Path of a file inside the directory.
    std::string File(const std::string &name) const { return Path_ + "/" + name; }

  private:
    std::string Path_;
};

struct RunResult {
    int ExitCode; // the exit status; 128 + N when killed by signal N; -1 on a time-out or exec
                  // failure
    std::string Out;
    std::string Err;
};

using EnvList = std::vector<std::pair<std::string, std::string>>;

// Runs a program (no shell) in cwd with stdin from /dev/null, the current
// environment plus env (an entry with an empty value is still set), and
// captures what it prints. A run longer than timeoutSeconds is killed and
// reported with ExitCode -1 and a note in Err.
RunResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                     const std::string &cwd, const EnvList &env = {}, int timeoutSeconds = 300);

// The name RunDravoli gives the script inside the run directory.
constexpr const char *ScriptFileName = "input-script.txt";

// Writes script into dir and runs the dravoli program there with
// DRAVOLI_SCRIPT set to it and DRAVOLI_CLOCK=10:00:00 (env may override both).
RunResult RunDravoli(const std::string &dir, const std::string &script,
                     const std::vector<std::string> &args = {}, const EnvList &env = {});

// Runs a tool of this build (tools/<tool>).
RunResult RunTool(const std::string &tool, const std::vector<std::string> &args,
                  const std::string &cwd);

// Writes the sample data (dravoli-assets DIR) into dir; a failure fails the test.
void WriteSampleData(const std::string &dir);

// Path of a tool of this build.
std::string ToolPath(const std::string &tool);

// Whole files. ReadFileBytes gives an empty vector when the file cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string &path);
void WriteFileBytes(const std::string &path, const std::vector<uint8_t> &bytes);
std::string ReadFileText(const std::string &path);
void WriteFileText(const std::string &path, const std::string &text);
bool FileExists(const std::string &path);

// A screen written by the script command `dump`.
struct ScreenDump {
    bool Ok = false;              // false when the file is missing or not 64768 bytes
    std::vector<uint8_t> Pixels;  // 64000 palette indexes, row by row
    uint8_t Palette[256][3] = {}; // 6-bit components
    uint8_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * 320 + x]; }
};
ScreenDump LoadDump(const std::string &path);

// A dump as the PNG that `shot` would have written (for looking at failures).
bool WriteDumpPng(const ScreenDump &dump, const std::string &path);

// Compares a file a program wrote with its golden copy in the source tree
// (goldenPath relative to the source directory, or absolute). With DRAVOLI_UPDATE_GOLDEN=1
// in the environment the golden copy is written instead. For screen dumps a
// mismatch names the first differing pixel and leaves both pictures as PNG
// beside the actual file.
void ExpectMatchesGolden(const std::string &actualPath, const std::string &goldenPath);

// A picture written by the script command `shot` (8-bit RGB).
struct RgbImage {
    bool Ok = false;
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb; // Width * Height * 3
};
RgbImage LoadPng(const std::string &path);

// Lines of a console transcript, without their line ends ("\r\n" or "\n").
// A final line end does not give an extra empty line.
std::vector<std::string> SplitLines(const std::string &text);
