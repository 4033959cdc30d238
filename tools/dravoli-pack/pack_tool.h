#pragma once
// dravoli-pack: compress, decompress and list files of sections from the
// command line. Each command is one entry of the command table; the file
// helpers below are shared by all of them.
#include <cstdint>
#include <string>
#include <vector>

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Prints "dravoli-pack: message" on standard error; gives ExitFailed.
int ToolFail(const std::string &message);
// The whole of a regular file of at most maxBytes. False with a message
// printed that names it otherwise.
bool ReadInputFile(const std::string &name, uint32_t maxBytes, std::vector<uint8_t> &bytes);
// Replaces (or creates) an output file through the platform's safe writer:
// it holds either its old content or all of the new. False with a message
// printed that names it otherwise.
bool WriteOutputFile(const std::string &name, const std::vector<uint8_t> &bytes);
// False with a message printed when the output is the input file itself
// (the same file, or the same name as names are matched).
bool OutputIsNotInput(const std::string &input, const std::string &output);

// One section as found in a file of sections.
struct PackSection {
    uint32_t Offset;      // of the header within the file
    uint16_t DataSize;    // header bytes 4-5
    uint16_t SectionSize; // header bytes 8-9, header included
};
// Walks the headers of a file of sections. False with a message when a
// section is cut short or cannot hold its own header; the sections before it
// are kept in sections.
bool FindSections(const std::vector<uint8_t> &file, std::vector<PackSection> &sections,
                  std::string &error);

// The codec's failure text for the last failing call, with its code.
std::string CodecFailureMessage();
// Installs hooks that record failures instead of ending the program.
void InstallToolHooks();

struct ToolCommand {
    const char *Name;
    const char *Usage;
    const char *Help;
    int MinArgs;
    int MaxArgs;
    int (*Run)(const std::vector<std::string> &args);
};
const std::vector<ToolCommand> &ToolCommands();
// The commands on the levels of a level pack (extract, insert, replace, remove).
const std::vector<ToolCommand> &LevelToolCommands();
