/*
 * Builds the credit list once, then keeps a moving column of text copies on screen. OnCreate
 * appends the music credits and works out the fade time; OnEnable restarts the roll from the list
 * it left; OnFrame both adds new copies and moves, fades and removes the old ones. The two halves
 * of OnFrame share state through CreateLine, which records the newest copy for spacing and every
 * copy with a text, along with its birth time, for the fade. Clear destroys the recorded copies,
 * so the roll can be switched off and on again.
 */
#include "game/shell/menu/CreditsManager.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/runtime/sound/BackgroundMusic.h"
#include "game/runtime/sound/RadioManager.h"

ENGINE_REGISTER_COMPONENT(game::CreditsManager, "CreditsManager");

namespace game {

void CreditsManager::OnCreate() {
    CreditsLines.push_back(" ");
    CreditsLines.push_back("Used music:");
    std::string current;
    if (BackgroundMusic* music = BackgroundMusic::instance()) {
        // The clip now playing is credited first; the loops below skip any clip of the same name
        // so that it isn't listed again. Names repeated among the other clips are not filtered.
        if (engine::AudioSource* source = music->_thisAudio.Get())
            if (source->Clip()) current = source->Clip()->name;
        CreditsLines.push_back(current);
        for (const engine::AudioClipHandle& clip : music->Clips)
            if (clip && clip->name != current) CreditsLines.push_back(clip->name);
    }
    if (RadioManager* radio = RadioManagerPrefub.Get())
        for (const RadioManager::RadioStation& station : radio->Stations)
            for (const engine::AudioClipHandle& clip : station.AudioClips)
                if (clip && clip->name != current) CreditsLines.push_back(clip->name);
    CreditsLines.push_back(" ");
    // The time a line needs from start to end at this frame's pace; without a pace (no speed,
    // or a frame of no length) lines do not fade.
    const float dt = engine::Time::DeltaTime();
    textLifeTime = 0.f;
    if (StartTextPosition.Get() && EndTextPosition.Get() && ScrollSpeed > 0.f && dt > 0.f) {
        const float distance = glm::distance(StartTextPosition->AnchoredPosition(), EndTextPosition->AnchoredPosition());
        // ScrollSpeed is per frame, so dividing by the frame's length gives units a second. With
        // marks 600 apart, a speed of 1 and a frame of 1/60 s, that is 600 / 60 = 10 s. The figure
        // is taken once and not updated when the frame rate changes.
        textLifeTime = distance / (ScrollSpeed / dt);
    }
}

void CreditsManager::OnEnable() {
    Clear();
    waitTimer = 0.f;
    currentLineIndex = 0;
    if (CreditsLines.empty()) return;
    CreateLine(0);
    currentLineIndex = 1;
}

void CreditsManager::CreateLine(size_t index) {
    engine::RectLayout* sample = TextSample.Get();
    engine::SceneObject* panel = CreditsPanel.Get();
    engine::RectLayout* start = StartTextPosition.Get();
    if (!sample || !panel || !start || index >= CreditsLines.size()) return;
    engine::SceneObject& copy = engine::World::Current().Instantiate(sample->Owner(), &panel->GetTransform());
    copy.SetActive(true);
    copy.GetTransform().SetLocalScale(glm::vec3(1.f));
    engine::RectLayout* layout = copy.GetComponent<engine::RectLayout>();
    if (layout) layout->SetAnchoredPosition(start->AnchoredPosition());
    // Set before the text check, because OnFrame measures the gap from the newest copy. A copy
    // without a layout leaves this empty, which OnFrame reads as room for the next line.
    lastInitedText.Reset(layout);
    engine::Text* text = copy.GetComponentInChildren<engine::Text>(true);
    if (!text) return;
    text->SetText(CreditsLines[index]);
    initedTexts.emplace_back(text, engine::Time::GameTime());
}

void CreditsManager::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    if (waitTimer > 0.f) {
        waitTimer -= dt;
    } else if (!CreditsLines.empty()) {
        const engine::RectLayout* last = lastInitedText.Get();
        const engine::RectLayout* start = StartTextPosition.Get();
        const engine::RectLayout* sample = TextSample.Get();
        const float height = sample ? sample->GetRect().height : 0.f;
        // With a template 40 high, the next line waits until the last one is more than 40 from the
        // start mark. A last line already destroyed counts as room, so the roll can't stall.
        const bool roomForNext = !last || !start ||
                                 glm::distance(lastInitedText->AnchoredPosition(), StartTextPosition->AnchoredPosition()) > height;
        if (roomForNext) {
            if (currentLineIndex >= int32_t(CreditsLines.size())) currentLineIndex = 0;
            CreateLine(size_t(currentLineIndex));
            ++currentLineIndex;
            if (currentLineIndex >= int32_t(CreditsLines.size())) {
                currentLineIndex = 0;
                waitTimer = PauseAfterLastLine;
            }
        }
    }
    const double now = engine::Time::GameTime();
    bool removed = false;
    for (size_t i = 0; i < initedTexts.size();) {
        engine::Text* text = initedTexts[i].first.Get();
        if (!text) {
            // Erasing moves the next entry into slot i, so i must not advance here.
            initedTexts.erase(initedTexts.begin() + std::ptrdiff_t(i));
            continue;
        }
        if (engine::RectLayout* layout = text->Owner().GetComponent<engine::RectLayout>())
            layout->SetAnchoredPosition(layout->AnchoredPosition() + engine::Vec2(0.f, ScrollSpeed));
        engine::Color colour = text->GetColor();
        colour.a = textLifeTime > 0.f ? 1.f - float(now - initedTexts[i].second) / textLifeTime : 1.f;
        text->SetColor(colour);
        // At most one line is destroyed a frame; another that is also due stays in the list until
        // a later frame.
        if (!removed && colour.a < 0.1f) {
            removed = true;
            engine::World::Current().Destroy(&text->Owner());
            initedTexts.erase(initedTexts.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
}

void CreditsManager::Clear() {
    for (auto& [ref, made] : initedTexts)
        if (engine::Text* text = ref.Get()) engine::World::Current().Destroy(&text->Owner());
    initedTexts.clear();
    lastInitedText.Reset(nullptr);
}

}  // namespace game
