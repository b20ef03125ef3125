#pragma once
// The menu's follow-us buttons: each opens the game's page on a social network, and the first
// visit of either pays a one-time bonus of money (kept in the save store as "SocialBonus").

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace engine {
class Text;
}

namespace game {

class FollowUs : public engine::Component {
public:
    static constexpr const char* SocialBonusKey = "SocialBonus";

    int32_t bonus = 2000;
    engine::Ref<engine::Text> bonusText;
    // The pages' addresses.
    std::string vkPageAddress;
    std::string fbPageAddress;

    static bool BonusUsed();
    static void SetBonusUsed(bool used);

    void openVkPage() { Open(vkPageAddress); }
    void openFBPage() { Open(fbPageAddress); }
    void UpdateText();

    void OnStart() override { UpdateText(); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("bonus", &FollowUs::bonus);
        v.Field("bonusText", &FollowUs::bonusText);
        v.Field("vkPageAddress", &FollowUs::vkPageAddress);
        v.Field("fbPageAddress", &FollowUs::fbPageAddress);
        v.Method("openVkPage", &FollowUs::openVkPage);
        v.Method("openFBPage", &FollowUs::openFBPage);
    }

private:
    void Open(const std::string& address);
};

}  // namespace game
