/*
 * Builds, as JSON, the fighting pedestrians of the street: their bodies, weapon sets, senses,
 * clips and combat state machine, the spots where they appear, and a small scene with one armed
 * guard on a flat floor. Nothing here runs a fight; the functions only return data. The parts find
 * one another by text: a "#id" for an object with that id, a path that begins with the root
 * object's own name, and the names of templates, clips and animation states. A renamed object, id
 * or state therefore has to change wherever it is quoted. A body names its weapon set and figure
 * as templates and lists the fighter controller as its "Smart" one, and that controller in turn
 * names the combat animator.
 */
#include "citygen/population/CityFighters.h"

#include <string>

#include "citygen/population/CityFigures.h"
#include "citygen/population/CityNpcBodies.h"
#include "citygen/population/CityPolice.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// Terrain, the static objects, the default layer and big loose things: what a fighter stands
// on and cannot see through.
constexpr unsigned kFighterGround = (1u << 0) | (1u << 8) | (1u << 10) | (1u << 12) | (1u << 13);
// Metres the fighter sees.
constexpr double kSightRadius = 18;

// The collider and the given component go on the same object, so the component sits beside the
// trigger it works with. The Json arguments are taken by value and moved in, so a caller can pass
// temporaries without a copy.
Json TriggerBox(const char* name, const char* layer, Json position, Json size, Json component) {
    return {{"name", name},
            {"layer", layer},
            {"position", std::move(position)},
            {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true}, {"Size", std::move(size)}}), std::move(component)})}};
}

// A front, a right and a left box, above the kerbs so that pavements and steps do not count.
Json ObstacleTriggers() {
    // The kind serves both as the object's name and as its SensorType. "#fighter" is the id
    // FighterController gives its root, so these boxes only make sense as children of that
    // template.
    auto sensor = [](const char* kind, Json position, Json size) {
        return TriggerBox(kind, "CollisionSensor", std::move(position), std::move(size),
                          Component("SmartHumanoidCollisionTrigger", {{"SensorType", kind}, {"HumanoidController", "#fighter"}}));
    };
    // Each box is 1 m high with its middle at 1.0, so it covers heights from 0.5 to 1.5 and
    // anything lower passes beneath it. The front box reaches from 0.5 to 1.0 m ahead and the side
    // ones from 0.4 to 0.9 m out, which keeps them all clear of the fighter's own capsule of
    // radius 0.3.
    return Json::array({sensor("Front", Json::array({0, 1.0, 0.75}), Json::array({0.5, 1.0, 0.5})),
                        sensor("Right", Json::array({0.65, 1.0, 0.2}), Json::array({0.5, 1.0, 0.6})),
                        sensor("Left", Json::array({-0.65, 1.0, 0.2}), Json::array({0.5, 1.0, 0.6}))});
}

// A small box of `material` on a weapon, `size` big, its middle at `at`.
Json WeaponModel(const char* material, Json at, Json size) {
    // The size is applied as the object's scale, so the numbers are metres only as long as the
    // cube itself is one unit wide. The position is relative to the weapon, whose origin is at the
    // hand.
    return {{"name", "Model"}, {"position", std::move(at)}, {"scale", std::move(size)}, {"components", Cube(material)}};
}

