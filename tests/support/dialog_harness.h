#pragma once
// What the in-process tests of the editor and its dialogs share: the big
// buffers, the editor's records cleared, the cursors and colours of our data
// file, a temporary directory of sample data for a suite, and the headless
// machine started on an input script as start-up leaves it.
#include <gtest/gtest.h>

#include <string>

// Points the program's big buffers (off-screen, data file, frame save, cursor
// save, terrain and object images) at storage of the test program.
void AttachTestBuffers();

// The editor's records as a fresh start has them: editor state, pointer,
// dialog state, graphic set state and no termination request.
void ResetEditorRecords();

// The four cursor pictures and the colour scheme of the data file in dir, as
// start-up copies them.
::testing::AssertionResult LoadSampleCursors(const std::string &dir);

// The headless back end on the script, graphics mode drawn to the screen and
// clipped to it, no lock keys on, keyboard and mouse installed with the range start-up sets
// (x -1..320, y 0..199). The timer is left to the caller.
::testing::AssertionResult StartScriptedMachine(const std::string &script);
// Timer and keyboard removed, text mode, back end stopped.
void StopScriptedMachine();

// A suite whose tests run in one temporary directory holding our sample data.
class SampleDataTest : public ::testing::Test {
  protected:
    static inline std::string Dir;

    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // The machine as start-up leaves it in Dir: the test's buffers, the
    // records cleared, the data file's cursors and colours, graphic set 0.
    static ::testing::AssertionResult EnterSampleDir();
};
