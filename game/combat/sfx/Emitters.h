#pragma once
// The particle systems of a scene-wide effect (its own object's and its children's), gathered
// once when the effect is created and replayed wherever the effect is moved to.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/render/ParticleSystem.h"

namespace game {

using EmitterList = std::vector<engine::Ref<engine::ParticleSystem>>;

// Gathers the systems of `effect`'s object and its children into `emitters`; a failure is
// logged and leaves the list as far as it got.
void GatherEmitters(engine::Component& effect, EmitterList& emitters);
// Plays every system of the list (each one alone: every child is in the list already).
void PlayEmitters(const EmitterList& emitters);

// A uniformly random template of the list issued from the pool at the position, and given
// back after `seconds` of game time. Nothing without a pool or for an empty entry.
void PlaceRandomTemplate(const std::vector<engine::TemplateRef>& templates, const glm::vec3& position, float seconds);

}  // namespace game
