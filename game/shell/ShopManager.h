#pragma once
// The store. It owns the record of every item the player was credited with, kept per
// currency as four stored integer arrays: "BoughtItemsKeys" and "BoughtItemsValues" (money),
// "GemsBoughtItemsKeys" and "GemsBoughtItemsValues" (gems), entry i of a values array
// belonging to entry i of its keys array. The value is the amount held (the hero's reserve of
// an ammunition item, for one). The tables live for the process and are read again when a
// store is created.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace game {

class GameItem;

class ShopManager : public engine::Component {
public:
    static constexpr const char* BoughtItemsKeys = "BoughtItemsKeys";
    static constexpr const char* BoughtItemsValues = "BoughtItemsValues";
    static constexpr const char* GemsBoughtItemsKeys = "GemsBoughtItemsKeys";
    static constexpr const char* GemsBoughtItemsValues = "GemsBoughtItemsValues";

    // Item ID to amount held, in the order the items were first credited.
    class BoughtItems {
    public:
        const int32_t* Find(int32_t id) const;
        bool Contains(int32_t id) const { return Find(id) != nullptr; }
        // Sets the value, adding the item at the end when it is new.
        void Set(int32_t id, int32_t value);
        void Remove(int32_t id);
        void Clear() { entries.clear(); }
        const std::vector<std::pair<int32_t, int32_t>>& Entries() const { return entries; }

    private:
        std::vector<std::pair<int32_t, int32_t>> entries;
    };

    // Pictures the store lends to other screens.
    struct Icons {
        // A loadout slot that must be bought first.
        engine::SpritePtr LockedSlotSprite;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("LockedSlotSprite", &Icons::LockedSlotSprite);
        }
    };
    Icons ShopIcons;

    static BoughtItems& BoughtItemsCoins() { return boughtItemsCoins; }
    static BoughtItems& BoughtItemsGems() { return boughtItemsGems; }

    // The scene's store, found on first use; null without one.
    static ShopManager* Instance();

    // Whether the item is in the table of its currency (gems when its price is in gems).
    static bool BoughtAlredy(const GameItem& gameItem);
    // The amount held of the item in the gem or the money table; 0 when absent. The tables
    // are read from the store first when they have not been yet.
    static int32_t GetBIValue(int32_t ID, bool inGems);
    // Sets (or adds) the value in the money table, then saves the tables.
    static void SetBIValue(int32_t ID, int32_t value);
    // Removes the item from the chosen table, then saves the tables.
    static void DeleteFromBI(int32_t ID, bool fromGems);
    // The four arrays, written together; a table that did not read whole is not written, so
    // its stored record is never replaced by what could be read of it.
    static void SaveBI();
    // Both tables afresh from the four arrays, each currency on its own. A values array
    // shorter than its keys, or a repeated key, is damaged: reading that table stops at the
    // first bad pair with an error, keeping the pairs before it.
    static void LoadBI();
    // Clears the stored money keys array and, unless `coinsOnly`, the gem keys array. The
    // values arrays stay in the store: without their keys they are never paired again. The
    // tables in memory are not touched.
    static void ClearBI(bool coinsOnly);

    // Credits the item as bought (a new entry starts at PerStackAmount, an existing one grows
    // by it; an item already held whose MaxAmount is 1 is left as it is, and nothing further
    // happens); equips it at once when it says so or equipping allows it, runs its OnBuy and
    // saves the tables. All it stores reaches the file in one write.
    static void Give(GameItem& item, bool onBuy);
    // The store screen is showing.
    static bool IsOpen() { return open; }
    static void SetIsOpen(bool shown) { open = shown; }
    // Refreshes the store's item view (buttons, equipped marks); the store screen draws it.
    static void UpdateInfo() {}
    // Asks for the slot-choice dialog for a weapon or ability item; the store screen's dialog
    // takes the request and later equips the item into the chosen slot.
    static void OpenDialogPanel(GameItem* item);
    // The item whose slot dialog was asked for last, or null.
    static GameItem* DialogPanelItem();

    // Registers the store and reads the tables.
    void OnCreate() override;
    // The start of the game scene: the catalogue, the saved loadout equipped, then the ability
    // slots filled from it and switched on.
    void OnStart() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ShopIcons", &ShopManager::ShopIcons);
    }

private:
    static inline BoughtItems boughtItemsCoins;
    static inline BoughtItems boughtItemsGems;
    static inline bool loaded = false;
    static inline bool coinsDamaged = false, gemsDamaged = false;  // the table did not read whole
    static inline bool open = false;
    static inline engine::Ref<GameItem> dialogItem;
    static inline engine::Ref<ShopManager> instance;
};

}  // namespace game
