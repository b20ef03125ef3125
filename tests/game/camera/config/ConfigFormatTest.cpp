// The configuration texts are in the save format: the game's serializer reads what the
// configurations write as maps of objects, arrays of objects and typed plain values.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/camera/config/CollisionConfig.h"
#include "game/camera/config/ConfigText.h"
#include "game/runtime/QarnoSerializier.h"
#include "game/runtime/ValueConversion.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

using ObjectMap = std::map<std::string, ObjectValue>;
using ObjectArray = std::vector<ObjectValue>;

class ConfigFormat : public testing_support::WorldTest {};

// Writes a configuration, reads it back with the save serializer and walks down the levels: root
// map, the set of "Transformer", one record array, its elements. As<T>() results are checked for
// null before use, so a type mismatch stops the test there.
TEST_F(ConfigFormat, TheSerializerReadsAWrittenConfigurationText) {
    // Both calls are made for their effect, as the results are dropped, and come before the text
    // is read.
    SaveTypeOf<ObjectMap>();
    SaveTypeOf<ObjectArray>();
    auto* config = world->CreateObject("c").AddComponent<CollisionConfig>();
    // A value other than the built-in 0.5 shows that the written number comes from the live set.
    config->SetFloat("Transformer", "MinDistance", 0.75f);

    const ObjectValue root = QarnoSerializier::JSONDeserialize(config->SerializeToText());
    ASSERT_NE(root.Type(), nullptr);
    EXPECT_EQ(root.Type()->name, ConfigText::kObjectMapType);
    const ObjectMap* sets = root.As<ObjectMap>();
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->size(), 3u);  // two configurations and "Transitions"

    const ObjectMap* transformer = sets->at("Transformer").As<ObjectMap>();
    ASSERT_NE(transformer, nullptr);
    const ObjectArray* minDistance = transformer->at("MinDistance").As<ObjectArray>();
    ASSERT_NE(minDistance, nullptr);
    // A record array starts with its kind, followed by the value.
    EXPECT_EQ(minDistance->at(0).Type()->name, "System.String");
    EXPECT_EQ(ConvertTo<std::string>(minDistance->at(0)), "Range");
    EXPECT_EQ(minDistance->at(1).Type()->name, "System.Single");
    EXPECT_FLOAT_EQ(ConvertTo<float>(minDistance->at(1)), 0.75f);
    const ObjectArray* algorithm = transformer->at("CollisionAlgorithm").As<ObjectArray>();
    ASSERT_NE(algorithm, nullptr);
    // A selection stores its index as an integer at position 1 and its options from position 2 on,
    // so the option with index 2 is at 2 + 2 = 4.
    EXPECT_EQ(algorithm->at(1).Type()->name, "System.Int32");
    EXPECT_EQ(ConvertTo<std::string>(algorithm->at(4)), "Volumetric");

    const ObjectMap* transitions = sets->at("Transitions").As<ObjectMap>();
    ASSERT_NE(transitions, nullptr);
    // Times are plain typed values, not arrays with a kind in front.
    EXPECT_FLOAT_EQ(ConvertTo<float>(transitions->at("Transformer")), 0.25f);
}

}  // namespace
