#pragma once
// The list of running missions on the pause menu, rebuilt each time it opens: one record per
// running mission, in start order, showing its title and current step, the marked one on the
// marked background; the first record alone shows while no mission runs. Tapping a record
// marks its mission (not during a massacre), its cancel button gives the mission up.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace game {

class Qwest;

class QwestUIRecord : public engine::Component {
public:
    // The mission it shows, or none.
    game::Qwest* Qwest = nullptr;

    // Marks its mission (while the marked mission may change) and reviews the list.
    void RecordClick();
    // Gives its mission up: the countdown ends when it is the mission's, and the mission fails.
    void CancelQwest();

    template <class V>
    static void DescribeFields(V& v) {
        v.Method("RecordClick", &QwestUIRecord::RecordClick);
        v.Method("CancelQwest", &QwestUIRecord::CancelQwest);
    }
};

class QwestPanelManager : public engine::Component {
public:
    engine::SpritePtr markSprite;
    engine::SpritePtr defaultSprite;
    // Record 0 is the line for no mission; records 1 and up show missions.
    std::vector<engine::Ref<QwestUIRecord>> Records;

    void OnPanelOpen();
    void ReloadRecords();
    void ReviewRecords();

    void OnEnable() override { OnPanelOpen(); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("markSprite", &QwestPanelManager::markSprite);
        v.Field("defaultSprite", &QwestPanelManager::defaultSprite);
        v.Field("Records", &QwestPanelManager::Records);
    }
};

}  // namespace game