// A melee weapon whose swing hurts what stands in the box before the holder.
Json MeleeWeaponObject(const char* name, const std::string& hitId, const char* meleeType, double damage, double delay, Json model) {
    // The box's middle is 0.6 ahead and it is 1.0 deep, so it covers 0.1 to 1.1 m before the
    // weapon's origin, 0.3 to either side. The weapon finds it through "#" and hitId further down,
    // which is why two weapons need different ids.
    Json hit = {{"name", "Hit"},
                {"id", hitId},
                {"layer", "Trigger"},
                {"position", Json::array({0, 0, 0.6})},
                {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true}, {"Size", Json::array({0.6, 1.2, 1.0})}}),
                                            Component("MeleeDamageTrigger")})}};
    // A null model is allowed and leaves the weapon with its hit box alone, as for bare fists.
    Json children = Json::array({hit});
    if (!model.is_null()) children.push_back(std::move(model));
    // AnimationLength repeats the 0.6 s of the "Blow" clip in CombatController, so change the two
    // together. The delays passed in, 1.0 for the bat and 0.8 for the fists, are both longer than
    // that, so a blow has time to end before the next is due.
    return {{"name", name},
            {"components", Json::array({Component("MeleeWeapon", {{"Archetype", "Melee"},
                                                                  {"Type", "Melee"},
                                                                  {"Name", name},
                                                                  {"AttackDistance", 2},
                                                                  {"Damage", damage},
                                                                  {"WeaponDamageType", "MeleeHit"},
                                                                  {"AttackDelay", delay},
                                                                  {"MeleeType", meleeType},
                                                                  {"MeleeAnimations", Json::array({{{"AnimationState", "PunchRight1"},
                                                                                                    {"DamageTrigger", "#" + hitId},
                                                                                                    {"AnimationLength", 0.6}}})}})})},
            {"children", std::move(children)}};
}

// A weapon set: what hangs in the right hand and in the left, each at the end of the forearm.
Json WeaponSet(const char* name, Json right, Json left) {
    // The placeholder paths start with the set's own name because the set is the root of its
    // template: "GangWeapons" gives "GangWeapons/Right" and "GangWeapons/Left".
    const std::string root = name;
    // A hand without a weapon still gets its object, only without children, so both placeholder
    // paths lead somewhere even when one hand is empty.
    auto hand = [](const char* side, Json weapon) {
        Json o = {{"name", side}, {"position", Json::array({0, -0.3, 0})}};
        if (!weapon.is_null()) o["children"] = Json::array({std::move(weapon)});
        return o;
    };
    return {{"name", name},
            {"components", Json::array({Component("WeaponForSmartHumanoidNPC", {{"RightHandWeaponPlaceholder", root + "/Right"},
                                                                               {"LeftHandWeaponPlaceholder", root + "/Left"}})})},
            {"children", Json::array({hand("Right", std::move(right)), hand("Left", std::move(left))})}};
}

// The gang's pistol: 10 a hit, a shot every 0.6 s, 8 in the magazine and 24 more, shot from 15.
Json Pistol() {
    // The model is 0.22 long about a middle at 0.08, so it ends at 0.19 and the muzzle at 0.22
    // lies just in front of it. The firing distance of 15 is kept below kSightRadius, 18, so a
    // target is seen before it is close enough to shoot. RechargeDelay equals the 1.5 s of the
    // "Recharge" clip.
    return {{"name", "Pistol"},
            {"components", Json::array({Component("RangedWeapon", {{"Archetype", "Ranged"},
                                                                  {"Type", "Pistol"},
                                                                  {"AmmoType", "mm9"},
                                                                  {"Name", "Pistol"},
                                                                  {"AttackDistance", 60},
                                                                  {"Damage", 10},
                                                                  {"WeaponDamageType", "Bullet"},
                                                                  {"AttackDelay", 0.6},
                                                                  {"RangedWeaponType", "Pistol"},
                                                                  {"ShotSfx", "Gun"},
                                                                  {"RechargeDelay", 1.5},
                                                                  {"ScatterAngle", 1},
                                                                  {"RangedFireDistanceNPC", 15},
                                                                  {"AmmoCartridgeCapacity", 8},
                                                                  {"AmmoOutOfCartridgeCount", 24}})})},
            {"children", Json::array({{{"name", "Muzzle"}, {"position", Json::array({0, 0.02, 0.22})}},
                                      WeaponModel("Asphalt", Json::array({0, 0, 0.08}), Json::array({0.05, 0.1, 0.22}))})}};
}

