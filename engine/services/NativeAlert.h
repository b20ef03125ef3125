#pragma once
// The device's own alert box: a title, a message and one button. On this machine it is a panel
// over every canvas of the game, kept across scene loads; its button closes it (the panel goes)
// and then raises `OnComplete` with the button's index, 0.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class World;
class SceneObject;

class NativeAlert : public Component {
public:
    static NativeAlert& Show(World& world, const std::string& title, const std::string& message, const std::string& button = "OK");

    Event<int>& OnComplete() { return onComplete_; }
    const std::string& Title() const { return title_; }
    const std::string& Message() const { return message_; }
    SceneObject* ButtonObject() const { return button_.Get(); }
    // Closes the alert as its button does.
    void Press();

    template <class V>
    static void DescribeFields(V&) {}

private:
    Event<int> onComplete_;
    std::string title_;
    std::string message_;
    Ref<SceneObject> button_;
    bool closed_ = false;
};

}  // namespace engine
