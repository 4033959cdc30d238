#pragma once
// File access through handles; every outcome is left in the three results.
#include <cstdint>
#include <string_view>

extern uint16_t FileResult; // 0xFFFF on failure
extern uint16_t FileError;  // 0 after success
extern int32_t FilePosition;

constexpr uint16_t FileFailed = 0xFFFF;

void FileOpen(std::string_view name, uint8_t access); // 0 read, 1 write, 2 both
void FileCreate(std::string_view name, uint8_t attributes);
void FileClose(uint16_t handle);
void FileRead(uint16_t handle, uint16_t count, void* buffer);
void FileWrite(uint16_t handle, uint16_t count, const void* buffer);
void FileDelete(std::string_view name);
void FileSeek(uint16_t handle, int32_t position, uint8_t origin);
void FileSize(uint16_t handle);

// The largest block of memory the program may use, capped at 655360.
uint32_t LargestFreeBlock();

// Gives the file oldName the name newName, replacing a file of that name (its
// access mode is kept). oldName's data reach the disk before the replacement,
// so the directory holds either the old file or the complete new one. Both
// names should lie in the same directory. A newName that matches an existing
// file only ignoring case replaces that file; one that is a symbolic link
// replaces the file the link points to.
void FileRename(std::string_view oldName, std::string_view newName);