// A fighting NPC: a pedestrian's body, of the side and temper given, with the weapon set.
Json FighterBody(const char* name, const char* id, const char* faction, const char* temper, const char* weapons,
                 const char* figure, const Json& shadow) {
    // Every path below is built from the object's own name and from the "Figure" child, so the
    // name passed in must be the one the body carries as a template root, and the figure template
    // must have the bones Spine, Head and the two arms with their forearms.
    const std::string root = name;
    const std::string bones = root + "/Figure/Spine";
    // The body switches between these three by ControllerType. QuietControllerType below must
    // repeat one of the types listed here, and "Smart" leads to the template that FighterTemplates
    // builds from FighterController.
    Json controllers = Json::array({{{"ControllerType", "Simple"}, {"Controller", "City/NpcSimpleController"}},
                                    {{"ControllerType", "Smart"}, {"Controller", "City/NpcFighterController"}},
                                    {{"ControllerType", "Pedestrian"}, {"Controller", "City/NpcPedestrianController"}}});
    // Starts from the status an ordinary pedestrian gets and overwrites two of its fields, so a
    // change to PedestrianStatus reaches the fighters too. The offset of 1.2 up is two thirds of
    // the way up the 1.8 m capsule.
    Json status = PedestrianStatus(root);
    status["fields"]["Faction"] = faction;
    status["fields"]["NpcShootVectorOffset"] = Json::array({0, 1.2, 0});
    // The rigid body, animator, links and status all sit on this one object, so a single reference
    // serves four fields of HumanoidNPC; the field decides which component is meant.
    const std::string self = std::string("#") + id;
    // The capsule is 1.8 high with its middle at 0.9, which puts the object's origin at the feet;
    // the agent in FighterController has the same height and radius. Rotation is frozen so that
    // collisions cannot tip the body over, and root motion is on because the agent's speed is 0
    // and the clips have to carry the body.
    return {{"name", name},
            {"id", id},
            {"layer", "Character"},
            {"components", Json::array({Component("CapsuleCollider", {{"Center", Json::array({0, 0.9, 0})}, {"Height", 1.8}, {"Radius", 0.3}}),
                                        Component("Body", {{"Mass", 70}, {"Constraints", "FreezeRotation"}, {"SleepThreshold", 0}}),
                                        Component("Animator", {{"Controller", "Pedestrian"}, {"Avatar", "Figure"}, {"ApplyRootMotion", true}}),
                                        Component("SpecificNPCLinks", {{"Hips", root + "/Figure"},
                                                                       {"Head", bones + "/Head"},
                                                                       {"LeftHand", bones + "/LeftArm/LeftForeArm"},
                                                                       {"RightHand", bones + "/RightArm/RightForeArm"},
                                                                       {"UsingWeapons", weapons},
                                                                       {"SmartActionType", temper},
                                                                       {"SmartSprintTime", 2}}),
                                        Component("HumanoidNPC", {{"Controllers", std::move(controllers)},
                                                                  {"QuietControllerType", "Pedestrian"},
                                                                  {"NPCRigidbody", self},
                                                                  {"NPCAnimator", self},
                                                                  {"RootModel", root + "/Figure"},
                                                                  {"SpecificNpcLinks", self},
                                                                  {"StatusNpc", self}}),
                                        status})},
            {"children", Json::array({{{"name", "Figure"}, {"template", figure}, {"position", Json::array({0, 1, 0})}},
                                      PedestrianWaterSensor(), shadow})}};
}

// The arms of the combat clips: the right arm held out at the shoulder's height (aiming), or
// swung across (a blow).
Json AimingArms() {
    // A key is a time followed by three angles, as the times in Swing show. With one key at time 0
    // the pose is simply held for the whole clip. The right arm's -80 brings it nearly level, 90
    // being a full quarter turn.
    return {{"RightUpperArm", Json::array({Json::array({0, -80, 0, 0})})},
            {"RightLowerArm", Json::array({Json::array({0, -5, 0, 0})})},
            {"LeftUpperArm", Json::array({Json::array({0, -30, 0, -10})})},
            {"LeftLowerArm", Json::array({Json::array({0, -40, 0, 0})})}};
}

