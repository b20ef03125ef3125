// The live configuration window: edits the configurations in place while the game runs.

#include <string>
#include <vector>

#include "engine/debugui/DebugGui.h"
#include "game/camera/config/Config.h"
#include "game/camera/tools/GUIUtils.h"

namespace game {

namespace DebugGui = engine::DebugGui;
using engine::Rect;

void Config::OnFrame() {
    BlendStep();
    if (enableLiveGUI) DrawLiveGUI();
}

namespace {

void EditRow(const std::string& key, Config::Param& p) {
    switch (p.Type()) {
        case Config::ConfigValue::Range: {
            auto& r = static_cast<Config::RangeParam&>(p);
            GUIUtils::SliderEdit(key, r.min, r.max, r.value);
            break;
        }
        case Config::ConfigValue::Bool: GUIUtils::Toggle(key, static_cast<Config::BoolParam&>(p).value); break;
        case Config::ConfigValue::Vector3: GUIUtils::Vector3(key, static_cast<Config::Vector3Param&>(p).value); break;
        case Config::ConfigValue::Vector2: GUIUtils::Vector2(key, static_cast<Config::Vector2Param&>(p).value); break;
        case Config::ConfigValue::String: GUIUtils::String(key, static_cast<Config::StringParam&>(p).value); break;
        case Config::ConfigValue::Selection: {
            auto& s = static_cast<Config::SelectionParam&>(p);
            GUIUtils::Selection(key, s.value, s.index);
            break;
        }
    }
}

}  // namespace

void Config::DrawLiveGUI() {
    const Rect window{WindowPos.x, WindowPos.y, WindowSize.x, WindowSize.y};
    DebugGui::Window(int(Id().index), window, [this](int) {
        GUIUtils::BeginArea(Rect{10.0f, 20.0f, WindowSize.x - 20.0f, WindowSize.y - 30.0f});
        std::vector<std::string> choices{"All"};
        for (const auto& entry : Params) choices.push_back(entry.first);
        constexpr int kColumns = 3;
        const int rows = (int(choices.size()) + kColumns - 1) / kColumns;
        const Rect row = GUIUtils::NextRow(GUIUtils::kRowHeight * float(rows));
        const float w = GUIUtils::labelMaxWidth;
        DebugGui::Label(Rect{row.x, row.y, w, GUIUtils::kRowHeight}, "Show modes");
        modeIndex = DebugGui::SelectionGrid(Rect{row.x + w, row.y, row.width - w, row.height}, modeIndex, choices,
                                            kColumns);
        if (modeIndex < 0 || modeIndex >= int(choices.size())) modeIndex = 0;
        GUIUtils::Toggle("Show transitions", showTransitions);

        int index = 0;
        for (auto& [name, set] : Params) {
            ++index;
            if (modeIndex != 0 && modeIndex != index) continue;
            GUIUtils::Separator(name, GUIUtils::kRowHeight);
            if (showTransitions)
                if (float* seconds = Transitions.Find(name)) GUIUtils::SliderEdit("Transition", 0.0f, 2.0f, *seconds);
            for (auto& [key, record] : set) EditRow(key, *record);
        }
    }, ClassName());
}

}  // namespace game
