// A stored value text, as the save store would hand it over after damage or tampering, read
// as each kind of type the game stores; whatever is read is written again and must read back.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Enum.h"
#include "engine/platform/PreferenceStore.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/QarnoSerializier.h"
#include "game/shell/Loadout.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/ShopManager.h"

namespace {

enum class Kind : int { None = 0, Small = 1, Large = 2 };
inline constexpr engine::EnumEntry<Kind> kKindNames[] = {{Kind::None, "None"}, {Kind::Small, "Small"}, {Kind::Large, "Large"}};
constexpr std::span<const engine::EnumEntry<Kind>> EnumMembers(Kind) { return kKindNames; }
GAME_SAVE_NAMED(Kind);
GAME_SAVE_TYPE(Kind, "FuzzValue+Kind");

struct Entry {
    bool isDone = false;
    int32_t counter = 0;
    float share = 0.f;
    std::string label;
    Kind kind = Kind::None;
    std::vector<int32_t> steps;
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("isDone", &Entry::isDone);
        v.Field("counter", &Entry::counter);
        v.Field("share", &Entry::share);
        v.Field("label", &Entry::label);
        v.Field("kind", &Entry::kind);
        v.Field("steps", &Entry::steps);
    }
};
GAME_SAVE_NAMED(Entry);
GAME_SAVE_TYPE(Entry, "FuzzValue+Entry");

struct Link {
    int32_t id = 0;
    std::shared_ptr<Link> next;
    std::vector<std::shared_ptr<Link>> links;
    game::ObjectValue anything;
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("id", &Link::id);
        v.Field("next", &Link::next);
        v.Field("links", &Link::links);
        v.Field("anything", &Link::anything);
    }
};
GAME_SAVE_NAMED(Link);
GAME_SAVE_TYPE(Link, "FuzzValue+Link");

// Reads the text as T; what was read must write a text that reads again.
template <class T>
void ReadAs(std::string_view text) {
    T value{};
    try {
        value = game::QarnoSerializier::JSONDeserialize<T>(text);
    } catch (const game::ValueTextError&) {
        return;
    }
    const std::string again = game::QarnoSerializier::JSONSerialize(value);
    try {
        (void)game::QarnoSerializier::JSONDeserialize<T>(again);
    } catch (const game::ValueTextError&) {
        std::abort();  // the writer wrote a text its reader refuses
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    const std::string_view text = fuzz::AsText(data, size);
    ReadAs<bool>(text);
    ReadAs<int32_t>(text);
    ReadAs<int64_t>(text);
    ReadAs<uint8_t>(text);
    ReadAs<float>(text);
    ReadAs<double>(text);
    ReadAs<std::string>(text);
    ReadAs<Kind>(text);
    ReadAs<Entry>(text);
    ReadAs<std::shared_ptr<Link>>(text);
    ReadAs<std::vector<int32_t>>(text);
    ReadAs<std::vector<std::string>>(text);
    ReadAs<std::array<float, 3>>(text);
    ReadAs<std::map<std::string, int32_t>>(text);
    ReadAs<std::map<int32_t, Entry>>(text);
    ReadAs<std::optional<int32_t>>(text);
    ReadAs<game::ObjectValue>(text);
    ReadAs<game::Loadout>(text);
    try {
        (void)game::QarnoSerializier::JSONDeserialize(text);
    } catch (const game::ValueTextError&) {
    }
    // Through the store, as the game reads a value: a default comes back for anything unreadable.
    engine::Preferences().SetString("fuzz", std::string(text));
    (void)game::BaseProfile::ResolveValue<int32_t>("fuzz", 0);
    engine::Preferences().SetString("fuzz", std::string(text));
    (void)game::BaseProfile::ResolveValue<Entry>("fuzz", Entry{});
    engine::Preferences().SetString("Loadout", std::string(text));
    game::PlayerStoreProfile::LoadLoadout();
    engine::Preferences().SetString("fuzzLength", std::string(text));
    (void)game::BaseProfile::ResolveArray<float>("fuzz");
    // The store's bought items: a damaged keys or values array.
    engine::Preferences().SetString("BoughtItemsKeysLength", std::string(text));
    engine::Preferences().SetString("BoughtItemsKeys0", std::string(text));
    engine::Preferences().SetString("BoughtItemsValuesLength", std::string(text));
    engine::Preferences().SetString("GemsBoughtItemsKeysLength", std::string(text));
    game::ShopManager::LoadBI();
    return 0;
}
