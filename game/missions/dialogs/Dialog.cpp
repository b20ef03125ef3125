/*
 * Reads and writes a Dialog as JSON through the save serializer. Text that makes the reader throw
 * is logged and gives an empty optional, so callers test the result instead of catching.
 */
#include "game/missions/dialogs/Dialog.h"

#include <exception>

#include "engine/platform/Log.h"
#include "game/runtime/QarnoSerializier.h"

namespace game {

GAME_SAVE_TYPE(Dialog, "Dialog");
GAME_SAVE_TYPE(Dialog::DialogReplica, "Dialog+DialogReplica");

std::optional<Dialog> Dialog::FromJson(std::string_view text) {
    try {
        return QarnoSerializier::JSONDeserialize<Dialog>(text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Dialog text can't be read: ") + e.what());
        return std::nullopt;
    }
}

std::string Dialog::ToJson() const { return QarnoSerializier::JSONSerialize(*this); }

}  // namespace game