// Both arms rise from 40 to 90 degrees at 0.3 s and cross inward, the left mirroring the right,
// then return to the first key at 0.6 s. That is also the length of "Blow", so the clip ends in
// the pose it began with.
Json Swing() {
    return {{"RightUpperArm", Json::array({Json::array({0, -40, 0, 20}), Json::array({0.3, -90, 0, -30}), Json::array({0.6, -40, 0, 20})})},
            {"LeftUpperArm", Json::array({Json::array({0, -40, 0, -20}), Json::array({0.3, -90, 0, 30}), Json::array({0.6, -40, 0, -20})})}};
}

// A sidestep cycle: the body carried sideways at 2 m/s, the legs crossing.
Json Sidestep(double velocity) {
    // The sign of the velocity alone makes the step a left or a right one: -2 goes left, 2 goes
    // right. The leg keys are the same for both; one leg swings from -15 to 10 while the other
    // goes from 10 to -15.
    return {{"length", 1.0},
            {"loop", true},
            {"rootMotion", {{"velocity", Json::array({velocity, 0, 0})}, {"turnSpeed", 0}}},
            {"pose", {{"LeftUpperLeg", Json::array({Json::array({0, 0, 0, -15}), Json::array({0.5, 0, 0, 10})})},
                      {"RightUpperLeg", Json::array({Json::array({0, 0, 0, 10}), Json::array({0.5, 0, 0, -15})})}}}};
}

// All the conditions of one transition must hold together; an alternative needs a transition of
// its own. This helper writes no exit time, so a state that has to leave at the end of its clip is
// given a hand-written transition instead.
Json Transition(const char* to, Json conditions, double duration = 0.15) {
    return {{"to", to}, {"conditions", std::move(conditions)}, {"duration", duration}};
}

// "If" and "IfNot" test a bool or a trigger and need no number, so the threshold is written for
// the three comparing modes only; with another mode a threshold passed in is dropped. The
// std::string wrapper makes the comparison look at the text and not at the pointers.
Json Condition(const char* parameter, const char* mode, double threshold = 0) {
    Json c = {{"parameter", parameter}, {"mode", mode}};
    if (std::string(mode) == "Greater" || std::string(mode) == "Less" || std::string(mode) == "Equals") c["threshold"] = threshold;
    return c;
}

