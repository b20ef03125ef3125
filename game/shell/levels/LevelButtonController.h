#pragma once
// One button of the level list: the level's number, its won stars (as many star objects shown
// as the record holds, at most all of them) and, for a level not yet open, a button that
// cannot be pressed. Its click hands the level to the list.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/levels/LevelInfo.h"

namespace engine {
class SceneObject;
}

namespace game {

class LevelButtonController : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Stars;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Button> Button;

    void Init(std::function<void(int32_t)> levelSelected, const LevelInfo& info, int32_t level);
    // The button's click: the level goes to the callback given by Init.
    void SelectLevel();

    int32_t Level() const { return _level; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Stars", &LevelButtonController::Stars);
        v.Field("LevelText", &LevelButtonController::LevelText);
        v.Field("Button", &LevelButtonController::Button);
        v.Method("SelectLevel", &LevelButtonController::SelectLevel);
    }

private:
    std::function<void(int32_t)> _levelSelected;
    int32_t _level = 0;
    LevelInfo _levelInfo;
};

}  // namespace game
