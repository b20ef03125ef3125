// The hero's side of vehicles: the seat and the walk to a vehicle. Placeholders until the
// vehicle-seat work fills them; on foot the hero moves relative to the camera.
#include "game/player/Player.h"

namespace game {

void Player::GetInOutVehicle(bool isInOut, bool force, DrivableVehicle* vehicle, bool crash) {
    (void)isInOut, (void)force, (void)vehicle, (void)crash;
}

void Player::EnterToVehicleInstantly(DrivableVehicle* vehicle) { (void)vehicle; }

void Player::ForcedOutOfTheVehicle(glm::vec3 offset, DrivableVehicle* vehicle) { (void)offset, (void)vehicle; }

void Player::JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                                bool lookOnVehicleFirst, bool jumpInAir, bool revertYRotateOnFinish,
                                DrivableVehicle* vehicle) {
    (void)canWakeUp, (void)animationTimeLength, (void)isReplaceOnRagdoll, (void)lookOnVehicleFirst;
    (void)jumpInAir, (void)revertYRotateOnFinish, (void)vehicle;
}

void Player::ProceedDriverStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime) {
    (void)vehicle, (void)isGettingIn, (void)delayedActivateTime;
}

void Player::ProceedDriverAnimalStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime) {
    (void)vehicle, (void)isGettingIn, (void)delayedActivateTime;
}

void Player::DelayedDriverStatusActivator() {}

void Player::MoveToCarFunction(glm::vec2 moveInput) {
    if (!MoveToCar) {
        MoveOnFoot(moveInput);
        return;
    }
    // The walk to a vehicle comes with the vehicle seat.
}

void Player::AbortMoveToCar() { MoveToCar = false; }

glm::vec3 Player::SmoothVelocityVector(glm::vec3 v) {
    (void)v;
    return glm::vec3(0.f);
}

void Player::ApplyOffset(glm::vec3 offset) { (void)offset; }

}  // namespace game
