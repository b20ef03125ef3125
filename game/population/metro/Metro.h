#pragma once
// A metro station: where the hero walks in (its entry cutscene), where he comes out (its exit
// cutscene, at the entry point), its map mark, and the box in front of it that is cleared of
// vehicles while he walks in. The hero on foot stepping into the station's trigger makes it
// the current station and shows the get-in button.

#include <vector>

#include "engine/core/MathFieldCodecs.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Body.h"
#include "game/missions/cutscenes/CutsceneManager.h"

namespace engine {
class Collider;
}

namespace game {

class MetroMarkForMiniMap;

class Metro : public engine::Component {
public:
    engine::Ref<engine::Transform> EnterPoint;
    engine::Ref<CutsceneManager> MainEnterCutsceneManager;
    engine::Ref<CutsceneManager> MainExitCutsceneManager;
    engine::Ref<MetroMarkForMiniMap> MetroMark;
    // In the station's own axes.
    engine::Bounds DeathBox;
    std::vector<engine::Ref<engine::Body>> m_ObstructiveRigids;

    // The map mark below the station when none is set.
    void OnCreate() override;
    // Registers with the metro manager.
    void OnStart() override;
    // The hero on foot: this station becomes current and the get-in button shows.
    void OnTriggerBegin(engine::Collider& other) override;

    // Plays the entry cutscene: `callback` after it, the ride called off when it is stopped.
    void EnterInMetro(CutsceneManager::Callback callback);
    // Puts the hero out here: at the entry point, with the exit cutscene; the ride ends with it.
    void ExitFromMetro();
    // Every vehicle with a body in the death box goes.
    void RemoveObstructive();
    // Whether the collider is the hero on foot (not flying, not in a vehicle).
    static bool IsPlayerOnFoot(const engine::Collider& other);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("EnterPoint", &Metro::EnterPoint);
        v.Field("MainEnterCutsceneManager", &Metro::MainEnterCutsceneManager);
        v.Field("MainExitCutsceneManager", &Metro::MainExitCutsceneManager);
        v.Field("MetroMark", &Metro::MetroMark);
        v.Field("DeathBox", &Metro::DeathBox);
    }
};

}  // namespace game
