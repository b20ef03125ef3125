#pragma once
// Base of every achievement: a scene component that hears the bus's events while it is on
// the manager's active list, counts its progress in a small saved record and completes once
// its goal is met. Kinds override the handlers they count; the base ones do nothing.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/missions/EventListener.h"
#include "game/missions/UniversalReward.h"
#include "game/runtime/SaveCodec.h"

namespace game {

class GameItem;

class Achievement : public engine::Component, public EventListener {
public:
    // The saved progress of one achievement, under the key `achievementName`.
    struct SaveLoadAchievmentStruct {
        bool isDone = false;
        int32_t achiveCounter = 0;
        int32_t achiveTarget = 0;

        SaveLoadAchievmentStruct() = default;
        SaveLoadAchievmentStruct(bool done, int32_t counter, int32_t target)
            : isDone(done), achiveCounter(counter), achiveTarget(target) {}
        bool operator==(const SaveLoadAchievmentStruct&) const = default;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("isDone", &SaveLoadAchievmentStruct::isDone);
            v.Field("achiveCounter", &SaveLoadAchievmentStruct::achiveCounter);
            v.Field("achiveTarget", &SaveLoadAchievmentStruct::achiveTarget);
        }
    };

    // --- fields, in declaration order
    // Identity and save key.
    std::string achievementName = "NoNameAchievment";
    std::string achievementDiscription = "NoNameAchievment";
    engine::SpritePtr achievementPicture;
    SaveLoadAchievmentStruct achiveParams;
    // Paid once, on completion.
    UniversalReward Rewards;

    // --- progress
    // A fresh record: not done, nothing counted, no goal.
    virtual void Init();
    // Stores `achiveParams` under its save key.
    virtual void SaveAchiev();
    // Reads `achiveParams` back (the current record is the default); a record that cannot be
    // read is started afresh and stored.
    virtual void LoadAchiev();
    // Done: off the manager's active list (the event pass under way still ends on its copy of
    // the list), the record stored, the popup shown with its picture and name, the achievement
    // sound played at the hero, the reward paid and the completion panel shown.
    virtual void AchievComplite();

    // Where the record is stored: `achievementName`, unless the manager kept this one apart
    // from another achievement of the same name.
    const std::string& SaveKey() const { return saveKey.empty() ? achievementName : saveKey; }
    void KeepApart(std::string key) { saveKey = std::move(key); }

    // Purchases reach mission steps only; kept for the kinds that name it.
    void BuyItemEvent(GameItem* item) { (void)item; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("achievementName", &Achievement::achievementName);
        v.Field("achievementDiscription", &Achievement::achievementDiscription);
        v.Field("achievementPicture", &Achievement::achievementPicture);
        v.Field("achiveParams", &Achievement::achiveParams);
        v.Field("Rewards", &Achievement::Rewards);
    }

private:
    std::string saveKey;
};
GAME_SAVE_NAMED(Achievement::SaveLoadAchievmentStruct);

}  // namespace game
