/*
 * OnStart settles which entity the commands act on, and SetDamage and ChangeOnRagdoll resolve that
 * reference again at each call, throwing when it is no longer live.
 */
#include "game/shell/debug/TestsHelper.h"

#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "game/player/body/Human.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/services/HelpfullAdsManager.h"

ENGINE_REGISTER_COMPONENT(game::TestsHelper, "TestsHelper");

namespace game {

void TestsHelper::OnStart() {
    // An entity chosen beforehand wins over the hero. With neither an entity nor a player manager
    // the reference stays empty, and the two entity commands throw.
    if (CurrentHitEntity.Live()) return;
    if (PlayerManager* players = PlayerManager::Instance()) CurrentHitEntity.Reset(players->Hero());
}

void TestsHelper::SetDamage() {
    HitEntity* entity = CurrentHitEntity.Live();
    if (!entity) throw std::runtime_error("Don't have hit entity for set damage");
    entity->OnHit(DamageType::Instant, nullptr, dmg, entity->GetTransform().Position(), glm::vec3(0.f), 0.f);
}

void TestsHelper::ChangeOnRagdoll() {
    HitEntity* entity = CurrentHitEntity.Live();
    if (!entity) throw std::runtime_error("Don't have hit entity for change on ragdoll");
    // The cast separates a human body from other hit entities: it gives null for those, which
    // becomes the second error.
    Human* body = dynamic_cast<Human*>(entity);
    if (!body) throw std::runtime_error("Can't change on ragdoll");
    body->ReplaceOnRagdoll(CanWakeUp, false);
}

void TestsHelper::HelpfulAds() {
    if (HelpfullAdsManager* help = HelpfullAdsManager::Instance()) help->HelpTimerLength = 0.f;
}

}  // namespace game