// The combat animator: locomotion by "Forward" (standing, walking, running, sprinting away),
// sidesteps by "StrafeDir" while aiming without walking, a fall, the seat; on the arms the
// blow (its state swings the melee weapon), the smash, the shot (its state fires the gun at the
// gun's rate) and the reload.
Json CombatController() {
    // Conditions, blend trees and speedParameter below refer to these parameters by name, so a
    // misspelt name is not caught when this compiles. ShootSpeed alone gets a default: at 1 the
    // one-second "Shoot" clip plays at its own pace until a gun's rate is set.
    Json parameters = Json::array();
    for (const char* f : {"Forward", "Turn", "StrafeDir"}) parameters.push_back({{"name", f}, {"type", "Float"}});
    parameters.push_back({{"name", "ShootSpeed"}, {"type", "Float"}, {"default", 1}});
    for (const char* b : {"OnGround", "Strafe", "DoMelee", "DoSmash", "RangedWeaponShoot", "RangedWeaponRecharge", "ForceGet",
                          "IsMoving", "DeadInCar"})
        parameters.push_back({{"name", b}, {"type", "Bool"}});
    for (const char* i : {"Melee", "RangedWeaponType", "MeleeWeaponType", "VehicleType"}) parameters.push_back({{"name", i}, {"type", "Int"}});
    parameters.push_back({{"name", "StartInCar"}, {"type", "Trigger"}});

    // Forward between two thresholds mixes the neighbouring clips: 0.75 is half walk and half run,
    // and 1.75 half run and half sprint. Leaving for Strafing takes both conditions, so a fighter
    // who aims while walking stays here.
    Json grounded = {{"name", "Grounded"},
                     {"blendTree", {{"parameter", "Forward"},
                                    {"motions", Json::array({{{"clip", "Figure/Stand"}, {"threshold", 0}},
                                                             {{"clip", "Figure/Walk"}, {"threshold", 0.5}},
                                                             {{"clip", "Figure/Run"}, {"threshold", 1}},
                                                             {{"clip", "Figure/Sprint"}, {"threshold", 2.5}}})}}},
                     {"transitions", Json::array({Transition("Airborne", Json::array({Condition("OnGround", "IfNot")})),
                                                  Transition("Strafing", Json::array({Condition("Strafe", "If"), Condition("Forward", "Less", 0.1)}))})}};
    // There are two separate ways back to Grounded, so either is enough: Strafe cleared, or
    // Forward above 0.1. Entry needs Forward below 0.1, so the two states cannot pass the fighter
    // back and forth at one value; at exactly 0.1 he stays in the state he is in.
    Json strafing = {{"name", "Strafing"},
                     {"blendTree", {{"parameter", "StrafeDir"},
                                    {"motions", Json::array({{{"clip", "Figure/SidestepLeft"}, {"threshold", -1}},
                                                             {{"clip", "Figure/Stand"}, {"threshold", 0}},
                                                             {{"clip", "Figure/SidestepRight"}, {"threshold", 1}}})}}},
                     {"transitions", Json::array({Transition("Airborne", Json::array({Condition("OnGround", "IfNot")})),
                                                  Transition("Grounded", Json::array({Condition("Strafe", "IfNot")})),
                                                  Transition("Grounded", Json::array({Condition("Forward", "Greater", 0.1)}))})}};
    // A landing leads to Grounded even after a fall out of Strafing; the sidestep is then entered
    // again from there if its conditions still hold.
    Json airborne = {{"name", "Airborne"}, {"clip", "Figure/Jump"},
                     {"transitions", Json::array({Transition("Grounded", Json::array({Condition("OnGround", "If")}))})}};
    // This state has no transition of its own, so nothing in this graph leads out of it. "Sitting"
    // has no "Figure/" before it because it is one of the controller's own clips, listed at the
    // end, and not a clip file.
    Json driving = {{"name", "Driving"}, {"clip", "Sitting"}};
    // The seat can be entered from whichever state of this layer is current. canTransitionToSelf
    // is off so that a second StartInCar does not restart it for someone already seated.
    Json base = {{"name", "Base Layer"},
                 {"weight", 1},
                 {"ikPass", true},
                 {"defaultState", "Grounded"},
                 {"anyState", Json::array({{{"to", "Driving"},
                                            {"conditions", Json::array({Condition("StartInCar", "If")})},
                                            {"canTransitionToSelf", false},
                                            {"duration", 0.1}}})},
                 {"states", Json::array({grounded, strafing, airborne, driving})}};

    // Each state on the arms returns to "Empty" when the bool that started it is cleared, which
    // makes these bools levels to be held for as long as the action lasts.
    auto back = [](const char* parameter) { return Transition("Empty", Json::array({Condition(parameter, "IfNot")}), 0.1); };
    // Exit time 1 is the end of the clip, 0.6 s in. If DoMelee is still set by then, "Empty" sends
    // the arms straight back, and the state's behaviour gets a fresh entry for the next blow;
    // clearing DoMelee cuts a blow short.
    Json melee = {{"name", "Melee"},
                  {"clip", "Blow"},
                  {"behaviours", Json::array({{{"type", "NPCMeleeHitAssistant"}}})},
                  // One blow a pass: the next one enters the state again.
                  {"transitions", Json::array({back("DoMelee"), {{"to", "Empty"}, {"hasExitTime", true}, {"exitTime", 1}, {"duration", 0.1}}})}};
    // With no clip here the arms follow the base layer. A blow needs DoMelee and also a Melee
    // number above -1, so 0 is the first that counts and -1 holds the blow back even while the
    // bool is set.
    Json empty = {{"name", "Empty"},
                  {"transitions", Json::array({Transition("Melee", Json::array({Condition("DoMelee", "If"), Condition("Melee", "Greater", -1)}), 0.05),
                                               Transition("Smash", Json::array({Condition("DoSmash", "If")}), 0.05),
                                               Transition("Shoot", Json::array({Condition("RangedWeaponShoot", "If")}), 0.05),
                                               Transition("Recharge", Json::array({Condition("RangedWeaponRecharge", "If")}), 0.1)})}};
    // The layer has full weight and no mask, so what keeps it to the arms is that its clips pose
    // arm bones only. "Smash" shares the "Blow" clip but has neither the hit behaviour nor the
    // exit time of "Melee".
    Json arms = {{"name", "Arms"},
                 {"weight", 1},
                 {"defaultState", "Empty"},
                 {"states", Json::array({empty, melee,
                                         {{"name", "Smash"}, {"clip", "Blow"}, {"transitions", Json::array({back("DoSmash")})}},
                                         {{"name", "Shoot"},
                                          {"clip", "Shoot"},
                                          {"speedParameter", "ShootSpeed"},
                                          {"behaviours", Json::array({{{"type", "NPCShootingAssistant"}}})},
                                          {"transitions", Json::array({back("RangedWeaponShoot")})}},
                                         {{"name", "Recharge"}, {"clip", "Recharge"}, {"transitions", Json::array({back("RangedWeaponRecharge")})}}})}};
    // "Blow" does not loop, as one pass is one blow, while the aiming clips repeat for as long as
    // their state lasts. "Shoot" is one second long, which makes ShootSpeed the number of passes a
    // second: one pass every 0.6 s, the pistol's delay, takes about 1.67.
    Json clips = {{"Blow", {{"length", 0.6}, {"loop", false}, {"pose", Swing()}}},
                  {"Shoot", {{"length", 1.0}, {"loop", true}, {"pose", AimingArms()}}},
                  {"Recharge", {{"length", 1.5}, {"loop", true}, {"pose", AimingArms()}}},
                  {"Sitting", {{"length", 1.0}, {"loop", true}}}};
    return {{"parameters", std::move(parameters)}, {"clips", std::move(clips)}, {"layers", Json::array({base, arms})}};
}

}  // namespace

