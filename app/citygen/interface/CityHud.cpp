// The game scene's interface pieces: the combat interface with its combo manager, and the
// HUD's danger warning, stat bars and numbers, radio panel and cheat panel.

#include "citygen/interface/CityHud.h"
#include "citygen/interface/CityRewardButtons.h"

#include <string>
#include <utility>

#include "citygen/scene/SceneParts.h"

namespace citygen {

// The combat interface: the combo meter and the manager with its controllers (one hearing
// every combo with a buff of each kind and a finisher, one hearing only the pistol's combo
// with the damage burst), the running power-ups' panel and its tooltip, and the weapon wheel
// (hidden; the HUD's weapon button opens it) with a button per slot of the hero's loadout: the
// scene gives him a spare slot that the "WeaponSlot bonus" unlocks and an empty melee slot.
Json CombatInterface() {
    // The combo manager below finds the panel, its text and its slider by path from the canvas
    // down ("CombatInterface/ComboPanel/ComboText"), so renaming or moving a piece here means
    // changing those paths too. The anchors hold the panel to the top middle, 60 units down.
    Json meter = Element("ComboPanel", Json::array(), Json::array({0.5, 1, 0.5, 1}), Json::array({400, 80}), Json::array({0, -60}));
    meter["children"] = Json::array({Label("ComboText", "", Json::array({0, 10}), 32),
                                     Element("ComboSlider", Json::array({Component("UI.Slider")}), Json::array({0.5, 0.5, 0.5, 0.5}),
                                             Json::array({300, 12}), Json::array({0, -25}))});
    // The grid, the aspect fitter and the status component share this one element, which is why
    // container, fitter and grid are given the same path. The anchors put it in the top right
    // corner, 120 in and 120 down.
    Json status = Element("PowerUpStatus",
                          Json::array({Component("UI.Image", {{"Color", Json::array({0, 0, 0, 0.4})}}),
                                       Component("UI.GridLayout", {{"CellSize", Json::array({64, 64})}}),
                                       Component("UI.AspectRatioFitter", {{"AspectRatio", 1.5}}),
                                       Component("PowerUpTimeStatusPanel", {{"ContentContainer", "CombatInterface/PowerUpStatus"},
                                                                            {"StatusItemPrefab", "Combat/PowerUpStatusItem"},
                                                                            {"RatioFitter", "CombatInterface/PowerUpStatus"},
                                                                            {"GridLayoutGroup", "CombatInterface/PowerUpStatus"}})}),
                          Json::array({1, 1, 1, 1}), Json::array({200, 64}), Json::array({-120, -120}));
    // The descriptor sits on the outer element, which stays active, and points to the box and text
    // inside it. Just the box starts switched off, so the tooltip can be hidden without switching
    // off the object that carries its component.
    Json tooltip = Element("Tooltip", Json::array({Component("UIDescriptor", {{"Container", "CombatInterface/Tooltip/Box"},
                                                                              {"DescriptionText", "CombatInterface/Tooltip/Box/Text"}})}),
                           Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({320, 60}));
    Json box = Element("Box", Json::array({Component("UI.Image", {{"Color", Json::array({0, 0, 0, 0.8})}})}));
    box["active"] = false;
    box["children"] = Json::array({Label("Text", "", Json::array({0, 0}), 22)});
    tooltip["children"] = Json::array({box});
    // The panel component and the animator it drives are both on the wheel, so the animator path
    // names the wheel itself. The wheel starts inactive; the WEAPON and Close buttons made below
    // call OpenPanel and ClosePanel on it.
    Json wheel = Element("WeaponWheel", Json::array({Component("UI.Image", {{"Color", Json::array({0, 0, 0, 0.6})}}),
                                                     Component("Animator"), Component("ChooseWeaponPanel", {{"animator", "CombatInterface/WeaponWheel"}})}));
    wheel["active"] = false;
    Json buttons = Json::array();
    // The position in this list is the slot number that goes into RelatedSlotIndex: "Fists" is
    // slot 0 and "Melee" slot 5. Reordering the names would tie the buttons to other slots, and a
    // new name needs the loop's limit raised as well.
    const char* slotNames[] = {"Fists", "Secondary", "Main", "Heavy", "Spare", "Melee"};
    for (int i = 0; i < 6; ++i) {
        // The full path of the button made in this pass, used for its own parts below. It has to
        // follow the nesting of canvas, wheel and button built here.
        const std::string path = std::string("CombatInterface/WeaponWheel/") + slotNames[i];
        // Two rows of three: the remainder picks the column and the quotient the row. Slot 0 lands
        // at (-280, 60), slot 4 at (0, -60) and slot 5 at (280, -60).
        Json b = PushButton(slotNames[i], "", Json::array({-280 + 280 * (i % 3), 60 - 120 * (i / 3)}));
        // The icon lies on the button and lets pointers through, so a press on the picture still
        // reaches the button under it.
        b["children"].push_back(Element("WeaponIcon", Json::array({Component("UI.Image", {{"CatchesPointers", false}})}),
                                        Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({120, 60})));
        b["children"].push_back(Label("AdText", "AD", Json::array({0, -30}), 18));
        // The helper is added after the components PushButton made, so their indices stay as they
        // were. Button and ButtonIcon are two components on the same object and therefore share a
        // path, while the weapon icon and the ad text are children with paths of their own.
        b["components"].push_back(Component("UIWeaponHelper", {{"RelatedSlotIndex", i},
                                                               {"Button", path},
                                                               {"ButtonIcon", path},
                                                               {"WeaponIcon", path + "/WeaponIcon"},
                                                               {"EmptySlotIcon", "EmptySlot"},
                                                               {"adText", path + "/AdText"}}));
        buttons.push_back(b);
    }
    Json close = PushButton("Close", "X", Json::array({0, -200}));
    // Index 2 is the button component in what PushButton returns, after the layout and the image.
    // The assignment replaces its whole call list with a single call, given as the target object's
    // path, the component on it and the method.
    close["components"][2]["fields"]["OnClick"] =
        Json::array({{{"Target", "CombatInterface/WeaponWheel"}, {"Component", "ChooseWeaponPanel"}, {"Method", "ClosePanel"}}});
    buttons.push_back(close);
    wheel["children"] = buttons;
    // This button is the wheel's sibling, not its child: inside the inactive wheel it would be
    // hidden too, and nothing on screen could open the wheel.
    Json open = PushButton("WeaponButton", "WEAPON", Json::array({700, -350}));
    open["components"][2]["fields"]["OnClick"] =
        Json::array({{{"Target", "CombatInterface/WeaponWheel"}, {"Component", "ChooseWeaponPanel"}, {"Method", "OpenPanel"}}});
    Json ui = {{"name", "CombatInterface"},
               {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 3}})})},
               {"children", Json::array({meter, status, tooltip, open, wheel})}};

    // One combo effect as an object with a single component. The object's name is the last part of
    // the path by which a trigger refers to it, so the two must agree.
    auto effect = [](const char* name, const char* type, Json fields) {
        return Json{{"name", name}, {"components", Json::array({Component(type, std::move(fields))})}};
    };
    // Ties a combo count to an effect object. ComboEffects is a list even for one effect:
    // trigger(3, path) gives a ComboTriggerMultiplier of 3 and a list holding just that path.
    auto trigger = [](int count, const char* effectPath) {
        return Json{{"ComboTriggerMultiplier", count}, {"ComboEffects", Json::array({effectPath})}};
    };
    // Six triggers and six children, matched by path: an effect added to the children does nothing
    // here until a trigger names it. Defence and Experience share the count 2, and Enrage, at 8,
    // is the one marked as a finisher. No weapon is linked, unlike in the pistol's controller
    // below.
    Json overall = {{"name", "OverallCombos"},
                    {"components", Json::array({Component("SpecialWeaponComboController",
                                                          {{"comboEffectTriggers",
                                                            Json::array({trigger(2, "ComboManager/OverallCombos/Defence"),
                                                                         trigger(2, "ComboManager/OverallCombos/Experience"),
                                                                         trigger(3, "ComboManager/OverallCombos/Speed"),
                                                                         trigger(4, "ComboManager/OverallCombos/Immune"),
                                                                         trigger(5, "ComboManager/OverallCombos/HealthRegen"),
                                                                         trigger(8, "ComboManager/OverallCombos/Enrage")})}})})},
                    {"children", Json::array({effect("Defence", "DefenceBurstCombo",
                                                     {{"MaxStacks", 3}, {"MultAsStackCount", true},
                                                      {"DefencePerStack", {{"defencePrimitives", Json::array({{{"DamageType", "Bullet"}, {"DefenceMultiplier", 0.05}}})}}}}),
                                              effect("Experience", "ExperienceBurstCombo", {}),
                                              effect("Speed", "SpeedBurstCombo", {{"StackableDuration", true}}),
                                              effect("Immune", "ImuneToFallCombo", {{"CollisionInvul", true}, {"ExplosionInvul", true}}),
                                              effect("HealthRegen", "HPRegenCombo", {}),
                                              effect("Enrage", "EnrageCombo", {{"IsFinisher", true}, {"EffectDuration", 4}})})}};
    // Here the effect is on the same object as its controller, so the trigger's path names
    // PistolCombos itself and not a child. LinkedWeapon points into the hero's own tree and has to
    // follow any change to his weapon holder or its slots.
    Json pistol = {{"name", "PistolCombos"},
                   {"components", Json::array({Component("SpecialWeaponComboController",
                                                         {{"WeaponDependent", true},
                                                          {"LinkedWeapon", "Hero/WeaponHolder/AdditionalSlot/Pistol"},
                                                          {"comboEffectTriggers", Json::array({trigger(3, "ComboManager/PistolCombos")})}}),
                                               Component("DamageBurstCombo", {{"MaxStacks", 5}, {"MultAsStackCount", true}})})}};
    // The manager is a root object of its own beside the canvas, with both controllers as
    // children. That is why the effect paths start with "ComboManager" while the paths to the
    // meter start with "CombatInterface".
    Json combos = {{"name", "ComboManager"},
                   {"components", Json::array({Component("ComboManager", {{"ComboPanel", "CombatInterface/ComboPanel"},
                                                                          {"ComboMeterText", "CombatInterface/ComboPanel/ComboText"},
                                                                          {"ComboMeterSlider", "CombatInterface/ComboPanel/ComboSlider"}})})},
                   {"children", Json::array({overall, pistol})}};
    return Json::array({ui, combos});
}

