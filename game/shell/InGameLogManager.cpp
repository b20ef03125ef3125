/*
 * Carries each message from its caller to the screen and back to the pool. Registering puts the
 * formatted text on a pooled object and queues it hidden; the frame step moves lines from the
 * queue to the shown list and starts their timed removal. The shown list and the removal map
 * describe the same lines, so a line leaving the screen has to leave both. Lines are held by
 * reference and resolved again before use, because they may be destroyed in between.
 */
#include "game/shell/InGameLogManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::InGameLogManager, "InGameLogManager");

namespace game {

namespace {
// The removal map's key of a line: its id, which a pooled copy keeps while it lives.
int64_t KeyOf(const engine::Ref<engine::SceneObject>& line) {
    // The generation fills the upper 32 bits and the index the lower: index 5 of generation 2
    // gives 8589934597. An index reused under a new generation therefore gets another key.
    const engine::ObjectId id = line.Id();
    return (int64_t(id.generation) << 32) | int64_t(id.index);
}
}  // namespace

InGameLogManager::InGameLogManager() {
    // Money and NegativeMoney share one format and differ only in colour, so a minus sign has to
    // come in the caller's text. A kind added here needs a colour below too, or it shows in white
    // without a warning.
    messagePresets = {{MessageType::Money, "{0}$"},
                      {MessageType::HealthPack, "+{0}HP"},
                      {MessageType::Item, "{0}"},
                      {MessageType::Bullets, "{0} ammo"},
                      {MessageType::QuestItem, "{0}"},
                      {MessageType::QuestStart, "'{0}' starting."},
                      {MessageType::QuestFinished, "'{0}' complete!"},
                      {MessageType::QuestFailed, "'{0}' failed!"},
                      {MessageType::SitInCar, "{0}"},
                      {MessageType::AddQuestTime, "+{0} seconds"},
                      {MessageType::RadioName, "{0}"},
                      {MessageType::Enegry, "+{0} enegry"},
                      {MessageType::Experience, "+{0} EXP"},
                      {MessageType::Gems, "+{0} Gems"},
                      {MessageType::Collect, "+{0}"},
                      {MessageType::NegativeMoney, "{0}$"}};
    colorPresets = {{MessageType::Money, {0.8f, 1.f, 0.8f, 1.f}},
                    {MessageType::HealthPack, {1.f, 0.8f, 0.8f, 1.f}},
                    {MessageType::Item, {0.7f, 0.4f, 0.7f, 1.f}},
                    {MessageType::Bullets, {0.8f, 0.8f, 0.8f, 1.f}},
                    {MessageType::QuestItem, {0.8f, 0.8f, 1.f, 1.f}},
                    {MessageType::QuestStart, {1.f, 1.f, 0.8f, 1.f}},
                    {MessageType::QuestFinished, {1.f, 1.f, 0.8f, 1.f}},
                    {MessageType::QuestFailed, {1.f, 0.f, 0.f, 1.f}},
                    {MessageType::SitInCar, {1.f, 0.8f, 0.1f, 1.f}},
                    {MessageType::AddQuestTime, {1.f, 0.5f, 0.5f, 1.f}},
                    {MessageType::RadioName, {0.f, 0.5f, 1.f, 1.f}},
                    {MessageType::Enegry, {1.f, 0.5f, 1.f, 1.f}},
                    {MessageType::Experience, {0.f, 0.8f, 0.f, 1.f}},
                    {MessageType::Gems, {1.f, 1.f, 1.f, 1.f}},
                    {MessageType::Collect, {1.f, 1.f, 1.f, 1.f}},
                    {MessageType::NegativeMoney, {1.f, 0.f, 0.f, 1.f}}};
}

InGameLogManager& InGameLogManager::Instance() {
    InGameLogManager* log = instance.Live();
    if (!log) throw std::runtime_error("InGameLogManager is not initialized");
    return *log;
}

InGameLogManager* InGameLogManager::InstanceOrLog() {
    if (InGameLogManager* log = instance.Live()) return log;
    // Keeps repeated calls from writing the same error; OnCreate clears the flag, so a log lost
    // later is reported once more.
    if (!missingLogged) {
        missingLogged = true;
        engine::Log::Error("InGameLogManager is not initialized");
    }
    return nullptr;
}

void InGameLogManager::OnCreate() {
    instance.Reset(this);
    missingLogged = false;
}

std::string InGameLogManager::Format(MessageType messageType, std::string_view specificString) const {
    auto found = messagePresets.find(messageType);
    if (found == messagePresets.end()) {
        engine::Log::Warning("InGameLogManager: no format for message kind " +
                             std::to_string(static_cast<int32_t>(messageType)) + ", the text is shown as it is");
        return std::string(specificString);
    }
    std::string text = found->second;
    // The search resumes behind the inserted text, so a caller's text that itself holds "{0}" is
    // not expanded again and the loop ends. For HealthPack and "25" the match at 1 gives "+25HP"
    // and the next search starts at 3.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + specificString.size()))
        text.replace(at, 3, specificString);
    return text;
}

engine::Color InGameLogManager::ColorOf(MessageType messageType) const {
    auto found = colorPresets.find(messageType);
    return found == colorPresets.end() ? engine::Color::white : found->second;
}

void InGameLogManager::RegisterNewMessage(MessageType messageType, const std::string& specificString) {
    const std::string text = Format(messageType, specificString);
    const engine::Color color = ColorOf(messageType);
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* sample = TextSample.Get();
    if (!pool || !sample) {
        engine::Log::Warning("InGameLogManager: no " + std::string(pool ? "line template" : "pool") +
                             ", the line \"" + text + "\" is not shown");
        return;
    }
    engine::Ref<engine::SceneObject> line(pool->GetFromPool(sample));
    // The pool's hooks may have taken the log or the line away again.
    if (!line.Get() || !instance.Live()) return;
    engine::SceneObject& object = *line.Get();
    if (engine::SceneObject* panel = InGameLogPanel.Get()) object.GetTransform().SetParent(&panel->GetTransform(), false);
    object.GetTransform().SetLocalScale({1.f, 1.f, 1.f});
    if (engine::Text* label = object.GetComponentInChildren<engine::Text>(true)) {
        label->SetText(text);
        label->SetColor(color);
    }
    object.SetActive(false);
    messageStack.push_back(line);
}

bool InGameLogManager::LogFree() const {
    // Strictly later: after a line at 10.0 with a gap of 0.5, a time of 10.5 is still too early.
    return engine::Time::GameTime() > double(lastMessageShowedTime) + double(StartedShowTime);
}

void InGameLogManager::OnFrame() {
    engine::RectLayout* start = StartTextPosition.Get();
    if (!start || !start->Owner().ActiveInHierarchy()) return;
    if (!messageStack.empty() && LogFree()) ShowNext();
    // The oldest line goes as soon as the count reaches the limit: with 4, the fourth line pushes
    // it out in the same frame and three stay. One line at most goes per frame, and a negative
    // limit switches the cap off.
    if (MaxMessageCount >= 0 && showedMessage.size() >= size_t(MaxMessageCount) && !showedMessage.empty()) {
        const engine::Ref<engine::SceneObject> oldest = showedMessage.front();
        // The pending routine stops first: a pooled object keeps its id, so a routine left running
        // could later take away a newer line shown on the same object.
        if (auto found = removals.find(KeyOf(oldest)); found != removals.end()) StopRoutine(found->second);
        if (engine::SceneObject* object = oldest.Get()) {
            RemoveLine(object);
        } else {
            // A destroyed line has no object to give back, but its entries must still go or it
            // would stay at the front and block the removal of later ones.
            showedMessage.erase(showedMessage.begin());
            removals.erase(KeyOf(oldest));
        }
    }
}

void InGameLogManager::ShowNext() {
    engine::Ref<engine::SceneObject> line = messageStack.front();
    messageStack.pop_front();
    engine::SceneObject* object = line.Get();
    // Returning before lastMessageShowedTime is set lets the next queued line appear on the
    // following frame.
    if (!object) return;  // destroyed while queued
    if (engine::RectLayout* rect = object->GetComponent<engine::RectLayout>())
        rect->SetAnchoredPosition(StartTextPosition.Get()->AnchoredPosition());
    object->SetActive(true);
    // Has to come before StartRoutine, since RemoveAfter ends at once for a line that is not in
    // the shown list.
    showedMessage.push_back(line);
    const int64_t key = KeyOf(line);
    if (removals.contains(key)) {
        const engine::Text* label = object->GetComponentInChildren<engine::Text>(true);
        engine::Log::Warning("InGameLogManager: Unexpected logic, skipping message: " + (label ? label->GetText() : std::string()));
        return;
    }
    removals[key] = StartRoutine(RemoveAfter(line, MessageLifeTime));
    lastMessageShowedTime = float(engine::Time::GameTime());
}

// Takes the reference by value so the coroutine keeps its own copy across the wait, and resolves
// it only afterwards, when the object may be gone.
engine::Routine InGameLogManager::RemoveAfter(engine::Ref<engine::SceneObject> line, float delay) {
    if (std::find(showedMessage.begin(), showedMessage.end(), line) == showedMessage.end()) co_return;
    co_await engine::WaitSeconds{delay};
    if (engine::SceneObject* object = line.Get()) RemoveLine(object);
}

void InGameLogManager::RemoveLine(engine::SceneObject* line) {
    const engine::Ref<engine::SceneObject> ref(line);
    // Both records forget the line before the pool gets it, so code the pool triggers finds them
    // up to date. Without a pool the object is only hidden.
    std::erase(showedMessage, ref);
    removals.erase(KeyOf(ref));
    if (PoolManager* pool = PoolManager::InstanceOrNull())
        pool->ReturnToPool(line);
    else
        line->SetActive(false);
}

void InGameLogManager::OnDisable() {
    // The removal routines end with the log; the lines they would have removed go now.
    removals.clear();
    // Walked as a copy because RemoveLine erases from showedMessage. Queued lines stay in
    // messageStack and can appear once the log runs again.
    const std::vector<engine::Ref<engine::SceneObject>> shown = showedMessage;
    for (const auto& ref : shown)
        if (engine::SceneObject* object = ref.Get()) RemoveLine(object);
    showedMessage.clear();
}

}  // namespace game
