#pragma once
// The item catalogue: every catalogue item under this object, gathered once per game scene
// into a map by identifier. Missions, pick-ups, the store, the garage and equipping look items
// up here. An identifier met twice is repaired: the later item takes its object's number.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/progress/catalogue/GameItem.h"

namespace game {

class ItemsManager : public engine::Component {
public:
    bool ShowDebug = false;
    // Inputs of FixLinks: item icons and the items to give them to.
    std::vector<engine::SpritePtr> ssss;
    std::vector<engine::Ref<GameItem>> items;
    bool inited = false;
    std::map<int32_t, engine::Ref<GameItem>> Items;

    // The registered catalogue while it lives, else the first one in the scene (then kept);
    // null without one.
    static ItemsManager* Instance();

    // Once per object: registers itself, then builds the catalogue.
    void Init();
    // A new map: every active item below this object, in child order, added and then built
    // (its Init).
    std::map<int32_t, engine::Ref<GameItem>>& AssembleGameitems();
    // Adds the item under its identifier; an identifier already taken is replaced by the
    // object's number first. False when that one is taken too.
    bool AddItem(GameItem& item);
    // The object's number as a 32-bit identifier, also written into the item.
    static int32_t GenerateID(GameItem& item);
    // The item of the identifier, or null.
    GameItem* GetItem(int32_t id) const;
    // Every image of ssss whose name without "PreviewImg" is an item's name becomes that
    // item's icon.
    void FixLinks();

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ShowDebug", &ItemsManager::ShowDebug);
        v.Field("ssss", &ItemsManager::ssss);
        v.Field("items", &ItemsManager::items);
    }

private:
    bool Debugging() const;
    static inline engine::Ref<ItemsManager> instance;
};

}  // namespace game
