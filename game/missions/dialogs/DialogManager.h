#pragma once
// Shows the missions' dialogs, one at a time, on the dialog panel with play paused: each line
// is typed one character a frame; a tap completes the line, the next tap moves on, and after
// the last line the panel that was open before comes back. Dialogs asked for while one shows
// wait in a queue, one entry per dialog name. A dialog without lines is refused (logged).

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/missions/dialogs/Dialog.h"
#include "game/shell/MenuPanelManager.h"

namespace game {

class DialogManager : public engine::Component {
public:
    // Play stays paused under this name while a dialog shows.
    static constexpr const char* PauseToken = "Dialog";

    std::vector<Dialog> Dialogs;
    std::string SaveCheckedDialogs;
    engine::Ref<engine::Text> DialogText;
    engine::Ref<engine::Text> ActorText;
    engine::Ref<engine::Animator> DialogPanel;
    engine::Ref<MenuPanelManager> MenuManager;
    std::string ExportedDialog;
    std::string ExportDialogInList;

    // The scene's manager; throws "DialogController is not initialized" without one.
    static DialogManager& Instance();
    // The scene's manager, or null.
    static DialogManager* InstanceOrNull() { return instance.Live(); }

    void OnCreate() override;
    // The dialogs that waited go, and a dialog that showed gives back its pause.
    void OnDisable() override;

    // A dialog's JSON text; one that cannot be read is logged and ignored.
    void StartDialog(std::string_view jsonFileText);
    void StartDialog(const Dialog& dialog);
    // An entry of `Dialogs`; a number outside the list is logged and ignored.
    void StartDialog(int32_t dialogIndexInList);
    // The dialog panel's tap: completes the line being typed, or moves on from a finished one.
    void Continue();
    void ExitFromDialog();

    // Editor work on the list: `ExportedDialog` parsed and added unless its name is listed
    // (logged either way, then emptied); the dialogs marked `SaveDialog` taken off the list.
    void ExportDialog();
    void SaveCheckedDialogsAsJson();
    void SaveDialog(const Dialog& dialog, const std::string& dialogName);

    bool IsShowing() const { return !dialogsStash.empty(); }
    const std::deque<Dialog>& Queue() const { return dialogsStash; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Dialogs", &DialogManager::Dialogs);
        v.Field("SaveCheckedDialogs", &DialogManager::SaveCheckedDialogs);
        v.Field("DialogText", &DialogManager::DialogText);
        v.Field("ActorText", &DialogManager::ActorText);
        v.Field("DialogPanel", &DialogManager::DialogPanel);
        v.Field("MenuManager", &DialogManager::MenuManager);
        v.Field("ExportedDialog", &DialogManager::ExportedDialog);
        v.Field("ExportDialogInList", &DialogManager::ExportDialogInList);
        v.Method("Continue", &DialogManager::Continue);
        v.Method("ExitFromDialog", &DialogManager::ExitFromDialog);
        v.Method("ExportDialog", &DialogManager::ExportDialog);
        v.Method("SaveCheckedDialogsAsJson", &DialogManager::SaveCheckedDialogsAsJson);
    }

private:
    engine::Routine TypeDialog();
    void Reset();

    bool finishTyping = false;
    bool nextLeprica = false;
    bool replicaFinished = false;
    int32_t indexLeprica = 0;
    engine::Ref<engine::Animator> panelBeforeDialog;
    // The first entry is the dialog showing.
    std::deque<Dialog> dialogsStash;
    std::string currentDialog;  // the name of the dialog showing

    static inline engine::Ref<DialogManager> instance;
};

}  // namespace game