// The template for the "Smart" controller. Its components share one object with the id "fighter",
// so the fields that link them, and the sensors below it, all use the same reference.
Json FighterController() {
    // The agent only plans: the animation's root motion carries the NPC, and the controller
    // puts its own object back on the NPC every frame.
    Json agent = Component("NavMeshAgent", {{"Speed", 0}, {"AngularSpeed", 0}, {"Acceleration", 0}, {"Radius", 0.3},
                                            {"Height", 1.8}, {"UpdateRotation", false}});
    // "enabled" belongs to the component itself and not to its fields, so it is set on the
    // finished object after Component has returned it.
    agent["enabled"] = false;
    // Switched off, this animator poses nothing; it keeps the "NpcCombat" graph where
    // AnimatorWithController can reach it. The body has an animator of its own, which starts with
    // "Pedestrian".
    Json holder = Component("Animator", {{"Controller", "NpcCombat"}});
    holder["enabled"] = false;
    // The capsule matches the body's height and is 0.1 wider all round, 0.4 against 0.3. The
    // lambda is called on the spot because the collider has to be switched off before it goes into
    // the list.
    Json autoAim = {{"name", "AutoAim"},
                    {"layer", "Trigger"},
                    {"components", Json::array({[] {
                        Json c = Component("CapsuleCollider", {{"IsTrigger", true}, {"Center", Json::array({0, 0.9, 0})}, {"Height", 1.8}, {"Radius", 0.4}});
                        c["enabled"] = false;
                        return c;
                    }()})}};
    // A trigger sphere 1 m above the ground, so it notices what enters without blocking it. It
    // works by distance alone, in all directions.
    Json sight = {{"name", "Sight"},
                  {"layer", "CollisionSensor"},
                  {"components", Json::array({Component("SphereCollider", {{"IsTrigger", true}, {"Radius", kSightRadius}, {"Center", Json::array({0, 1, 0})}}),
                                              Component("NPCSensor", {{"SmartNpcController", "#fighter"}})})}};
    Json children = ObstacleTriggers();
    children.push_back(std::move(sight));
    children.push_back(std::move(autoAim));
    // The name is part of the AutoAimTrigger path, so it must change together with that field.
    return {{"name", "NpcFighterController"},
            {"id", "fighter"},
            {"components", Json::array({Component("SmartHumanoidController", {{"AnimatorWithController", "#fighter"},
                                                                             {"AnimationController", "#fighter"},
                                                                             {"WeaponController", "#fighter"},
                                                                             {"AutoAimTrigger", "NpcFighterController/AutoAim"},
                                                                             {"NavMeshAgent", "#fighter"}}),
                                        Component("SmartHumanoidWeaponController", {{"WeaponAudio", "#fighter"}}),
                                        Component("SmartHumanoidAnimationController", {{"GroundLayerMask", kFighterGround}}),
                                        std::move(agent), std::move(holder),
                                        Component("AudioSource", {{"PlayOnAwake", false}, {"SpatialBlend", 1}})})},
            {"children", std::move(children)}};
}

