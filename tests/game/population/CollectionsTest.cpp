// The city's collectible sets: the spots under the container, the finds counted per set and
// logged, the set's event once it is complete, and the finds kept in the save store across a
// restart (forgotten when the spots changed in number, or on request).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/missions/Achievement.h"
#include "game/missions/GameEventManager.h"
#include "game/population/CollectionPickUpsManager.h"
#include "game/population/pickups/CollectionPickup.h"
#include "game/population/pickups/WeaponPickup.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "pickups/PickUpWorld.h"

namespace {

using game::CollectionPickUpsManager;
using Set = CollectionPickUpsManager::CollectionTypes;

// Hears the completed sets.
class SetsHeard : public game::Achievement {
public:
    // Kept in the order heard, with repeats, so a set announced twice would show as an extra
    // entry.
    std::vector<std::string> completed;
    void PickUpCollectionEvent(const std::string& name) override { completed.push_back(name); }
};

class CollectionsTest : public testing_support::PickUpWorld {
protected:
    void SetUp() override {
        PickUpWorld::SetUp();
        heard = world->CreateObject("Heard").AddComponent<SetsHeard>();
        // Completed sets are announced through the event manager, so the listener has to be among
        // its active achievements before a find is made.
        game::GameEventManager::Instance().activeAchievements.emplace_back(heard);
        // The order matters: City picks a template by using the set's numeric value as an index
        // into items, so this list has to follow the enum's values from 0.
        for (Set set : {Set::Biceps, Set::Rope, Set::Hook}) {
            engine::SceneObject& t = engine::TemplateLibrary::Of(*world).Create(std::string(engine::EnumName(set)));
            t.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
            t.AddComponent<game::CollectionPickup>()->CollectionType = set;
            items.push_back(&t);
        }
    }
    // The container with a spot per set given, in order, and the manager after it.
    CollectionPickUpsManager& City(const std::vector<Set>& spots, bool restart = false) {
        engine::SceneObject& root = world->CreateObject("City");
        // The root stays off while the spots and the manager are built, so the manager does not
        // start before its container and restart flag are set.
        root.SetActive(false);
        engine::SceneObject& container = world->CreateObject("Collections");
        container.GetTransform().SetParent(&root.GetTransform(), false);
        // A test may build several cities; Take and the checks then index the spots of the latest
        // one.
        respawners.clear();
        for (size_t i = 0; i < spots.size(); ++i) {
            engine::SceneObject& spot = world->CreateObject("Spot " + std::to_string(i));
            spot.GetTransform().SetParent(&container.GetTransform(), false);
            spot.GetTransform().SetPosition({float(i) * 10.f, 0.f, 0.f});
            auto* respawner = spot.AddComponent<game::ObjectRespawner>();
            respawner->ObjectPrefab = engine::TemplateRef{engine::Ref<engine::SceneObject>(items[size_t(spots[i])])};
            respawners.push_back(respawner);
        }
        engine::SceneObject& managerObject = world->CreateObject("CollectionsManager");
        managerObject.GetTransform().SetParent(&root.GetTransform(), false);
        auto* manager = managerObject.AddComponent<CollectionPickUpsManager>();
        manager->collectionsContainer.Reset(&container);
        manager->restart = restart;
        // Starts the spots and the manager together. The tests read the counts and the stored
        // flags straight after this.
        root.SetActive(true);
        return *manager;
    }
    void Take(size_t spot) {
        engine::SceneObject* item = respawners[spot]->GetControlledObject();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(item, nullptr) << "spot " << spot << " has its item out";
        item->GetComponent<game::CollectionPickup>()->TakePickUp();
    }
    static std::vector<bool> Stored() {
        // With nothing stored this gives an empty list, which differs from a list of false flags,
        // so the tests can tell a store that was written from one that was not.
        return game::BaseProfile::ResolveArray<bool>(CollectionPickUpsManager::CollectionsKey).value_or(std::vector<bool>{});
    }

