#pragma once
// The host of a city NPC: it links the model and the NPC's status, installs the behaviour
// controller of the kind asked for (a pooled copy of the template linked for that kind, hung
// under the NPC; the one it replaces goes back to the pool) and takes the alarms that the
// status hears: someone the NPC is not friendly with switches it to its combat controller,
// which takes the disturber for a target and returns to the quiet kind once it has lost him.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/population/SpecificNPCLinks.h"

namespace game {

class HitEntity;
class BaseStatusNPC;
class BaseControllerNPC;

class BaseNPC : public engine::Component {
public:
    // The behaviour controllers an NPC switches between.
    enum class NPCControllerType : int32_t { None = -1, Simple = 0, Smart = 1, Pedestrian = 2 };

    // Which controller template serves a kind.
    struct NPCControllerLink {
        NPCControllerType ControllerType = NPCControllerType::None;
        engine::TemplateRef Controller;  // a template with a BaseControllerNPC

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("ControllerType", &NPCControllerLink::ControllerType);
            v.Field("Controller", &NPCControllerLink::Controller);
        }
    };

    // --- editor-set, in declaration order
    std::vector<NPCControllerLink> Controllers;
    // The NPC's calm controller kind, the one it returns to after a fight.
    NPCControllerType QuietControllerType = NPCControllerType::Pedestrian;
    // Controllers that bring their own animator controller put it here.
    engine::Ref<engine::Animator> NPCAnimator;
    engine::Ref<SpecificNPCLinks> SpecificNpcLinks;
    engine::Ref<BaseStatusNPC> StatusNpc;

    // --- run-time state
    NPCControllerType currentControllerType = NPCControllerType::None;
    engine::Ref<BaseControllerNPC> currentNpcController;

    BaseControllerNPC* CurrentController() const { return currentNpcController.Get(); }
    NPCControllerType CurrentControllerType() const { return currentControllerType; }

    // --- in slot order
    // Someone disturbed the NPC. Nothing when the disturber's side is friendly with the NPC's;
    // otherwise the combat controller takes over and hunts him.
    virtual void OnAlarm(HitEntity* disturber);
    void ChangeController(NPCControllerType type);
    // Installs the controller of the kind (nothing changes when it is installed already) and
    // hands it back. Throws "Controller type '<kind>' for NPC '<name>' not assigned!" when no
    // template is linked for the kind; the previous controller is gone by then.
    virtual void ChangeController(NPCControllerType type, BaseControllerNPC*& controller);
    // The installed controller de-initialised and back in the pool; the kind is None.
    void DeInitCurrentController();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Controllers", &BaseNPC::Controllers);
        v.Field("QuietControllerType", &BaseNPC::QuietControllerType);
        v.Field("NPCAnimator", &BaseNPC::NPCAnimator);
        v.Field("SpecificNpcLinks", &BaseNPC::SpecificNpcLinks);
        v.Field("StatusNpc", &BaseNPC::StatusNpc);
    }

private:
    void InitController(engine::SceneObject& prefab);
};

inline constexpr engine::EnumEntry<BaseNPC::NPCControllerType> kNPCControllerTypeNames[] = {
    {BaseNPC::NPCControllerType::None, "None"},
    {BaseNPC::NPCControllerType::Simple, "Simple"},
    {BaseNPC::NPCControllerType::Smart, "Smart"},
    {BaseNPC::NPCControllerType::Pedestrian, "Pedestrian"}};
constexpr std::span<const engine::EnumEntry<BaseNPC::NPCControllerType>> EnumMembers(BaseNPC::NPCControllerType) {
    return kNPCControllerTypeNames;
}

}  // namespace game

// The status names the host and the host the status: each header completes the other.
#include "game/population/BaseStatusNPC.h"
