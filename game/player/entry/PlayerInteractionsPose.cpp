// The entry manager's move onto the seat, the bone alignment into the driver pose, and the
// rig look-ups of vehicles and ridden animals.

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/animation/MyCustomIK.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/rides/DrivableAnimal.h"
#include "game/vehicles/rides/DrivableBike.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSpecific.h"

namespace game {

// --- onto the seat, each frame ------------------------------------------------------------

engine::Transform* PlayerInteractionsManager::SeatTarget(DrivableVehicle& vehicle, const glm::vec3& heroPosition) const {
    // A motorbike has two entry points, 0 on its left and 1 on the other side, while the other
    // kinds use 0. Pulling out an NPC driver takes point 3 instead, but not on a motorbike. For
    // example, a car with forceEnter gives 3, and a motorbike with the hero on its right gives 1
    // whatever forceEnter says.
    const bool motorbike = vehicle.GetVehicleType() == VehicleType::Motorbike;
    size_t index = motorbike && !vehicle.PointOnTheLeft(heroPosition) ? 1 : 0;
    if (forceEnter && !motorbike) index = 3;
    return vehicle.EnterFromPosition(index);
}

void PlayerInteractionsManager::OnFrame() {
    if (!MovePlayerToVehicle) return;
    DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    game::Player* hero = Player();
    if (!vehicle || !hero) {
        MovePlayerToVehicle = false;
        return;
    }
    engine::Transform& t = hero->GetTransform();
    // Asked anew each frame from the hero's current position, so a motorbike's side follows where
    // he stands now, not where he stood when the move began.
    engine::Transform* target = SeatTarget(*vehicle, t.Position());
    if (!target) {
        MovePlayerToVehicle = false;
        return;
    }
    // Share of the remaining way covered this frame. At the default speed of 10, a 0.02 s frame
    // covers 0.2 of it. From 0.1 s upward the clamp holds it at 1, so a long frame lands on the
    // point instead of overshooting.
    const float rate = std::clamp(engine::Time::DeltaTime() * MovePlayerToVehicleSpeed, 0.f, 1.f);
    t.SetPosition(t.Position() + (target->Position() - t.Position()) * rate);
    // The turn is not scaled by frame time: the default of 1 faces him fully in the first frame,
    // and a smaller value turns him faster at higher frame rates.
    t.SetRotation(glm::slerp(t.Rotation(), target->Rotation(), RotatePlayerToVehicleSpeed));
    const glm::vec3 rest = target->Position() - t.Position();
    // The move covers a share of what is left, so it nears the point without quite arriving;
    // within about 0.32 units (the root of 0.1) the body is put exactly onto it. From 2 units away
    // at 0.2 per frame, that happens after nine frames.
    if (glm::dot(rest, rest) < SeatReachedSqr) {
        MovePlayerToVehicle = false;
        t.SetPositionAndRotation(target->Position(), target->Rotation());
        if (engine::NavMeshAgent* navigation = hero->agent.Live()) navigation->SetEnabled(false);
    }
}

// --- bone alignment, after each frame -------------------------------------------------------

void PlayerInteractionsManager::AfterFrame() {
    AnimationController* locomotion = animationController();
    if (!locomotion || !locomotion->tweakStart) return;
    // Repeated on each aligning frame, since a running animator would write its own pose over the
    // bones set below.
    if (engine::Animator* animator = locomotion->MainAnimator.Get()) animator->SetEnabled(false);
    // The time is tested before it is advanced, so a fresh start aligns for at least two frames
    // even with a time-out of 0. The frame that ends the alignment still runs the blend below once
    // more.
    if (tweakTimer > tweakTimeOut) {
        locomotion->tweakStart = false;
        tweakTimer = 0.f;
        sitInVehicle = true;
        SetEnabled(true);
    } else {
        tweakTimer += engine::Time::DeltaTime();
    }
    if (DrivableVehicle* vehicle = LastDrivableVehicle.Live()) TweakingTic = vehicle->ToSitPositionLerpTic;
    // Both calls turn the hips, so they close more than one tic per frame: at 0.2, a 90 degree
    // difference drops to 72 and then to 57.6.
    MoveCharacterToSitPosition(characterHips.Get(), driverHips.Get(), TweakingTic);
    TweakingSkeleton(characterHips.Get(), driverHips.Get(), TweakingTic);
}

void PlayerInteractionsManager::MoveCharacterToSitPosition(engine::Transform* character, engine::Transform* sample,
                                                           float tic) {
    if (!character || !sample) return;
    // The hips become a sibling of the driver's hips, so the vehicle carries them from here on.
    // ResetCharacterHipsParent has to bring them back under the hero's rig after the ride.
    character->SetParent(sample->Parent(), true);
    // The tic is a fraction per call, not per second: 0.2 leaves 0.8 of the gap each time, about a
    // tenth after ten calls. From 1 upward the pose is copied outright.
    if (tic < 1.f) {
        const float t = std::clamp(tic, 0.f, 1.f);
        character->SetPosition(character->Position() + (sample->Position() - character->Position()) * t);
        character->SetRotation(glm::slerp(character->Rotation(), sample->Rotation(), tic));
    } else {
        character->SetPositionAndRotation(sample->Position(), sample->Rotation());
    }
}

void PlayerInteractionsManager::TweakRecursive(engine::Transform* character, engine::Transform* sample, float tic) {
    // The parent turns before its children because these are world rotations, and turning it
    // afterwards would swing the children away again. Only rotations are taken over, so the hero
    // keeps his own bone lengths.
    character->SetRotation(tic < 1.f ? glm::slerp(character->Rotation(), sample->Rotation(), tic) : sample->Rotation());
    for (engine::Transform* child : character->Children()) {
        // Bones pair by name with the sample's direct children.
        for (engine::Transform* candidate : sample->Children()) {
            // The first candidate of that name wins. A bone without a partner is skipped with
            // everything below it and merely follows its parent.
            if (candidate->Owner().Name() == child->Owner().Name()) {
                TweakRecursive(child, candidate, tic);
                break;
            }
        }
    }
}

void PlayerInteractionsManager::TweakingSkeleton(engine::Transform* character, engine::Transform* sample, float tic) {
    if (character && sample) TweakRecursive(character, sample, tic);
    const DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    const VehicleType kind = vehicle ? vehicle->GetVehicleType() : VehicleType::None;
    // Two-wheelers count as seated only when the time-out in AfterFrame has passed; for the other
    // kinds the first call is enough.
    if (kind != VehicleType::Bicycle && kind != VehicleType::Motorbike) sitInVehicle = true;
}

void PlayerInteractionsManager::TweakingSkeletonForAnimal(engine::Transform* character, engine::Transform* sample,
                                                          float tic) {
    if (character && sample) TweakRecursive(character, sample, tic);
}

void PlayerInteractionsManager::StopTweakingSkeleton() {
    if (AnimationController* locomotion = animationController()) locomotion->tweakStart = false;
}

// --- rigs ------------------------------------------------------------------------------------

engine::Transform* PlayerInteractionsManager::GetDriverHips(DrivableVehicle* vehicle) {
    // The rig found is also stored in skeletonInVehicle, which SwitchSkeletons(true) needs. A null
    // vehicle fails both casts, clears that field and returns null.
    engine::Transform* rig = nullptr;
    if (auto* bike = dynamic_cast<DrivableBike*>(vehicle)) {
        rig = bike->metarig.Get();
    } else if (auto* animal = dynamic_cast<DrivableAnimal*>(vehicle)) {
        rig = animal->metarig.Get();
    } else if (VehicleController* bound = vehicle ? vehicle->controller.Get() : nullptr) {
        const game::VehicleSpecific* specific = bound->VehicleSpecific.Get();
        engine::Transform* skeleton = specific ? specific->PlayerSkeleton() : nullptr;
        rig = skeleton ? skeleton->FindChild(kMetaRigName) : nullptr;
    }
    skeletonInVehicle.Reset(rig);
    return rig ? rig->FindChild(kHipsName) : nullptr;
}

void PlayerInteractionsManager::GetAnimalSkeleton() {
    // The rig stored is the hero's own, not the animal's; without a hero the previous one stays.
    if (game::Player* hero = Player()) skeletonOfCharacter.Reset(hero->GetMetarig());
}

engine::Transform* PlayerInteractionsManager::GetAnimalMetaRig(AnimalSpecific* animal) {
    skeletonInAnimal.Reset(animal ? animal->metarig.Get() : nullptr);
    return skeletonInAnimal.Get();
}

engine::Transform* PlayerInteractionsManager::GetAnimalHips(AnimalSpecific* animal) {
    // Refreshes skeletonInAnimal as well as animalHips; a null animal clears both.
    engine::Transform* rig = GetAnimalMetaRig(animal);
    animalHips.Reset(rig ? rig->FindChild(kHipsName) : nullptr);
    return animalHips.Get();
}

void PlayerInteractionsManager::SwitchSkeletons(bool on, bool isAnimatorRebind) {
    engine::Transform* rig = skeletonOfCharacter.Get();
    if (!rig) return;
    if (on) {
        engine::Transform* driverRig = skeletonInVehicle.Get();
        if (!driverRig) return;
        engine::Transform* seat = driverRig->Parent();
        // The hero's rig goes beside the driver's rig, under the same parent.
        rig->SetParent(seat, true);
        driverRig->SetParent(seat, true);
        if (isAnimatorRebind) {
            if (auto* bike = dynamic_cast<DrivableBike*>(LastDrivableVehicle.Live()))
                if (engine::Animator* animator = bike->animator()) animator->Rebind();
        }
        return;
    }
    game::Player* hero = Player();
    if (!hero) return;
    engine::SceneObject* model = hero->rootModel.Get();
    rig->SetParent(model ? &model->GetTransform() : &hero->GetTransform(), true);
    if (isAnimatorRebind) {
        if (AnimationController* locomotion = animationController())
            if (engine::Animator* animator = locomotion->MainAnimator.Get()) animator->Rebind();
        // Only a rebind puts the rig back to the model's origin with no rotation.
        rig->SetLocalPosition(glm::vec3(0.f));
        rig->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    }
}

void PlayerInteractionsManager::ResetCharacterHipsParent() {
    engine::Transform* hips = characterHips.Get();
    engine::Transform* rig = skeletonOfCharacter.Get();
    if (!hips || !rig) return;
    // The hips still hold the seat pose, so the stored rest pose is written once they are under
    // the rig again.
    hips->SetParent(rig, false);
    hips->SetLocalPosition(hipsRestPosition);
    hips->SetLocalRotation(hipsRestRotation);
}

void PlayerInteractionsManager::ResetAnimalHipsParent() {
    // Works on playerHip, not characterHips, and restores no rest pose.
    engine::Transform* hips = playerHip.Get();
    engine::Transform* rig = skeletonOfCharacter.Get();
    if (hips && rig) hips->SetParent(rig, true);
}

void PlayerInteractionsManager::SetEnabled(bool enabled) {
    const DrivableVehicle* vehicle = LastDrivableVehicle.Live();
    const VehicleController* bound = vehicle ? vehicle->controller.Get() : nullptr;
    const auto* moto = bound ? dynamic_cast<const MotorcycleSpecific*>(bound->VehicleSpecific.Get()) : nullptr;
    MyCustomIK* hands = moto ? moto->HandsIKController.Get() : nullptr;
    // Anything but a motorcycle with a hand solver ends here, so callers need not check the kind.
    if (!hands || hands->Limbs.empty()) return;
    hands->Limbs[0].IsEnabled = enabled;
    if (hands->Limbs.size() > 1) hands->Limbs[1].IsEnabled = enabled;
}

}  // namespace game