// The interface pieces of the HUD: the danger warning, the stat bars and numbers, the radio
// panel and the cheat panel (shown in debug builds only).
Json HudPieces() {
    // Layout measured from the parent's top left corner, with the pivot at the element's own top
    // left. Y is therefore negative going down: anchored(20, -40, 200, 16) reaches from 20 to 220
    // across and from 40 to 56 down.
    auto anchored = [](double x, double y, double w, double h) {
        return Component("UI.RectLayout", {{"AnchorMin", Json::array({0, 1})},
                                           {"AnchorMax", Json::array({0, 1})},
                                           {"Pivot", Json::array({0, 1})},
                                           {"AnchoredPosition", Json::array({x, y})},
                                           {"SizeDelta", Json::array({w, h})}});
    };
    // A stat bar with two children laid exactly over it, the fill and the blink, at offset zero
    // and in the bar's own size; a change to the 200 by 16 has to be made in all three layouts.
    // The fill's path assumes the bar is a direct child of "HUD". Changes of the slider's value go
    // out through SliderValueToHub with the given method's name.
    auto bar = [&](const char* name, double y, Json colour, const char* lowMethod) {
        Json fill = {{"name", "Fill"}, {"components", Json::array({anchored(0, 0, 200, 16), Component("UI.Image")})}};
        Json blink = {{"name", "Blink"},
                      {"components", Json::array({anchored(0, 0, 200, 16), Component("UI.Image"),
                                                  Component("Animator", {{"Controller", "StatBlink"}})})}};
        return Json{{"name", name},
                    {"components", Json::array({anchored(20, y, 200, 16),
                                                Component("UI.Slider", {{"FillRect", std::string("HUD/") + name + "/Fill"},
                                                                        {"OnValueChanged", SliderValueToHub(lowMethod)}}),
                                                Component("StatBar", {{"DoSetColor", true}, {"BarColor", std::move(colour)}})})},
                    {"children", Json::array({fill, blink})}};
    };
    // The figure beside a bar: x is the bar's left edge 20 plus its width 200 plus a gap of 10.
    // Giving it the same y as its bar keeps the two on one line.
    auto number = [&](const char* name, double y) {
        return Json{{"name", name}, {"components", Json::array({anchored(230, y, 60, 16), Component("UI.Text"), Component("StatText")})}};
    };
    // Starts switched off. The name begins at 50, ten units right of the 40 wide logo, and its
    // width of 150 ends at the panel's full 200.
    Json radio = {{"name", "RadioPanel"},
                  {"active", false},
                  {"components", Json::array({anchored(20, -80, 200, 40)})},
                  {"children", Json::array({{{"name", "Logo"}, {"components", Json::array({anchored(0, 0, 40, 40), Component("UI.Image")})}},
                                            {{"name", "Name"}, {"components", Json::array({anchored(50, 0, 150, 40), Component("UI.Text")})}}})}};
    Json cheats = {{"name", "CheatPanel"}, {"components", Json::array({anchored(20, -140, 160, 30), Component("UI.Image")})}};
    // The wanted level at the top right: the stars (whole numbers, 0 to 5) tell the hub each
    // change, which brings up the police video at two; the thin bar below shows the standing.
    auto wanted = [&](const char* name, double y, double h, Json colour, Json calls) {
        // The fill starts in the slider's own top left corner and has its full size, so it keeps
        // the plain top left layout even though the slider itself moves to the right edge.
        Json fill = {{"name", "Fill"},
                     {"components", Json::array({anchored(0, 0, 150, h), Component("UI.Image", {{"Color", std::move(colour)}})})}};
        // The calls argument also picks the kind of slider: a list gives whole steps and a
        // listener, null a smooth bar without one. The test has to come before the next line moves
        // the list out.
        Json slider = {{"FillRect", std::string("HUD/") + name + "/Fill"}, {"WholeNumbers", calls.is_array()}};
        if (calls.is_array()) slider["OnValueChanged"] = std::move(calls);
        Json layout = anchored(-170, y, 150, h);
        // Moves the anchors to the top right but leaves the pivot at the top left. With x at -170
        // the left edge is 170 from the screen's right side, and the width of 150 leaves a margin
        // of 20.
        layout["fields"]["AnchorMin"] = layout["fields"]["AnchorMax"] = Json::array({1, 1});
        return Json{{"name", name},
                    {"components", Json::array({layout, Component("UI.Image", {{"Color", Json::array({0, 0, 0, 0.35})}}),
                                                Component("UI.Slider", slider)})},
                    {"children", Json::array({fill})}};
    };
    Json stars = wanted("WantedStars", -20, 24, Json::array({0.95, 0.8, 0.2, 1}), SliderValueToHub("ShowPoliceBtnOnTwoStars"));
    // The stars start 20 down and are 24 high, so they end at 44; starting at 48 leaves a gap of
    // 4. Null calls make this one a smooth bar that reports nothing.
    Json standing = wanted("WantedProgress", -48, 6, Json::array({0.3, 0.5, 1, 1}), nullptr);
    Json danger = Element("Danger", Json::array({Component("UI.Image", {{"Color", Json::array({0.8, 0.1, 0.1, 0.5})}})}),
                          Json::array({0.5, 1, 0.5, 1}), Json::array({760, 70}), Json::array({0, -120}));
    danger["children"] = Json::array({Label("Message", "", Json::array({0, 0}), 32)});
    // The bars are 16 high and 20 apart, which leaves 4 units between them, and the figures take
    // their bars' heights. The caller has to put these pieces directly under "HUD", because the
    // fill paths are written that way.
    return Json::array({danger, bar("HealthBar", -20, Json::array({0.85, 0.15, 0.15, 1}), "ShowHealthBtnOnLowHealth"),
                        number("HealthText", -20),
                        bar("StaminaBar", -40, Json::array({0.15, 0.55, 0.95, 1}), "ShowStaminaBtnOnLowStamina"), number("StaminaText", -40), radio, cheats,
                        stars, standing});
}

}  // namespace citygen
