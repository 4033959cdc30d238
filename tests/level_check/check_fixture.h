#pragma once
// The level check and statistics dialogs run in-process on the hand-made
// descriptors of the level tests, with their boxes driven by a script.
#include <gtest/gtest.h>

#include <string>

#include "level_ops/fixture.h"
#include "level_ops/scripted.h"
#include "platform/mouse.h"
#include "support/e2e.h"

class CheckDialogs : public ::testing::Test {
  protected:
    void SetUp() override { ResetEditor(); }

    // Runs the command with the mouse over the whole screen, as the editor has it.
    void Run(void (*command)(), const std::string &script) {
        MouseState.MouseMinX = -1;
        MouseState.MouseMaxX = 320;
        MouseState.MouseMinY = 0;
        MouseState.MouseMaxY = 199;
        MouseState.MouseX = 160;
        MouseState.MouseY = 100;
        RunScripted(command, script);
    }

    ScreenDump Dump(const std::string &name) const { return LoadDump(dir_.File(name)); }
    std::string DumpPath(const std::string &name) const { return dir_.File(name); }
    // "dump NAME" with the name inside the test's directory.
    std::string DumpCommand(const std::string &name) const {
        return "dump " + DumpPath(name) + "\n";
    }

    TempDir dir_;
};
