#pragma once
// File access through handles; every outcome is left in the three results.
#include <cstdint>
#include <string>
#include <string_view>

extern uint16_t FileResult; // 0xFFFF on failure
extern uint16_t FileError;  // 0 after success
extern int32_t FilePosition;

constexpr uint16_t FileFailed = 0xFFFF;

void FileOpen(std::string_view name, uint8_t access); // 0 read, 1 write, 2 both
void FileCreate(std::string_view name, uint8_t attributes);
void FileClose(uint16_t handle);
void FileRead(uint16_t handle, uint16_t count, void *buffer);
void FileWrite(uint16_t handle, uint16_t count, const void *buffer);
// Like DOS, refuses a file that this user could not open for writing (a
// read-only file), and anything that is not a regular file.
void FileDelete(std::string_view name);
void FileSeek(uint16_t handle, int32_t position, uint8_t origin);
void FileSize(uint16_t handle);

// The largest block of memory the program may use, capped at 655360.
uint32_t LargestFreeBlock();

// The host name a typed name stands for: the name as typed when it exists,
// else the one entry of its directory that matches it ignoring ASCII case,
// else the name as typed (a new file). Every file operation resolves so.
std::string ResolveFileName(std::string_view name);
// Whether two names are the same ignoring ASCII case, as DOS matched them.
bool NamesMatchIgnoringCase(std::string_view a, std::string_view b);
