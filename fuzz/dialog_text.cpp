// A mission's dialog text, as a damaged or hostile mission file would hand it over, started on
// a dialog manager with its panel and texts, typed for a few frames and tapped through.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/missions/dialogs/DialogManager.h"
#include "game/shell/MenuPanelManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    engine::World& world = sandbox.NewWorld();
    engine::SceneObject& root = world.CreateObject("Interface");
    auto* panels = root.AddComponent<game::MenuPanelManager>();
    engine::SceneObject& panel = world.CreateObject("Dialog");
    panel.GetTransform().SetParent(&root.GetTransform(), false);
    panel.SetActive(false);
    auto* manager = world.CreateObject("DialogManager").AddComponent<game::DialogManager>();
    manager->DialogPanel = panel.AddComponent<engine::Animator>();
    manager->MenuManager = panels;
    manager->DialogText = world.CreateObject("Line").AddComponent<engine::Text>();
    manager->ActorText = world.CreateObject("Actor").AddComponent<engine::Text>();

    const std::string text(fuzz::AsText(data, size));
    manager->StartDialog(std::string_view(text));
    manager->StartDialog(std::string_view(text));
    for (int frame = 0; frame < 12; ++frame) {
        world.Frame(1.f / 60.f);
        if (frame % 3 == 2) manager->Continue();
    }
    manager->ExportedDialog = text;
    manager->ExportDialog();
    manager->ExitFromDialog();
    return 0;
}
