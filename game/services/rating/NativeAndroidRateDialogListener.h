#pragma once
// The menu's rating dialog, a copy of the dialog template made for each prompt. It holds play
// while it is up. A tap on a star lights it and the stars before it and lets the player rate;
// four or five stars show the closing words, and rating then opens the store's own review
// (and the game asks for a rating no more). Rating with fewer stars, or "later", just closes it.
// The star buttons are told apart by their objects' names, "0" (one star) to "4".

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class NativeAndroidRateDialogListener : public engine::Component {
public:
    static constexpr const char* PauseOwner = "NativeAndroidRateDialog";
    static constexpr int32_t StarCount = 5;
    // The first of the stars that count as a good rating (four stars).
    static constexpr int32_t GoodRating = 3;

    // The looks of an unlit and a lit star: each star takes the picture and colour of one.
    engine::Ref<engine::Image> passiveStar;
    engine::Ref<engine::Image> activeStar;
    engine::Ref<engine::Text> title;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::SceneObject> finalPanel;
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> exitButton;
    // The chosen star, 0 (one star) to 4.
    int32_t index = 1;

    // The number in a star object's name (its first run of digits), counted no higher than
    // the number of stars; none when the name holds no digit.
    static std::optional<int32_t> StarNumber(std::string_view name);

    void OnStart() override;
    void OnDestroy() override;

    void starsClicked(engine::SceneObject* star);
    void rateInStoreClicked();
    void laterBtnClicked();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("passiveStar", &NativeAndroidRateDialogListener::passiveStar);
        v.Field("activeStar", &NativeAndroidRateDialogListener::activeStar);
        v.Field("title", &NativeAndroidRateDialogListener::title);
        v.Field("stars", &NativeAndroidRateDialogListener::stars);
        v.Field("finalPanel", &NativeAndroidRateDialogListener::finalPanel);
        v.Field("rateButton", &NativeAndroidRateDialogListener::rateButton);
        v.Field("exitButton", &NativeAndroidRateDialogListener::exitButton);
        v.Method("rateInStoreClicked", &NativeAndroidRateDialogListener::rateInStoreClicked);
        v.Method("laterBtnClicked", &NativeAndroidRateDialogListener::laterBtnClicked);
    }
};

}  // namespace game
