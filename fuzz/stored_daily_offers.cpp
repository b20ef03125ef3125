// The store's daily records as the save store would hand them over after damage or tampering:
// the day's sales with the day they were drawn, and the daily bonus's cycle position with the
// day of its last collection (one stored text per input line, in that order). The sales are
// loaded or drawn from a small catalogue and asked for every item; the bonus is read, asked
// for today's day and collected.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/shell/store/DailyBonusesManager.h"
#include "game/shell/store/SalesManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    std::string_view text = fuzz::AsText(data, size);
    const char* keys[] = {game::SalesManager::CurrentSalesKey, game::SalesManager::SalesUpdateTimeKey,
                          game::DailyBonusesManager::BonusIndexKey, game::DailyBonusesManager::BonusReceivingKey};
    for (const char* key : keys) {
        const size_t end = text.find('\n');
        engine::Preferences().SetString(key, std::string(text.substr(0, end)));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }

    engine::World& world = sandbox.NewWorld();
    engine::SceneObject& items = world.CreateObject("Items");
    for (int32_t id = 1; id <= 4; ++id) {
        engine::SceneObject& o = world.CreateObject("Item" + std::to_string(id));
        o.GetTransform().SetParent(&items.GetTransform(), false);
        game::GameItem& item = *o.AddComponent<game::GameItem>();
        item.ID = id;
        item.ShopVariables.price = 10 * id;
    }
    items.AddComponent<game::ItemsManager>()->Init();
    game::SalesManager::ClearSales();
    world.CreateObject("Sales").AddComponent<game::SalesManager>()->Init();
    engine::SpritePtr badge;
    for (int32_t id = 0; id <= 5; ++id) {
        (void)game::SalesManager::GetSale(id);
        (void)game::SalesManager::GetSale(id, badge);
    }
    for (const auto& [id, percent] : game::SalesManager::CurrentSales()) (void)game::SalesManager::GetSale(id);

    engine::SceneObject& host = world.CreateObject("Daily bonus");
    host.SetActive(false);
    auto* bonus = host.AddComponent<game::DailyBonusesManager>();
    bonus->Bonuses.resize(3);
    host.SetActive(true);
    (void)bonus->SomeBonusAvailable();
    (void)bonus->GetTodayBonus();
    bonus->ProceedCurrentBonus();
    return 0;
}