// The last part of each key is also the name of the object it holds, which the paths inside
// WeaponSet, FighterBody and FighterController depend on. The same shadow is put into all three
// bodies.
std::vector<TemplateFile> FighterTemplates(const Json& shadow) {
    auto figure = [](const char* name, const FigureColours& colours) { return Json{{"name", name}, {"children", FigureBones(colours)}}; };
    // The model's middle is at 0.35 and its length 0.7, so the bat starts at the hand and points
    // forward. At 15 damage a second it outdoes the fists, whose 8 every 0.8 s make 10.
    Json bat = MeleeWeaponObject("Bat", "gang-bat-hit", "DoubleHand", 15, 1.0,
                                 WeaponModel("Wood", Json::array({0, 0, 0.35}), Json::array({0.06, 0.06, 0.7})));
    // The null model leaves nothing to be seen in the hand. The brawler and the passer-by share
    // this set and differ in temper: "Neutral" against "Coward".
    Json fists = MeleeWeaponObject("Fists", "brawler-fists-hit", "Hand", 8, 0.8, nullptr);
    return {
        {"City/NpcFighterController", FighterController()},
        {"City/GangFigure", figure("GangFigure", {"Brick", "Asphalt", "Skin"})},
        {"City/GangWeapons", WeaponSet("GangWeapons", Pistol(), std::move(bat))},
        {"City/FistsWeapons", WeaponSet("FistsWeapons", std::move(fists), nullptr)},
        {"City/GangMember", FighterBody("GangMember", "gang", "Gang", "Agressive", "City/GangWeapons", "City/GangFigure", shadow)},
        {"City/Brawler", FighterBody("Brawler", "brawler", "Civilian", "Neutral", "City/FistsWeapons", "City/PedestrianFigure", shadow)},
        {"City/Passerby", FighterBody("Passerby", "passerby", "Civilian", "Coward", "City/FistsWeapons", "City/PedestrianFigure", shadow)},
    };
}

// The path below "Animation/Clips/", without ".json", is the clip name the blend trees in
// CombatController use, and "NpcCombat" is the name FighterController asks for.
std::vector<AnimationFile> FighterAnimationFiles() {
    // The 7 m/s is the speed at full sprint, reached when Forward is 2.5. The agent does not move
    // the body, so this velocity sets the real pace.
    Json sprint = {{"length", 1.0},
                   {"loop", true},
                   {"rootMotion", {{"velocity", Json::array({0, 0, 7})}, {"turnSpeed", 0}}},
                   {"pose", {{"LeftUpperLeg", Json::array({Json::array({0, -50, 0, 0}), Json::array({0.5, 50, 0, 0})})},
                             {"RightUpperLeg", Json::array({Json::array({0, 50, 0, 0}), Json::array({0.5, -50, 0, 0})})}}}};
    return {
        {"Animation/Clips/Figure/Sprint.json", std::move(sprint)},
        {"Animation/Clips/Figure/SidestepLeft.json", Sidestep(-2)},
        {"Animation/Clips/Figure/SidestepRight.json", Sidestep(2)},
        {"Animation/NpcCombat.json", CombatController()},
    };
}

