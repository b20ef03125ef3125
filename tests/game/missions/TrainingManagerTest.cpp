#include <gtest/gtest.h>

#include <string>

#include "game/missions/TrainingManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/SaveStoreFixture.h"

namespace game {
namespace {

using TrainingManagerTest = testing::SaveStoreTest;

TEST_F(TrainingManagerTest, ClearingFinishedHintsEmptiesTheStoredArray) {
    BaseProfile::StoreLastElementOfArray(std::string("Jump"), "CompletedTrainingsArray");
    BaseProfile::StoreLastElementOfArray(std::string("Fire"), "CompletedTrainingsArray");
    TrainingManager::ClearCompletedTrainingsInfo();
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("CompletedTrainingsArray"), std::nullopt);
    EXPECT_FALSE(BaseProfile::HasKey("CompletedTrainingsArray0"));
    EXPECT_FALSE(BaseProfile::HasKey("CompletedTrainingsArray1"));
    BaseProfile::StoreLastElementOfArray(std::string("Fly"), "CompletedTrainingsArray");
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("CompletedTrainingsArray"), std::vector<std::string>{"Fly"});
}

}  // namespace
}  // namespace game
