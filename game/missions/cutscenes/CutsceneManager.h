#pragma once
// Plays a short scripted sequence: an ordered list of frames, each running its steps (fades,
// walks, camera holds) together until they have all ended, or until its main action has. The
// cutscene panel stands in for the game interface meanwhile. A frame that runs past its time,
// the hero's death (heard from his body and from the start of his death sequence) or the
// manager going off stops the whole sequence through the forced-stop
// callback; the normal callback runs after the last frame. Either runs once per sequence, and
// only while one runs. The metro's and the race's entry and exit sequences are made of these.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/missions/cutscenes/Cutscene.h"

namespace game {

class HitEntity;
class Player;
class PlayerDieManager;

class CutsceneManager : public engine::Component {
public:
    using Callback = std::function<void()>;

    struct Frame {
        std::string Name;
        std::vector<engine::Ref<Cutscene>> Scenes;
        // Seconds the frame may run before the whole sequence is stopped.
        float Time = 10.f;
        // The frame ends as soon as its main action ends, the other steps with it.
        bool EndMainAction = false;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("Name", &Frame::Name);
            v.Field("Scenes", &Frame::Scenes);
            v.Field("Time", &Frame::Time);
            v.Field("EndMainAction", &Frame::EndMainAction);
        }
    };

    std::vector<Frame> Scenes;
    bool ForcedStop = false;  // not read

    Callback callback;
    Callback fCallback;
    int32_t sceneIndex = 0;
    bool init = false;
    engine::Ref<engine::Animator> prevPanel;  // not read
    engine::Ref<Player> player;
    // The current frame's remaining seconds.
    float timer = 0.f;

    bool Inited() const { return init; }
    int32_t CurrentIndex() const { return sceneIndex; }

    // Starts the sequence from its first frame with its normal and forced-stop callbacks. A
    // sequence already running is stopped first (through its forced stop).
    void Init(Callback cb, Callback forcedCallback);
    // Starts the steps of the current frame.
    void StartMove();
    // A step ended by itself: the frame ends when that was its main action (and it ends on
    // it), or when none of its steps plays any more.
    void CheckFrame(Cutscene* scene);
    // Ends the current frame's steps that still play and goes on to the next frame; after the
    // last one the sequence ends.
    void StopFrame();
    // The normal end: the cutscene panel closes and the normal callback runs.
    void StopScene();
    // The forced stop (time-out, the hero's death): the panel closes, the forced-stop callback
    // runs and every step still playing ends. Nothing when no sequence runs.
    void StopAllFrame();

    // The current frame's clock.
    void OnFrame() override;
    // A sequence cut off by its manager going away ends through its forced stop.
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Scenes", &CutsceneManager::Scenes);
        v.Field("ForcedStop", &CutsceneManager::ForcedStop);
        v.Method("StopAllFrame", &CutsceneManager::StopAllFrame);
    }

private:
    // The sequence is over: the hero's death no longer reaches it.
    void Finish();
    const Frame* CurrentFrame() const;

    // Bumped by every start and end, so that a step started or a callback run can tell
    // whether the sequence it belonged to is still the one running.
    uint64_t run = 0;
    engine::Ref<HitEntity> deathSource;
    engine::EventHandle deathHandle;
    // The hero's death raises no death event of his body (the revive offer comes first): his
    // death sequence's start is heard too.
    engine::Ref<PlayerDieManager> dieManager;
    engine::EventHandle deathSequenceHandle;
};

}  // namespace game
