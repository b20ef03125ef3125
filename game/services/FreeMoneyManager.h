#pragma once
// The free money (or free gems) button: a click asks the help manager to offer free money or
// gems for a video. Once a second the button follows the manager: shown only while offers can
// be made. The improved variant can instead keep the button shown and grey it out, and greys
// it out (or hides it) at once after a click, until the next second.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/runtime/SlowUpdateProc.h"

#include <memory>

namespace engine {
class SceneObject;
}

namespace game {

class FreeMoneyManager : public engine::Component {
public:
    bool ByGems = false;
    engine::Ref<engine::SceneObject> MoneyButton;

    // The help manager's rest between offers, in seconds (0 without a manager).
    float UpdateTime() const;

    void OnCreate() override;
    virtual void ButtonClick();
    virtual void SlowUpdate();
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ByGems", &FreeMoneyManager::ByGems);
        v.Field("MoneyButton", &FreeMoneyManager::MoneyButton);
        v.Method("ButtonClick", &FreeMoneyManager::ButtonClick);
    }

protected:
    // Whether the help manager is there and ready.
    static bool OffersReady();
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
};

class FreeMoneyManagerImproved : public FreeMoneyManager {
public:
    bool HideOnDeactivate = false;
    engine::Ref<engine::Button> button;

    void OnCreate() override;
    void ButtonClick() override;
    void SlowUpdate() override;

    template <class V>
    static void DescribeFields(V& v) {
        FreeMoneyManager::DescribeFields(v);
        v.Field("HideOnDeactivate", &FreeMoneyManagerImproved::HideOnDeactivate);
        v.Field("button", &FreeMoneyManagerImproved::button);
    }
};

}  // namespace game
