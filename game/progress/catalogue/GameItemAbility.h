#pragma once
// An ability of the catalogue: a power the hero has while it stands in one of his ability
// slots (3 active, 5 passive, chosen by IsActive). Enable and Disable switch the power on the
// current hero; it can only be equipped while the hero is in his own form. Equipping it puts
// on its related outfit.

#include <vector>

#include "engine/core/Object.h"
#include "game/progress/catalogue/GameItemSkin.h"

namespace engine {
class SceneObject;
}

namespace game {

class AnimationController;
class Player;

class GameItemAbility : public GameItem {
public:
    std::vector<engine::Ref<GameItemSkin>> RelatedSkins;
    // Takes one of the 3 active slots; otherwise one of the 5 passive ones.
    bool IsActive = false;

    // The hero is in his default form.
    bool CanBeEquiped() const override;
    bool SameParametrWithOther(std::span<const std::any> parametrs) const override;
    virtual void Enable() {}
    virtual void Disable() {}

    template <class V>
    static void DescribeFields(V& v) {
        GameItem::DescribeFields(v);
        v.Field("RelatedSkins", &GameItemAbility::RelatedSkins);
        v.Field("IsActive", &GameItemAbility::IsActive);
    }

protected:
    // The current hero and his locomotion controller; null without them.
    static game::Player* CurrentPlayer();
    static game::AnimationController* CurrentLocomotion();
    // Shows or hides an on-screen button (none is skipped).
    static void ShowButton(const engine::Ref<engine::SceneObject>& button, bool shown);
};

}  // namespace game
