#pragma once
// The metro's switchboard: the stations register with it, it knows the station the hero is at
// and the one he chose to ride to, and it runs a ride: the get-in button plays the station's
// entry cutscene, eases a low police alert and opens the station panel; the chosen terminus'
// exit cutscene puts the hero out there. While a ride is on, the city's people keep away
// (NPCs ask IsPlayerInMetro). Every 2 s the get-in button hides once the hero is more than
// 7 m from the current station.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "game/runtime/SlowUpdateProc.h"

namespace game {

class Metro;
class MetroPanel;

class MetroManager : public engine::Component {
public:
    // Seconds between looks at the hero's distance from the current station.
    static constexpr float SlowUpdatePeriod = 2.f;
    // Beyond this the get-in button hides.
    static constexpr float GetInButtonDistance = 7.f;
    // Police stars (1 and 2) that a ride eases, and the relation added, twice.
    static constexpr float PoliceRelationEase = 2.f;

    bool InMetro = false;
    engine::Ref<Metro> CurrentMetro;
    engine::Ref<game::MetroPanel> MetroPanel;
    std::vector<engine::Ref<Metro>> Metros;
    engine::Ref<Metro> TerminusMetro;
    engine::Ref<engine::SceneObject> player;
    std::unique_ptr<SlowUpdateProc> slowUpdate;
    engine::Ref<engine::SceneObject> getInButton;

    // The registered manager; throws "Metro Manager not find" without one.
    static MetroManager& Instance();
    static bool InstanceExists() { return instance.Live() != nullptr; }
    static MetroManager* InstanceOrNull() { return instance.Live(); }

    void OnCreate() override;
    // The hero and the get-in button (the entry manager's, unless set here).
    void OnStart() override;
    void OnPhysicsStep() override;

    void RegisterMetro(Metro* m);
    void SetTerminus(Metro* metro);
    // The get-in button: the current station's entry cutscene, unless a ride is on or the hero
    // is at no station.
    void GetInMetro();
    // The ride to the terminus: play resumes and the terminus' exit cutscene puts him out there.
    void TakeTheSubway();
    // Out again at the station he came in by.
    void ExitMetro();
    // The entry cutscene has ended: a low police alert is eased and the panel opens.
    void OnEnteredMetro();
    // 1 or 2 stars: the police relation rises by 2, twice; other levels stay.
    static void EasePolice();
    void ShowGetInButton(bool show);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("InMetro", &MetroManager::InMetro);
        v.Field("CurrentMetro", &MetroManager::CurrentMetro);
        v.Field("MetroPanel", &MetroManager::MetroPanel);
        v.Field("Metros", &MetroManager::Metros);
        v.Field("player", &MetroManager::player);
        v.Field("getInButton", &MetroManager::getInButton);
        v.Method("GetInMetro", &MetroManager::GetInMetro);
        v.Method("TakeTheSubway", &MetroManager::TakeTheSubway);
        v.Method("ExitMetro", &MetroManager::ExitMetro);
    }

private:
    void SlowUpdate();

    static inline engine::Ref<MetroManager> instance;
};

}  // namespace game
