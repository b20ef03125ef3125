#pragma once
// The robot that folds itself into a car and back. It sits on the robot's body: the hero's,
// when the hero's model is a robot (he presses Action), or a hostile robot NPC's, which rides
// through the city as a disguised traffic car until its chase ends beside the hero. Each
// direction is a timed routine: the visible robot gives way to a transformation model that
// plays the folding animation while a blocking box grows; robot to car then takes a pooled
// car and seats the body in it (the car's health is the robot's own health stat, so damage to
// the car is damage to the robot), car to robot puts the body back on the road and the car
// back into the pool, then hands the robot its controls (or, for an NPC, its fight).
//
// A request within a second of the last one, or while a routine runs, is ignored; a request
// without room for the other form is spent with the `Fail` sound.

#include <cstdint>
#include <limits>
#include <span>

#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/runtime/sound/TypeOfSound.h"

namespace engine {
struct Collision;
}

namespace game {

class AnimationController;
class BaseNPC;
class DontGoThroughThings;
class HitEntity;

enum class TransformerForm : int32_t { Robot = 0, Car = 1 };
inline constexpr engine::EnumEntry<TransformerForm> kTransformerFormNames[] = {{TransformerForm::Robot, "Robot"},
                                                                               {TransformerForm::Car, "Car"}};
constexpr std::span<const engine::EnumEntry<TransformerForm>> EnumMembers(TransformerForm) { return kTransformerFormNames; }

// The other party of a robot body's contact, for its collision sound.
struct TransformerContact {
    int32_t layer = -1;
    bool hasBody = false;
    float bodyMass = 0.f;
};

// The sound of a robot body's contact at that speed along the normal (none for nothing), and
// whether the light-prop lock-out restarts. Layers are the vehicles' resolved layer numbers.
struct TransformerHitSound {
    TypeOfSound sound = TypeOfSound::None;
    bool restartsHitTimer = false;
};
TransformerHitSound TransformerHitSoundFor(const TransformerContact& other, float impact, float hitTimer);

class Transformer : public engine::Component {
public:
    static constexpr float relativeSpeedForHitSmallDynamic = 7.f;
    static constexpr float relativeSpeedForStrongHit = 30.f;
    // Props lighter than this sound like a person hit.
    static constexpr float LightPropMass = 5.f;
    // The room a robot needs above the spot it unfolds on, and how far above the road the
    // look starts.
    static constexpr float RobotRoomHeight = 4.f;
    static constexpr float RobotRoomLift = 0.2f;
    static constexpr const char* TransformatingParameter = "Transformating";
    static constexpr const char* SpeedParameter = "SpeedMultipler";
    // The debug lines of the routines.
    static constexpr const char* InitedLine = "Заинициэйтился";
    static constexpr const char* PlayStartLine = "Начал проигрывать трансформацию";
    static constexpr const char* PlayEndLine = "Закончил проигрывать трансформацию";

    // --- fields, in declaration order
    bool DebugLog = false;
    TransformerForm currentForm = TransformerForm::Robot;
    engine::Ref<engine::SceneObject> robotModel;
    // Plays the folding animation; its animator is `transformAnimator`.
    engine::Ref<engine::SceneObject> transformationModel;
    bool transformating = false;
    // Wait before the robot-to-car animation starts, and the animation's length both ways.
    float timeToTPose = 0.3f;
    float timeToTransformation = 3.54f;
    // The pooled car of the car form (for the hero a DrivableCarForTransformer).
    engine::TemplateRef carPrefab;
    // Where the car stands relative to the robot, in the robot's right, up and forward axes.
    glm::vec3 carOffset{0.f};
    // The blocking box that grows while folding.
    engine::Ref<engine::BoxCollider> transformationCollider;
    bool isPlayer = false;
    // Playback speed of the folding animation; robot to car plays it backwards.
    float animationDirection = 1.f;
    // Layers that leave no room for a transformation.
    uint32_t SpaceCheckMask = 0;
    engine::Ref<engine::Animator> mainAnimator;
    engine::Ref<engine::Animator> transformAnimator;
    engine::Ref<AnimationController> mainController;
    engine::Ref<BaseNPC> baseNpc;
    glm::vec3 trColSize{0.f};
    glm::vec3 trColCenter{0.f};
    engine::Ref<HitEntity> owner;
    engine::Ref<DontGoThroughThings> dontGoThroughThings;
    // The car standing for the robot.
    engine::Ref<engine::SceneObject> car;
    float transformationStartTime = 0.f;
    engine::Ref<engine::Body> rb;
    bool inited = false;
    float hitTimer = 1.f;
    uint32_t bigDynamicLayer = 0;
    // Game time of the last request. It starts far in the past, so that a request in the first
    // second of play is taken.
    float transformationTryTime = std::numeric_limits<float>::lowest();
    float transformationTryCD = 1.f;

    // Once: shows the robot, takes the form, finds the body's parts, shrinks and hides the box.
    void Init(TransformerForm form);
    // Stops the routines and hides the box and the transformation model; Init may run again.
    void DeInit();
    void Transform() { Transform(nullptr, nullptr); }
    // A request: into the other form, when there is room and no routine runs. `existingCar`
    // is the car a robot in disguise stands in (the car form it starts from); `target` the
    // one an NPC robot goes for once it stands.
    void Transform(engine::SceneObject* existingCar, HitEntity* target);
    // Back to the robot at once, without the animation.
    void ResetToRobotForm();
    bool EnoughSpaceForCar();
    bool EnoughSpaceForRobot();
    engine::Routine TransformToCarCorutine();
    engine::Routine TransformToRobotCorutine(engine::Ref<engine::SceneObject> existingCar, engine::Ref<HitEntity> target);
    // The collision sound of a contact.
    void Effects(const engine::Collision& collision);

    // The car standing for the robot, or none.
    engine::SceneObject* Car() const { return car.Get(); }

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnCollisionBegin(const engine::Collision& collision) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &Transformer::DebugLog);
        v.Field("currentForm", &Transformer::currentForm);
        v.Field("robotModel", &Transformer::robotModel);
        v.Field("transformationModel", &Transformer::transformationModel);
        v.Field("timeToTPose", &Transformer::timeToTPose);
        v.Field("timeToTransformation", &Transformer::timeToTransformation);
        v.Field("carPrefab", &Transformer::carPrefab);
        v.Field("carOffset", &Transformer::carOffset);
        v.Field("transformationCollider", &Transformer::transformationCollider);
        v.Field("isPlayer", &Transformer::isPlayer);
        v.Field("animationDirection", &Transformer::animationDirection);
        v.Field("SpaceCheckMask", &Transformer::SpaceCheckMask);
        v.Field("transformationTryCD", &Transformer::transformationTryCD);
    }

private:
    // carOffset in the body's own axes.
    glm::vec3 CarOffsetInWorld() const;
    // Swaps the robot for the transformation model playing the animation at `speed`.
    void StartAnimation(float speed);
    // The car-to-robot steps that put the robot back on the road: the body out of the car,
    // the car's health its own again and the car back in the pool.
    void LeaveCar();
    // The car's health its own again and the car back in the pool.
    void GiveCarBack();
    // The NPC's behaviour controller switched on or off.
    void EnableNpcController(bool on);
    // The hero leaves the car's seat at once; false when that took this robot away.
    bool HeroGetsOut();
    void SetBoxShown(bool shown);

    bool boxMeasured = false;
};

}  // namespace game
