/*
 * Runs the frames of a sequence one after another and ends it through its normal or its
 * forced-stop callback. Init opens the panel, subscribes to the hero's death and calls StartMove;
 * a step that ends itself comes back through CheckFrame, and StopFrame advances the index or ends
 * the sequence. Steps and callbacks can re-enter or destroy the manager, so the methods that call
 * out hold a reference to it and check that it and its run are still current before going on.
 */
#include "game/missions/cutscenes/CutsceneManager.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/missions/cutscenes/CutscenePanel.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/PlayerManager.h"

ENGINE_REGISTER_COMPONENT(game::CutsceneManager, "CutsceneManager");

namespace game {

namespace {

void OpenPanel(bool open) {
    CutscenePanel* panel = CutscenePanel::Instance();
    if (!panel) return;
    if (open) panel->Open();
    else panel->Close();
}

}  // namespace

const CutsceneManager::Frame* CutsceneManager::CurrentFrame() const {
    if (sceneIndex < 0 || size_t(sceneIndex) >= Scenes.size()) return nullptr;
    return &Scenes[size_t(sceneIndex)];
}

void CutsceneManager::Init(Callback cb, Callback forcedCallback) {
    const engine::Ref<CutsceneManager> self(this);
    if (init) {
        StopAllFrame();
        if (!self.Live()) return;
    }
    PlayerManager* players = PlayerManager::Instance();
    player.Reset(players ? players->Player() : nullptr);
    OpenPanel(true);
    if (!self.Live()) return;
    sceneIndex = 0;
    callback = std::move(cb);
    fCallback = std::move(forcedCallback);
    init = true;
    ++run;
    if (Player* hero = player.Live()) {
        deathSource.Reset(hero);
        deathHandle = hero->DiedEvent.Add(this, [this] { StopAllFrame(); });
    }
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) {
        dieManager.Reset(deaths);
        deathSequenceHandle = deaths->PlayerDiedEvent.Add(this, [this](float) { StopAllFrame(); });
    }
    if (Scenes.empty()) {
        engine::Log::Warning("CutsceneManager '" + Owner().Name() + "' has no frames");
        StopScene();
        return;
    }
    StartMove();
}

void CutsceneManager::StartMove() {
    const Frame* frame = CurrentFrame();
    if (!init || !frame) return;
    timer = frame->Time;
    // A step may end itself (and with it the frame or the sequence) as it starts.
    const engine::Ref<CutsceneManager> self(this);
    const uint64_t started = run;
    const int32_t index = sceneIndex;
    // The run number tells a restarted sequence from this one even when both stand at the same
    // index, for example both at frame 0.
    const auto stillHere = [&] { return self.Live() && init && run == started && sceneIndex == index; };
    // A copy, because a step's start may lead to code that changes Scenes and would invalidate the
    // frame's vector.
    const std::vector<engine::Ref<Cutscene>> steps = frame->Scenes;
    for (const engine::Ref<Cutscene>& ref : steps) {
        Cutscene* step = ref.Live();
        if (!step) continue;
        step->Init(this);
        if (!stillHere()) return;
        if ((step = ref.Live())) step->StartScene();
        if (!stillHere()) return;
    }
}

void CutsceneManager::CheckFrame(Cutscene* scene) {
    const Frame* frame = CurrentFrame();
    if (!init || !frame) return;
    const bool inFrame = scene && std::any_of(frame->Scenes.begin(), frame->Scenes.end(),
                                              [scene](const engine::Ref<Cutscene>& s) { return s.Get() == scene; });
    if (inFrame && frame->EndMainAction && scene->IsMainAction) {
        StopFrame();
        return;
    }
    const bool playing = std::any_of(frame->Scenes.begin(), frame->Scenes.end(), [](const engine::Ref<Cutscene>& s) {
        const Cutscene* step = s.Live();
        return step && step->IsPlaying;
    });
    // This also covers a call from a step outside the frame: it cannot end the frame as a main
    // action, but does so when nothing plays.
    if (!playing) StopFrame();
}

void CutsceneManager::StopFrame() {
    const Frame* frame = CurrentFrame();
    if (!init || !frame) return;
    const engine::Ref<CutsceneManager> self(this);
    const uint64_t running = run;
    const std::vector<engine::Ref<Cutscene>> steps = frame->Scenes;
    for (const engine::Ref<Cutscene>& ref : steps) {
        Cutscene* step = ref.Live();
        // Ended without the check, which would call CheckFrame and could enter StopFrame again
        // from inside this loop.
        if (step && step->IsPlaying) step->EndScene(false);
        if (!self.Live() || run != running || !init) return;
    }
    ++sceneIndex;
    if (size_t(sceneIndex) < Scenes.size()) {
        StartMove();
        return;
    }
    // With three frames the index has just become 3; it goes back to 2 so that it names a frame.
    sceneIndex = int32_t(Scenes.size()) - 1;
    StopScene();
}

void CutsceneManager::Finish() {
    // With init false, a further stop or a late CheckFrame returns at once, which keeps a second
    // callback from running for the same sequence.
    init = false;
    ++run;
    if (HitEntity* source = deathSource.Get()) source->DiedEvent.Remove(deathHandle);
    deathSource.Reset(nullptr);
    deathHandle = {};
    if (PlayerDieManager* deaths = dieManager.Get()) deaths->PlayerDiedEvent.Remove(deathSequenceHandle);
    dieManager.Reset(nullptr);
    deathSequenceHandle = {};
}

void CutsceneManager::StopScene() {
    if (!init) return;
    const engine::Ref<CutsceneManager> self(this);
    Finish();
    OpenPanel(false);
    if (!self.Live()) return;
    // The callback may start another sequence here, or take the manager away.
    const Callback done = callback;
    // Called through the copy, since a callback that calls Init replaces the member while it is
    // still running.
    if (done) done();
}

void CutsceneManager::StopAllFrame() {
    if (!init) return;
    const engine::Ref<CutsceneManager> self(this);
    Finish();
    OpenPanel(false);
    if (!self.Get()) return;
    // Read after Finish has raised it: a first sequence starts as run 1 and is 2 here, so a 3 seen
    // in the loop means a new one has started.
    const uint64_t stopped = run;
    // The steps end before the callback, which may start another sequence on this manager.
    std::vector<engine::Ref<Cutscene>> steps;
    for (const Frame& frame : Scenes) steps.insert(steps.end(), frame.Scenes.begin(), frame.Scenes.end());
    for (const engine::Ref<Cutscene>& ref : steps) {
        Cutscene* step = ref.Get();
        if (step && step->IsPlaying) step->EndScene(false);
        if (!self.Get() || run != stopped) return;
    }
    const Callback forced = fCallback;
    if (forced) forced();
}

void CutsceneManager::OnFrame() {
    if (!init) return;
    timer -= engine::Time::DeltaTime();
    // The clock is per frame, since StartMove reloads it; a frame with Time 0 still running at its
    // first tick stops the sequence.
    if (timer <= 0.f) StopAllFrame();
}

void CutsceneManager::OnDisable() { StopAllFrame(); }

}  // namespace game