    SetsHeard* heard = nullptr;
    // Indexed by the set's numeric value, unlike respawners, which is indexed by spot.
    std::vector<engine::SceneObject*> items;
    std::vector<game::ObjectRespawner*> respawners;
};

TEST_F(CollectionsTest, FindsAreCountedAndLoggedPerSetAndACompleteSetIsAnnouncedOnce) {
    // Hook has spots 0 and 2, Biceps spot 1 and Rope spot 3, so the two Hook finds are split by a
    // Biceps find and the counts must be kept apart.
    CollectionPickUpsManager& m = City({Set::Hook, Set::Biceps, Set::Hook, Set::Rope});
    EXPECT_EQ(m.totalAmmount[Set::Hook], 2);
    EXPECT_EQ(m.totalAmmount[Set::Biceps], 1);
    EXPECT_EQ(m.totalAmmount[Set::Rope], 1);
    EXPECT_EQ(Stored(), std::vector<bool>(4, false)) << "a first start stores a flag per spot";
    std::vector<Set> told;
    m.OnElementTakenEvent.Add([&](Set set) { told.push_back(set); });

    Take(0);
    EXPECT_EQ(m.countAmmount[Set::Hook], 1);
    EXPECT_TRUE(heard->completed.empty());
    Take(1);
    // Biceps has a single spot, so one find completes it while Hook still stands at 1 of 2.
    EXPECT_EQ(heard->completed, std::vector<std::string>{"Biceps"});
    Take(2);
    EXPECT_EQ(heard->completed, (std::vector<std::string>{"Biceps", "Hook"}));
    // This event comes with each find, whether or not it completes its set.
    EXPECT_EQ(told, (std::vector<Set>{Set::Hook, Set::Biceps, Set::Hook}));
    const std::vector<std::string> lines = LogTexts();
    const auto logged = [&](const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("You have collected 1 / 2 of Hook")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(logged("You have collected 2 / 2 of Hook"));
    EXPECT_TRUE(respawners[0]->isTaken);

    EXPECT_EQ(Stored(), std::vector<bool>(4, false)) << "finds are stored only when saved";
    m.SaveCollections();
    // The flags follow the order of the spots, not of the sets: the last one is the Rope spot that
    // was left alone.
    EXPECT_EQ(Stored(), (std::vector<bool>{true, true, true, false}));
}

TEST_F(CollectionsTest, SavedFindsComeBackUnlessTheSpotsChangedOrARestartIsAsked) {
    // Stored before the city is built, because the manager reads the finds when it starts. Three
    // flags match the three spots, so they are accepted.
    game::BaseProfile::StoreArray(std::vector<bool>{false, true, false}, CollectionPickUpsManager::CollectionsKey);
    {
        CollectionPickUpsManager& m = City({Set::Rope, Set::Rope, Set::Hook});
        EXPECT_EQ(m.countAmmount[Set::Rope], 1);
        EXPECT_TRUE(respawners[1]->isTaken);
        EXPECT_EQ(respawners[1]->GetControlledObject(), nullptr) << "a found item is not put out again";
        ASSERT_NE(respawners[0]->GetControlledObject(), nullptr);
        // The restored find counts towards the set: 1 from the store and this one make 2 of 2,
        // which completes Rope.
        Take(0);
        EXPECT_EQ(heard->completed, std::vector<std::string>{"Rope"});
        // The manager's parent is the root, so the container and its spots go too. The frame after
        // it lets the old city go before the next one is built. The find just made was not saved,
        // so the store still holds three flags.
        world->Destroy(&m.Owner().GetTransform().Parent()->Owner());
        Frames(1);
    }
    {
        CollectionPickUpsManager& m = City({Set::Rope, Set::Rope});
        EXPECT_EQ(m.countAmmount[Set::Rope], 0) << "two spots where three were stored: all forgotten";
        EXPECT_EQ(Stored(), std::vector<bool>(2, false));
        // Set by hand and saved, so that the store holds two finds for two spots. The number
        // matches for the next city, and only the restart flag can be what clears them.
        m.collectinBools = {true, true};
        m.SaveCollections();
        world->Destroy(&m.Owner().GetTransform().Parent()->Owner());
        Frames(1);
    }
    CollectionPickUpsManager& m = City({Set::Rope, Set::Rope}, true);
    EXPECT_EQ(m.countAmmount[Set::Rope], 0) << "a restart forgets the finds";
    EXPECT_FALSE(respawners[0]->isTaken);
}

TEST_F(CollectionsTest, AnObjectNoCollectionSpotPlacedLeavesTheCountsAlone) {
    CollectionPickUpsManager& m = City({Set::Biceps});
    engine::SceneObject& gun = world->CreateObject("Gun");
    // Biceps has one spot here, so a wrongly counted object would also complete the set; the check
    // on the announcements would catch that as well.
    m.ElementWasTaken(&gun);
    m.ElementWasTaken(nullptr);
    EXPECT_EQ(m.countAmmount[Set::Biceps], 0);
    EXPECT_TRUE(heard->completed.empty());
}

}  // namespace
