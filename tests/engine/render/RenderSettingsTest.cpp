/*
 * Checks that fog settings belong to one world and that fog grows linearly from none at the start
 * distance to full at the end distance.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "support/TestWorld.h"

namespace {

class RenderSettingsTest : public testing_support::WorldTest {};

TEST_F(RenderSettingsTest, EachWorldHasItsOwnFog) {
    engine::RenderSettings& settings = engine::RenderSettings::Of(*world);
    EXPECT_FALSE(settings.fog);
    EXPECT_EQ(settings.FogAmount(1000.f), 0.f) << "no fog while it is off";
    settings.fog = true;
    settings.fogStartDistance = 10.f;
    settings.fogEndDistance = 50.f;
    EXPECT_EQ(settings.FogAmount(5.f), 0.f);
    // (30 - 10) / (50 - 10) = 0.5.
    EXPECT_FLOAT_EQ(settings.FogAmount(30.f), 0.5f);
    EXPECT_EQ(settings.FogAmount(80.f), 1.f);
    engine::World other;
    EXPECT_FALSE(engine::RenderSettings::Of(other).fog);
}

}  // namespace
