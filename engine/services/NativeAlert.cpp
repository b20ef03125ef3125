#include "engine/services/NativeAlert.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/services/ServicePanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(engine::NativeAlert, "NativeAlert");

namespace engine {

namespace {

using service_panel::Element;
using service_panel::Label;

// Above the local ad screen.
constexpr int32_t kAlertSortingOrder = 1100;
const Color kShade{0.f, 0.f, 0.f, 0.6f};
const Color kBox{0.95f, 0.95f, 0.95f, 1.f};
const Color kInk{0.1f, 0.1f, 0.1f, 1.f};
const Color kButtonColour{0.2f, 0.5f, 0.9f, 1.f};

}  // namespace

NativeAlert& NativeAlert::Show(World& world, const std::string& title, const std::string& message, const std::string& button) {
    Log::Warning("Alert \"" + title + "\": " + message);
    SceneObject& root = world.CreateObject("NativeAlert");
    world.KeepAcrossScenes(root);
    root.AddComponent<RectLayout>();
    root.AddComponent<Canvas>()->SortingOrder = kAlertSortingOrder;
    // The shade takes every touch, so the game under it is held.
    SceneObject& shade = Element(world, "Shade", root, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    shade.AddComponent<Image>()->SetColor(kShade);
    SceneObject& box = Element(world, "Box", shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {620.f, 260.f}, {0.f, 0.f});
    box.AddComponent<Image>()->SetColor(kBox);
    Label(world, "Title", box, title, {0.f, 80.f}, {580.f, 50.f}, 30, kInk);
    Label(world, "Message", box, message, {0.f, 15.f}, {580.f, 60.f}, 22, kInk);
    SceneObject& b = Element(world, "Button", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {160.f, 50.f}, {0.f, -80.f});
    b.AddComponent<Image>()->SetColor(kButtonColour);
    Label(world, "Text", b, button, {0.f, 0.f}, {160.f, 50.f}, 22, Color::white);

    NativeAlert* alert = root.AddComponent<NativeAlert>();
    alert->title_ = title;
    alert->message_ = message;
    alert->button_.Reset(&b);
    b.AddComponent<Button>()->OnClick().AddListener(alert, [alert] { alert->Press(); });
    return *alert;
}

void NativeAlert::Press() {
    if (closed_) return;
    closed_ = true;
    World& world = Owner().GetWorld();
    Owner().SetActive(false);
    world.Destroy(&Owner());
    // The listeners may open the next alert, or destroy anything; this one is already gone
    // from the screen and its storage lives to the end of the frame.
    onComplete_.Invoke(0);
}

}  // namespace engine
