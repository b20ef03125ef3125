#pragma once
// The demo city's fighting people: the combat controller every humanoid NPC switches to when it
// is hurt or alarmed (its weapon holder, animation controller, agent, sight and three obstacle
// triggers, and the combat animations it brings), the gang member who carries a pistol and a
// bat, the brawler (who fights with his fists until he is badly hurt) and the passer-by (who
// runs from whoever hurts him), their weapon sets, and the spots behind the hero's start.

#include <vector>

#include "citygen/population/CityMotions.h"
#include "citygen/scene/CityPlan.h"
#include "citygen/scene/CityScene.h"

namespace citygen {

// The pooled combat controller template "City/NpcFighterController".
Json FighterController();
// The combat controller, the gang member, the brawler (a neutral pedestrian) and the passer-by
// (a coward), their figures and weapon sets. `shadow`: the blob under a
// figure's feet.
std::vector<TemplateFile> FighterTemplates(const Json& shadow);
// The combat animator ("Animation/NpcCombat.json") and the sidestep clips.
std::vector<AnimationFile> FighterAnimationFiles();
// Behind the hero's start along his pavement: a gang member, a brawler and a passer-by who
// stand about until someone hurts them.
Json GangSpots(const CityPlan& plan);
// "Scenes/FightTest.json": a fight staged on open ground, the hero standing 17 m from a gang
// guard who sees him (and fights whoever he sees).
Json FightScene();

}  // namespace citygen
