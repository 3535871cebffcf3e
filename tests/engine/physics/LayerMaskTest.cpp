/*
 * Checks how layer names become numbers and mask bits: a new name takes the next free layer of the
 * current runtime, after "Default" at 0, and keeps it. Bad names and numbers yield -1, an empty
 * name or an empty mask.
 */
#include "engine/physics/LayerMask.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>

using engine::LayerMask;

TEST(LayerMask, NamesGetStableLayersPerRuntime) {
    {
        engine::RuntimeScope rt;
        EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
        EXPECT_EQ(LayerMask::NameToLayer("Wall"), 1);
        EXPECT_EQ(LayerMask::NameToLayer("Character"), 2);
        EXPECT_EQ(LayerMask::NameToLayer("Wall"), 1);
        EXPECT_EQ(LayerMask::LayerToName(2), "Character");
        EXPECT_EQ(LayerMask::LayerToName(7), "");
        EXPECT_EQ(LayerMask::LayerToName(-1), "");
        EXPECT_EQ(LayerMask::LayerToName(32), "");
        EXPECT_EQ(LayerMask::GetMask("Wall", std::string("Character")), 0b110);
        EXPECT_EQ(LayerMask::GetMask("Default"), 1);
        EXPECT_EQ(LayerMask::NameToLayer(""), -1);
        EXPECT_EQ(LayerMask::GetMask(""), 0);
    }
    engine::RuntimeScope fresh;
    EXPECT_EQ(LayerMask::NameToLayer("Character"), 1); // a new runtime starts a new table
}

TEST(LayerMask, AFullTableRefusesNewNames) {
    engine::RuntimeScope rt;
    // Starts at 1 because "Default" already holds layer 0.
    for (int i = 1; i < LayerMask::LayerCount; ++i)
        EXPECT_EQ(LayerMask::NameToLayer("L" + std::to_string(i)), i);
    EXPECT_EQ(LayerMask::GetMask("L31"), static_cast<int>(1u << 31));
    engine::LogCapture log;
    EXPECT_EQ(LayerMask::NameToLayer("OneTooMany"), -1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "OneTooMany"));
    // A mask of -1 has every bit set, so the two refusals below can only come from the range check
    // on the layer.
    EXPECT_TRUE(LayerMask::Contains(-1, 31));
    EXPECT_FALSE(LayerMask::Contains(-1, 32));
    EXPECT_FALSE(LayerMask::Contains(-1, -1));
}