// The pedestrian's start is the fallback when the plan has no "HeroSpawn"; should it have several,
// the last one counts.
Json GangSpots(const CityPlan& plan) {
    Vec spawn = plan.start.pedestrian.position;
    for (const Place& p : plan.places)
        if (p.name == "HeroSpawn") spawn = p.position;
    // West of the start along his pavement (he looks east), beside the pedestrian spot's line.
    auto spot = [&](const char* name, const char* prefab, double back) {
        // Only x comes from the hero's spawn; height and z stay the pedestrian's, so the spots
        // keep to that line. With a spawn at x = 100 they stand at 75, 71 and 67, turned 90
        // degrees to face east towards him. Even the nearest, 25 m back, is beyond the 18 m a
        // fighter sees.
        const Vec at{spawn.x - back, plan.start.pedestrian.position.y, plan.start.pedestrian.position.z};
        return Json{{"name", name},
                    {"position", V(at)},
                    {"rotation", Json::array({0, 90, 0})},
                    {"components", Json::array({Component("ObjectRespawner", {{"ObjectPrefab", prefab}, {"ObjectType", "Entity"}})})}};
    };
    return Group("Fighter Spots", Json::array({spot("Gang Member Spot", "City/GangMember", 25), spot("Brawler Spot", "City/Brawler", 29),
                                               spot("Passerby Spot", "City/Passerby", 33)}));
}

// A scene small enough to hold a single fight: the managers, the hero and one guard, with no city
// plan needed.
Json FightScene() {
    auto named = [](const char* name, Json components) { return Json{{"name", name}, {"components", std::move(components)}}; };
    // The box is 1 m thick with its middle at -0.5, so its top lies at height 0, where the guard's
    // spot is. It reaches 40 m each way from the origin.
    Json ground = {{"name", "Ground"},
                   {"layer", "Terrain"},
                   {"position", Json::array({0, -0.5, 0})},
                   {"components", Json::array({Component("BoxCollider", {{"Size", Json::array({80, 1, 80})}})})}};
    // Turned 180 degrees, the guard faces the origin, where the hero stands unless his template
    // moves him, as his entry gives no position. At 17 m the hero is within the sight radius of 18
    // but beyond the pistol's 15.
    Json guard = {{"name", "Gang Guard Spot"},
                  {"position", Json::array({0, 0, 17})},
                  {"rotation", Json::array({0, 180, 0})},
                  {"components", Json::array({Component("ObjectRespawner", {{"ObjectPrefab", "City/GangMember"},
                                                                            {"ObjectType", "Entity"},
                                                                            {"SpawnGuardNpc", true}})})}};
    // The navigation mesh is built for a radius of 0.4 while the fighter's agent has 0.3, which
    // leaves 0.1 m to spare along walls; the height of 1.8 is the same in both.
    return {{"objects",
             Json::array({named("Main Camera", Json::array({Component("Camera")})), ground,
                          named("Navigation", Json::array({Component("NavMeshBuilder", {{"Settings", {{"AgentRadius", 0.4},
                                                                                                       {"AgentHeight", 1.8},
                                                                                                       {"AgentClimb", 0.4},
                                                                                                       {"CellSize", 0.3},
                                                                                                       {"CellHeight", 0.2},
                                                                                                       {"TileSize", 64}}}})})),
                          named("Events", Json::array({Component("GameEventManager")})), FactionsObject(),
                          named("Pool", Json::array({Component("PoolManager")})),
                          named("PlayerManager", Json::array({Component("PlayerManager")})),
                          named("TargetManager", Json::array({Component("TargetManager", {{"ShootingLayerMask", 278273},
                                                                                           {"AimingLayerMask", 262656}})})),
                          named("PickUps", Json::array({Component("PickUpManager", {{"Pickups", Json::array({"City/MoneyPickup",
                                                                                                              "City/RoundsPickup"})}})})),
                          {{"name", "Hero"}, {"template", "Hero"}}, guard})}};
}

}  // namespace citygen
