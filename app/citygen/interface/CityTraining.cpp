#include "citygen/interface/CityTraining.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

constexpr const char* kPanel = "UI/Canvas/Training";

// A line of the panel's text, catching no pointer, so that touches reach the panel.
Json HintLine(const char* name, Json at, int size) {
    Json line = Label(name, "", std::move(at), size);
    line["components"][0]["fields"]["SizeDelta"] = Json::array({1400, 80});
    line["components"][1]["fields"]["CatchesPointers"] = false;
    return line;
}

Json HintFields(const char* name, const std::string& control, const char* description, double scaling) {
    return {{"TrainingName", name}, {"ObjectForActive", ControlPath(control)}, {"ObjectDescription", description},
            {"AdditionalPointerScalling", scaling}};
}

// A hint object, off until its hint shows.
Json Hint(const char* name, const char* type, Json fields) {
    return {{"name", name}, {"active", false}, {"components", Json::array({Component(type, std::move(fields))})}};
}

// An input hint: it ends once each of `tests` (axis or button, seconds, may be negative, is
// a button) has been held for its time.
Json InputHint(const char* name, const std::string& control, const char* description, Json tests) {
    Json fields = HintFields(name, control, description, 0.15);
    Json axes = Json::array();
    for (const Json& t : tests)
        axes.push_back({{"AxisName", t[0]}, {"HoldTime", t[1]}, {"CanBeNegative", t[2]}, {"IsButton", t[3]}});
    fields["TestableAxis"] = std::move(axes);
    return Hint(name, "TrainingInput", std::move(fields));
}

}  // namespace

Json TrainingObjects() {
    Json hints = Json::array(
        {InputHint("Move", "Character/Walk/MoveStick", "Push the stick to walk. Try it now.",
                   Json::array({Json::array({"Vertical", 0.6, true, false})})),
         Hint("Jump", "TrainingBase", HintFields("Jump", "Character/Walk/Jump", "JUMP leaps over cars and fences.", 0.3)),
         InputHint("Fire", "Character/Walk/Fire", "Hold FIRE to shoot. Slide on it to aim. Try it now.",
                   Json::array({Json::array({"Fire", 0.4, false, true})})),
         Hint("GetIn", "TrainingBase", HintFields("GetIn", "GetIn", "Near a vehicle, tap here to take it over.", 0.3))});
    const std::string panel = kPanel;
    // The first hints come three seconds into the game, two seconds apart.
    Json manager = Component("TrainingManager", {{"StartTrainings", Json::array({"Trainings/Move", "Trainings/Jump", "Trainings/Fire"})},
                                                 {"OnActiveTrainings", Json::array({"Trainings/GetIn"})},
                                                 {"TimeToStartTrainings", 3},
                                                 {"TimeBetweenTrainings", 2},
                                                 {"TrainingPanel", panel},
                                                 {"MessageText", panel + "/Message"},
                                                 {"ToContinueMessageText", panel + "/Continue"},
                                                 {"Pointers", Json::array({panel + "/Pointer"})},
                                                 {"RootCanvas", "UI/Canvas"},
                                                 {"EmptyHelper", panel + "/Helper"}});
    return {{"name", "Trainings"}, {"components", Json::array({manager})}, {"children", std::move(hints)}};
}

Json TrainingPanel() {
    // A tap on the panel is the plain hint's continue; every touch also reaches the control
    // beneath, so the player can try it with the hint up.
    Json surface = Element("Training", Json::array({Backdrop(Json::array({0, 0, 0, 0.45})),
                                                    Component("UI.Button", {{"OnClick", ClickCall("Trainings", "TrainingManager", "ClickOnBlockerPanel")}}),
                                                    Component("ClickableReverse", {{"RootRaycaster", "UI/Canvas"}})}));
    surface["active"] = false;
    // The frame over the control: it takes the control's place, size and picture.
    Json pointer = Element("Pointer", Json::array({Component("UI.Image", {{"Color", Json::array({1, 0.85, 0.2, 0.45})}, {"CatchesPointers", false}})}));
    pointer["active"] = false;
    surface["children"] = Json::array({HintLine("Message", Json::array({0, 300}), 48), HintLine("Continue", Json::array({0, 220}), 30), pointer,
                                       Element("Helper", Json::array())});
    return surface;
}

Json HintsToggle() {
    const std::string path = "UI/Canvas/Pause/HintsToggle";
    Json check = Element("Check", Json::array({Component("UI.Image", {{"Color", Json::array({0.3, 0.9, 0.4, 1})}, {"CatchesPointers", false}})}),
                         Json::array({0, 0.5, 0, 0.5}), Json::array({40, 40}), Json::array({40, 0}));
    Json caption = Label("Caption", "HINTS", Json::array({40, 0}), 30);
    caption["components"][1]["fields"]["CatchesPointers"] = false;
    caption["components"][0]["fields"]["SizeDelta"] = Json::array({200, 60});
    Json toggle = Element("HintsToggle",
                          Json::array({Component("UI.Image", {{"Color", Json::array({0.2, 0.5, 0.9, 1})}}),
                                       Component("UI.Toggle", {{"Graphic", path + "/Check"}}), Component("TrainingToggle")}),
                          Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({260, 70}), Json::array({560, -290}));
    toggle["children"] = Json::array({check, caption});
    return toggle;
}

}  // namespace citygen
