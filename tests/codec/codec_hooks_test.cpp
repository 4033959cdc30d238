// The codec's initial hooks: the text-mode failure listing and progress.
#include "codec/codec.h"

#include "support/e2e.h"
#include "tests/codec/codec_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Runs in a death-test child: a failed redirect exits with 9, which is distinct from the 1 that
// TextModeFailure ends with, and the file must then hold the message and the three counters.
TEST(CodecHooks, TextModeFailurePrintsTheListingAndEndsAsFailed) {
    TempDir dir;
    const std::string out = dir.File("out.txt");
    EXPECT_EXIT(
        {
            if (!std::freopen(out.c_str(), "w", stdout)) std::_Exit(9);
            FailureHook = TextModeFailure;
            CodecState.CodecError = 0;
            CodecState.DecPnt = 1234;
            CodecState.ComPnt = 56;
            CodecState.BitCnt = 7;
            CodecFail(CodecPointersCrossing);
            std::_Exit(8); // not reached: the hook ends the program
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ(ReadFileText(out), "\nGeneral Failure , DecodeData pointers crossing !\n\n"
                                 "DecPnt=1234  ComPnt=56  BitCnt=7\n");
}

// With code 0 the hook prints the code-0 text and returns instead of ending the program.
TEST(CodecHooks, TextModeFailureWithoutErrorSaysSoAndReturns) {
    CodecState.CodecError = 0;
    testing::internal::CaptureStdout();
    TextModeFailure();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Everything O.K.\n");
}

// Progress prints the byte 0x18 and then DecPnt in decimal.
TEST(CodecHooks, TextModeProgressWritesArrowAndPosition) {
    CodecState.DecPnt = 2048;
    testing::internal::CaptureStdout();
    TextModeProgress();
    // The literal is split so the hex escape does not take the following digits as part of it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\x18"
                                                      "2048");
}

TEST(CodecHooks, InitialHooksAreTheTextModeForms) {
    // Tests replace the hooks only inside their fixtures.
    EXPECT_EQ(FailureHook, TextModeFailure);
    EXPECT_EQ(ProgressHook, TextModeProgress);
}

} // namespace
