/*
 * Reads and writes two mission records through BaseProfile, with the enum member's name as the
 * store key. Nothing is cached here, so each getter call resolves its record again.
 */
#include "game/missions/QwestProfile.h"

#include "engine/core/Enum.h"
#include "game/missions/QwestProfileList.h"
#include "game/runtime/BaseProfile.h"

namespace game {

namespace {

std::string_view Key(QwestProfileList key) { return engine::EnumName(key); }

}  // namespace

std::map<std::string, bool> QwestProfile::QwestStatus() {
    // With the empty map as default, IsDone answers false for any name until a record is stored.
    return BaseProfile::ResolveValue<std::map<std::string, bool>>(Key(QwestProfileList::QwestStatus), {});
}

void QwestProfile::SetQwestStatus(const std::map<std::string, bool>& status) {
    BaseProfile::StoreValue(status, Key(QwestProfileList::QwestStatus));
}

bool QwestProfile::QwestArrow() { return BaseProfile::ResolveValue<bool>(Key(QwestProfileList::QwestArrow), true); }

void QwestProfile::SetQwestArrow(bool show) { BaseProfile::StoreValue(show, Key(QwestProfileList::QwestArrow)); }

bool QwestProfile::IsDone(const std::string& name) {
    const std::map<std::string, bool> status = QwestStatus();
    const auto it = status.find(name);
    // A name stored with false counts as not done, just like an absent one.
    return it != status.end() && it->second;
}

}  // namespace game
