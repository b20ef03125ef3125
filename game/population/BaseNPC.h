#pragma once
// The host of a city NPC: it links the model and the NPC's status, installs the behaviour
// controller of the kind asked for (a pooled copy of the template linked for that kind, hung
// under the NPC; the one it replaces goes back to the pool) and takes the alarms that the
// status hears: someone the NPC is not friendly with switches it to its combat controller,
// which takes the disturber for a target and returns to the quiet kind once it has lost him.
// Issued from the pool it starts with its quiet kind; a second later, and every second after,
// it sends itself back to the pool once it stands outside the active sectors or the player
// rides the metro. It gives the NPC its voice.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/population/TalkingObject.h"
#include "game/runtime/IInitable.h"
#include "game/runtime/SlowUpdateProc.h"

namespace game {

class HitEntity;
class BaseStatusNPC;
class BaseControllerNPC;

class BaseNPC : public engine::Component, public IInitable {
public:
    // Seconds an issued NPC stays before it first looks whether it is still in the world.
    static constexpr float ToCheckSectorTime = 1.f;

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
    engine::Ref<engine::Body> NPCRigidbody;
    // Controllers that bring their own animator controller put it here.
    engine::Ref<engine::Animator> NPCAnimator;
    // The root of the model's bones (ragdolls copy its pose).
    engine::Ref<engine::SceneObject> RootModel;
    engine::Ref<SpecificNPCLinks> SpecificNpcLinks;
    engine::Ref<BaseStatusNPC> StatusNpc;
    engine::Ref<TalkingObject> NPCPhrases;
    // Found among the children on creation when not set.
    engine::Ref<game::WaterSensor> WaterSensor;

    // --- run-time state
    NPCControllerType currentControllerType = NPCControllerType::None;
    engine::Ref<BaseControllerNPC> currentNpcController;
    std::optional<SlowUpdateProc> slowUpdateProc;  // 1 s, made on creation
    float toCheckSectorTimer = 0.f;

    BaseControllerNPC* CurrentController() const { return currentNpcController.Get(); }
    NPCControllerType CurrentControllerType() const { return currentControllerType; }

    // --- in slot order
    // Issued from the pool: the quiet kind installed, the look at the sectors a second away.
    void Init() override;
    // Returned: the controller de-initialised and pooled.
    void DeInit() override;
    // Someone disturbed the NPC. Nothing when the disturber's side is friendly with the NPC's;
    // otherwise the combat controller takes over and hunts him.
    virtual void OnAlarm(HitEntity* disturber);
    void ChangeController(NPCControllerType type);
    // Installs the controller of the kind (nothing changes when it is installed already) and
    // hands back the installed one. Without a template linked for the kind it logs
    // "Controller type '<kind>' for NPC '<name>' not assigned!" and keeps the controller it has.
    virtual void ChangeController(NPCControllerType type, BaseControllerNPC*& controller);
    // The installed controller de-initialised and back in the pool; the kind is None.
    void DeInitCurrentController();
    // Says a phrase of the kind when the voice is free (see TalkingObject).
    void TryTalk(TalkingObject::PhraseType type);

    void OnCreate() override;
    // Ticks the once-a-second look at the sectors and the metro.
    void OnPhysicsStep() override;
    // Hands the animator's IK pass to the installed controller.
    void OnIKPass(int layer) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Controllers", &BaseNPC::Controllers);
        v.Field("QuietControllerType", &BaseNPC::QuietControllerType);
        v.Field("NPCRigidbody", &BaseNPC::NPCRigidbody);
        v.Field("NPCAnimator", &BaseNPC::NPCAnimator);
        v.Field("RootModel", &BaseNPC::RootModel);
        v.Field("SpecificNpcLinks", &BaseNPC::SpecificNpcLinks);
        v.Field("StatusNpc", &BaseNPC::StatusNpc);
        v.Field("NPCPhrases", &BaseNPC::NPCPhrases);
        v.Field("WaterSensor", &BaseNPC::WaterSensor);
    }

private:
    // The first template linked for the kind, or null.
    engine::SceneObject* ControllerTemplate(NPCControllerType type) const;
    void InitController(engine::SceneObject& prefab, NPCControllerType type);
    // Out of the active sectors, or the player in the metro: back to the pool.
    void SlowUpdate();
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
