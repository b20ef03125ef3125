// The house-ad catalogue ("Resources/Ads/HouseAds.json" of the content folder) as the local
// native-ads service reads it, and a board in the world fetching from it: any text must leave
// the board either with an ad of the catalogue, headline and all, or with its face untouched.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "engine/services/LocalNativeAds.h"
#include "engine/services/NativeAdBoard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    const std::string_view text = fuzz::AsText(data, size);
    sandbox.Write("Resources/Ads/HouseAds.json", text);
    engine::World& world = sandbox.NewWorld();
    engine::Text* headline = world.CreateObject("Headline").AddComponent<engine::Text>();
    headline->SetText("BLANK");
    engine::NativeAdBoard* board = world.CreateObject("Board").AddComponent<engine::NativeAdBoard>();
    board->Headline.Reset(headline);
    engine::SceneObject& hero = world.CreateObject("Hero");
    hero.SetTag("Player");
    engine::Collider* player = hero.AddComponent<engine::BoxCollider>();
    board->OnTriggerBegin(*player);
    for (int i = 0; i < 2; ++i) world.Frame(1.f / 30.f);

    std::vector<engine::NativeAd> ads;
    std::string error;
    const bool read = engine::LocalNativeAds::ParseCatalogue(text, ads, error);
    if (read && !ads.empty()) {
        if (!board->Shown() || headline->GetText() != ads.front().headline || ads.front().headline.empty()) std::abort();
    } else if (board->Shown() || headline->GetText() != "BLANK") {
        std::abort();  // nothing to show, yet the board changed
    }
    return 0;
}
