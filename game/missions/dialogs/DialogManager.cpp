/*
 * Queues dialogs and plays them line by line on the dialog panel. StartDialog puts a dialog in
 * dialogsStash and starts the TypeDialog routine if the queue was empty. TypeDialog types the
 * front entry and waits on flags that Continue sets. After the last line ExitFromDialog restores
 * the panel, resumes play, removes the entry and starts the routine again for the next one. A
 * filled queue therefore means that a dialog is showing.
 */
#include "game/missions/dialogs/DialogManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/runtime/GameplayUtils.h"

ENGINE_REGISTER_COMPONENT(game::DialogManager, "DialogManager");

namespace game {

namespace {

// The length of the UTF-8 character that starts with `lead` (a stray byte counts as one).
size_t CharacterLength(unsigned char lead) {
    // Tested from the largest down, since a longer lead byte also passes the lower limits: 0xC3
    // gives 2, and the letter A (0x41) gives 1.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

DialogManager& DialogManager::Instance() {
    DialogManager* live = instance.Live();
    if (!live) throw std::runtime_error("DialogController is not initialized");
    return *live;
}

void DialogManager::OnCreate() { instance.Reset(this); }

void DialogManager::OnDisable() {
    Reset();
    dialogsStash.clear();
    currentDialog.clear();
    GameplayUtils::ResumeGame(PauseToken);
}

void DialogManager::Reset() {
    indexLeprica = 0;
    replicaFinished = false;
    finishTyping = false;
    nextLeprica = false;
}

void DialogManager::StartDialog(std::string_view jsonFileText) {
    if (std::optional<Dialog> dialog = Dialog::FromJson(jsonFileText)) StartDialog(*dialog);
}

void DialogManager::StartDialog(int32_t dialogIndexInList) {
    if (dialogIndexInList < 0 || size_t(dialogIndexInList) >= Dialogs.size()) {
        engine::Log::Error("DialogManager: no dialog " + std::to_string(dialogIndexInList) + " in the list of " +
                           std::to_string(Dialogs.size()));
        return;
    }
    const Dialog dialog = Dialogs[size_t(dialogIndexInList)];  // a copy: the list may change meanwhile
    StartDialog(dialog);
}

void DialogManager::StartDialog(const Dialog& dialog) {
    if (dialog.Replics.empty()) {
        engine::Log::Warning("Dialog \"" + dialog.DialogName + "\" has no lines and is skipped");
        return;
    }
    if (!Owner().ActiveInHierarchy()) {
        engine::Log::Warning("Dialog \"" + dialog.DialogName + "\" asked for while the dialog manager is off");
        return;
    }
    if (dialogsStash.empty()) {
        // Queued before the routine starts, because TypeDialog reads the front entry.
        dialogsStash.push_back(dialog);
        StartRoutine(TypeDialog());
        return;
    }
    // The name alone decides, and the dialog showing counts too: asking for it again while it runs
    // adds nothing.
    const bool queued = std::any_of(dialogsStash.begin(), dialogsStash.end(),
                                    [&](const Dialog& d) { return d.DialogName == dialog.DialogName; });
    if (!queued) dialogsStash.push_back(dialog);
}

void DialogManager::Continue() {
    // This sets a flag and no more; TypeDialog acts on it when it next resumes.
    if (replicaFinished) nextLeprica = true;
    else finishTyping = true;
}

engine::Routine DialogManager::TypeDialog() {
    // Opening a panel can run other code that destroys or disables this manager. The reference
    // shows the first, the emptied queue the second, and both are tested before the front entry is
    // read.
    const engine::Ref<DialogManager> self(this);
    GameplayUtils::PauseGame(PauseToken);
    if (MenuPanelManager* panels = MenuManager.Get()) {
        panelBeforeDialog.Reset(panels->GetCurrentPanel());
        panels->OpenPanel(DialogPanel.Get());
        if (!self.Live() || dialogsStash.empty()) co_return;
    }
    SetText(DialogText, "");
    currentDialog = dialogsStash.front().DialogName;
    for (;;) {
        // A copy of the line: what a hook does to the queue leaves it alone.
        const Dialog::DialogReplica line = dialogsStash.front().Replics.at(size_t(indexLeprica));
        SetText(ActorText, line.Actor);
        std::string shown;
        // An empty line is finished at once: the typing loop is skipped and the next tap moves on.
        replicaFinished = line.Replica.empty();
        while (!replicaFinished) {
            if (finishTyping) {
                shown = line.Replica;
                replicaFinished = true;
                finishTyping = false;
            } else {
                co_await engine::EndOfFrame{};
                // A tap during the wait goes back to the branch that shows the whole line, without
                // typing one more character first.
                if (finishTyping) continue;
                // Whole characters are added, so the text is never cut inside one: a two-byte
                // letter appears in a single frame. Append stops at the end of the line even if
                // the last character is incomplete.
                shown.append(line.Replica, shown.size(), CharacterLength(static_cast<unsigned char>(line.Replica[shown.size()])));
                replicaFinished = shown.size() >= line.Replica.size();
            }
            SetText(DialogText, shown);
        }
        // A completing tap left over here would make the next line appear at once instead of being
        // typed.
        finishTyping = false;
        while (!nextLeprica) co_await engine::EndOfFrame{};
        replicaFinished = false;
        SetText(DialogText, "");
        nextLeprica = false;
        // With two lines, index 0 gives 1 >= 2 and goes on; index 1 gives 2 >= 2 and leaves.
        if (size_t(indexLeprica) + 1 >= dialogsStash.front().Replics.size()) {
            ExitFromDialog();
            co_return;
        }
        ++indexLeprica;
    }
}

void DialogManager::ExitFromDialog() {
    const engine::Ref<DialogManager> self(this);
    if (MenuPanelManager* panels = MenuManager.Get()) {
        // With no remembered panel, the manager's first panel opens instead.
        panels->OpenPanel(panelBeforeDialog ? panelBeforeDialog.Get() : panels->FirstOpen.Get());
        if (!self.Live()) return;
    }
    Reset();
    GameplayUtils::ResumeGame(PauseToken);
    // Must come before the StartRoutine below, which it would otherwise stop as well. It also ends
    // the typing when the exit is called in mid-dialog.
    StopAllRoutines();
    // Opening the panel may have changed the queue, so the front entry goes only if it is still
    // the dialog that was showing.
    if (!dialogsStash.empty() && dialogsStash.front().DialogName == currentDialog) dialogsStash.pop_front();
    currentDialog.clear();
    if (!dialogsStash.empty() && Owner().ActiveInHierarchy()) StartRoutine(TypeDialog());
}

void DialogManager::ExportDialog() {
    if (ExportedDialog.empty()) return;
    if (std::optional<Dialog> dialog = Dialog::FromJson(ExportedDialog)) {
        const bool listed = std::any_of(Dialogs.begin(), Dialogs.end(),
                                        [&](const Dialog& d) { return d.DialogName == dialog->DialogName; });
        if (listed) {
            engine::Log::Info("Dialog " + dialog->DialogName + " already exists in list.");
        } else {
            // Logged before the move, which leaves the name in `dialog` unspecified.
            engine::Log::Info(dialog->DialogName + " added in list.");
            Dialogs.push_back(std::move(*dialog));
        }
    }
    ExportedDialog.clear();
}

void DialogManager::SaveCheckedDialogsAsJson() {
    std::erase_if(Dialogs, [](const Dialog& d) { return d.SaveDialog; });
}

void DialogManager::SaveDialog(const Dialog&, const std::string&) {}

}  // namespace game
