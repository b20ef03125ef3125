#pragma once
// The message log: short coloured lines on the HUD for pick-ups, collections, missions,
// rewards and help offers. A caller registers a line of one of the kinds with one text; the log
// formats and colours it, queues it hidden, shows the queued lines one at a time no faster
// than one per StartedShowTime, keeps fewer than MaxMessageCount on screen and gives each line
// back to the pool after MessageLifeTime. All of it runs on game time: while play is paused no
// line appears and none expires. The log waits while StartTextPosition is switched off.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/RectLayout.h"
#include "game/shell/MessageType.h"

namespace game {

class InGameLogManager : public engine::Component {
public:
    // --- fields, in declaration order
    // The pooled template of one line (a text element).
    engine::Ref<engine::SceneObject> TextSample;
    // Parent of the shown lines.
    engine::Ref<engine::SceneObject> InGameLogPanel;
    // Where a newly shown line is placed.
    engine::Ref<engine::RectLayout> StartTextPosition;
    int32_t MaxMessageCount = 4;
    // Least gap between two lines appearing, and how long a line stays (game seconds).
    float StartedShowTime = 0.5f;
    float MessageLifeTime = 3.f;
    // Game time at which the last line appeared.
    float lastMessageShowedTime = 0.f;

    // The log; throws "InGameLogManager is not initialized" when the scene has none.
    static InGameLogManager& Instance();
    // The log, or none: then "InGameLogManager is not initialized" is logged once until a log
    // registers. For callers inside pick-ups and deaths, which skip their line without one.
    static InGameLogManager* InstanceOrLog();

    // Queues one line of the kind with the caller's text in its format.
    void RegisterNewMessage(MessageType messageType, const std::string& specificString);
    // Whether a queued line may appear now.
    bool LogFree() const;

    // The formatted text and the colour of a kind; a kind without one is logged and reads as
    // the bare text in white.
    std::string Format(MessageType messageType, std::string_view specificString) const;
    engine::Color ColorOf(MessageType messageType) const;

    // The queued and the shown lines, oldest first.
    const std::deque<engine::Ref<engine::SceneObject>>& Queued() const { return messageStack; }
    const std::vector<engine::Ref<engine::SceneObject>>& Shown() const { return showedMessage; }

    InGameLogManager();
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("TextSample", &InGameLogManager::TextSample);
        v.Field("InGameLogPanel", &InGameLogManager::InGameLogPanel);
        v.Field("StartTextPosition", &InGameLogManager::StartTextPosition);
        v.Field("MaxMessageCount", &InGameLogManager::MaxMessageCount);
        v.Field("StartedShowTime", &InGameLogManager::StartedShowTime);
        v.Field("MessageLifeTime", &InGameLogManager::MessageLifeTime);
    }

private:
    engine::Routine RemoveAfter(engine::Ref<engine::SceneObject> line, float delay);
    // Off the screen and the removal map, and back to the pool.
    void RemoveLine(engine::SceneObject* line);
    void ShowNext();

    // Pending removals by the line's instance id.
    std::unordered_map<int64_t, engine::RoutineHandle> removals;
    std::deque<engine::Ref<engine::SceneObject>> messageStack;
    std::vector<engine::Ref<engine::SceneObject>> showedMessage;
    std::unordered_map<MessageType, std::string> messagePresets;
    std::unordered_map<MessageType, engine::Color> colorPresets;

    static inline engine::Ref<InGameLogManager> instance;
    static inline bool missingLogged = false;
};

}  // namespace game
