#pragma once
// A named conversation of a mission: its lines in order, each spoken by an actor. Missions
// hand dialogs over as the save format's JSON text of a Dialog:
//   {"DialogName":"Intro","SaveDialog":false,
//    "Replics":[{"Actor":"Chief","Replica":"Hello."}, ...],"$type":"Dialog"}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/runtime/SaveCodec.h"

namespace game {

class Dialog {
public:
    struct DialogReplica {
        std::string Actor;    // the speaker shown
        std::string Replica;  // the line

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("Actor", &DialogReplica::Actor);
            v.Field("Replica", &DialogReplica::Replica);
        }
    };

    std::string DialogName;
    bool SaveDialog = false;  // marks the dialog for the editor's export
    std::vector<DialogReplica> Replics;

    // The dialog of a JSON text; none (logged) for a text that cannot be read as one.
    static std::optional<Dialog> FromJson(std::string_view text);
    std::string ToJson() const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DialogName", &Dialog::DialogName);
        v.Field("SaveDialog", &Dialog::SaveDialog);
        v.Field("Replics", &Dialog::Replics);
    }
};
GAME_SAVE_NAMED(Dialog);
GAME_SAVE_NAMED(Dialog::DialogReplica);

}  // namespace game
