// Choosing the backend: by name from VARNOCLE_BACKEND, else the first that starts; the headless
// backend only when named.
#include "EnvironmentOverride.h"
#include "platform/backends/headless/HeadlessControl.h"
#include "platform/core/Backend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class BackendRegistry : public ::testing::Test {
protected:
    void SetUp() override { platform::UseBackend(nullptr); }
    void TearDown() override { platform::headless::Use(); }

    const test_support::EnvironmentOverride backendVariable{"VARNOCLE_BACKEND"};
};

TEST_F(BackendRegistry, HeadlessIsListedButChosenOnlyByName)
{
    size_t count = 0;
    // Fills count with the number of entries in the returned array.
    const platform::BackendBootstrap* const* list = platform::RegisteredBackends(count);
    bool found = false;
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(list[i]->name, "headless") == 0) {
            found = true;
            // The explicitOnly flag is what keeps headless out of the automatic choice checked in
            // the last test.
            EXPECT_TRUE(list[i]->explicitOnly);
        }
    EXPECT_TRUE(found);

    // Naming headless in the variable is enough to start it even though it is explicit-only.
    backendVariable.Set("headless");
    std::string error;
    ASSERT_TRUE(platform::StartBackend(error)) << error;
    EXPECT_STREQ(platform::RunningBackend()->name, "headless");
}

TEST_F(BackendRegistry, UnknownNameFailsWithAReason)
{
    backendVariable.Set("nosuchbackend");
    std::string error;
    EXPECT_FALSE(platform::StartBackend(error));
    // The reason must name the backend asked for, not just say that starting failed.
    EXPECT_NE(error.find("nosuchbackend"), std::string::npos) << error;
    // A failed start leaves no backend running.
    EXPECT_EQ(platform::RunningBackend(), nullptr);
}

TEST_F(BackendRegistry, WithoutANameHeadlessIsNeverPicked)
{
    backendVariable.Set(std::nullopt);
    std::string error;
    // Either outcome passes: where no backend can start without a name, the failure must still
    // carry a reason.
    if (platform::StartBackend(error)) {
        platform::Backend* started = platform::RunningBackend();
        EXPECT_STRNE(started->name, "headless");
        // Shutdown is optional; calling it keeps the started backend from outliving the test
        // before TearDown switches back to headless.
        if (started->Shutdown)
            started->Shutdown(*started);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
