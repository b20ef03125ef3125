#pragma once
// Member-name tables of enumerations. A game enumeration declares its table next to itself:
//
//   enum class Faction : int { None = -1, Player = 0 };
//   inline constexpr engine::EnumEntry<Faction> kFactionNames[] = {{Faction::None, "None"}, ...};
//   constexpr std::span<const engine::EnumEntry<Faction>> EnumMembers(Faction) { return kFactionNames; }
//
// Content files and the save format write enumerations by member name through this table.

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumEntry {
    E value;
    const char* name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumMembers(e) };
};

template <NamedEnum E>
constexpr auto MembersOf() {
    return EnumMembers(E{});
}

// Name of a member; nullptr when the value is not a declared member.
template <NamedEnum E>
constexpr const char* EnumName(E value) {
    for (const auto& m : MembersOf<E>())
        if (m.value == value) return m.name;
    return nullptr;
}

template <NamedEnum E>
constexpr std::optional<E> EnumParse(std::string_view name) {
    for (const auto& m : MembersOf<E>())
        if (name == m.name) return m.value;
    return std::nullopt;
}

template <NamedEnum E>
constexpr size_t EnumCount() {
    return MembersOf<E>().size();
}

}  // namespace engine
