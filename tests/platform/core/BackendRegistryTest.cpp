// Choosing the backend: by name from VARNOCLE_BACKEND, else the first that starts; the headless
// backend only when named.
#include "platform/backends/headless/HeadlessControl.h"
#include "platform/core/Backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class BackendRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* value = std::getenv("VARNOCLE_BACKEND");
        hadValue = value != nullptr;
        saved = value ? value : "";
        platform::UseBackend(nullptr);
    }
    void TearDown() override
    {
        if (hadValue)
            setenv("VARNOCLE_BACKEND", saved.c_str(), 1);
        else
            unsetenv("VARNOCLE_BACKEND");
        platform::headless::Use();
    }

    bool hadValue = false;
    std::string saved;
};

TEST_F(BackendRegistry, HeadlessIsListedButChosenOnlyByName)
{
    size_t count = 0;
    const platform::BackendBootstrap* const* list = platform::RegisteredBackends(count);
    bool found = false;
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(list[i]->name, "headless") == 0) {
            found = true;
            EXPECT_TRUE(list[i]->explicitOnly);
        }
    EXPECT_TRUE(found);

    setenv("VARNOCLE_BACKEND", "headless", 1);
    std::string error;
    ASSERT_TRUE(platform::StartBackend(error)) << error;
    EXPECT_STREQ(platform::RunningBackend()->name, "headless");
}

TEST_F(BackendRegistry, UnknownNameFailsWithAReason)
{
    setenv("VARNOCLE_BACKEND", "nosuchbackend", 1);
    std::string error;
    EXPECT_FALSE(platform::StartBackend(error));
    EXPECT_NE(error.find("nosuchbackend"), std::string::npos) << error;
    EXPECT_EQ(platform::RunningBackend(), nullptr);
}

TEST_F(BackendRegistry, WithoutANameHeadlessIsNeverPicked)
{
    unsetenv("VARNOCLE_BACKEND");
    std::string error;
    if (platform::StartBackend(error)) {
        platform::Backend* started = platform::RunningBackend();
        EXPECT_STRNE(started->name, "headless");
        if (started->Shutdown)
            started->Shutdown(*started);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
