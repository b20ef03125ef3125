#pragma once
// The modal yes/no question over the game or the menu: a body with an optional header, a
// message, a yes button (which may be greyed out) and a no button. While a question is up,
// play is paused under the panel's own pause token, so answering never resumes play that
// another panel holds paused. It holds one question at a time: a second question replaces
// the texts and the answers of the first.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/shell/menu/UIMenu.h"

namespace game {

class UniversalYesNoPanel : public engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* PauseToken = "UniversalYesNoPanel";

    // The menu the panel belongs to; none in the game scene.
    engine::Ref<UIMenu> uIMenu;
    // The panel's body and its header area.
    engine::Ref<engine::RectLayout> Content;
    engine::Ref<engine::RectLayout> HeaderContent;
    engine::Ref<engine::Text> HeaderText;
    engine::Ref<engine::Text> MessageText;
    engine::Ref<engine::Button> YesButton;
    // The answers of the open question.
    Action currentYesAction;
    Action currentNoAction;
    // This panel paused play for the open question.
    bool timeWasFrozen = false;

    // The stored panel, else the first one in the scene (stored); null without one.
    static UniversalYesNoPanel* Instance();

    // Shows the question: the header area only with a header; the yes button greyed out when
    // `disableYesBitton`. Pauses play unless it is paused already.
    void DisplayOffer(const std::string& header, const std::string& message, Action onYesAction, Action onNoAction,
                      bool disableYesBitton);
    // No header, no answer for no, the yes button enabled.
    void DisplayOffer(const std::string& message, Action onYesAction);

    // The yes answer, then the panel goes (unless the answer asked a new question).
    void YesClick();
    // The no answer, then the panel goes and the medium rectangle with it; the menu's panel is
    // active again.
    void NoClick();
    // Hides the body, gives back the pause, forgets the answers.
    void HidePanel();

    // Whether a question is up.
    bool IsShown() const;

    void OnCreate() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("uIMenu", &UniversalYesNoPanel::uIMenu);
        v.Field("Content", &UniversalYesNoPanel::Content);
        v.Field("HeaderContent", &UniversalYesNoPanel::HeaderContent);
        v.Field("HeaderText", &UniversalYesNoPanel::HeaderText);
        v.Field("MessageText", &UniversalYesNoPanel::MessageText);
        v.Field("YesButton", &UniversalYesNoPanel::YesButton);
        v.Method("YesClick", &UniversalYesNoPanel::YesClick);
        v.Method("NoClick", &UniversalYesNoPanel::NoClick);
        v.Method("HidePanel", &UniversalYesNoPanel::HidePanel);
    }

private:
    static inline engine::Ref<UniversalYesNoPanel> instance;
    // Counts the questions asked: an answer that asks a new one keeps the panel up.
    uint64_t questions = 0;
};

}  // namespace game
