#pragma once
// Test-build buttons on the hero: kill him (also on keypad minus), fill his health, switch
// his model and back.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"

namespace game {

class PlayerKiller : public engine::Component {
public:
    engine::Ref<engine::Button> KillButton;
    engine::KeyCode KillKey = engine::KeyCode::KeypadMinus;

    // The key kills the hero.
    void OnFrame() override;
    // The current player target dies.
    void KillPlayer();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("KillButton", &PlayerKiller::KillButton);
        v.Field("KillKey", &PlayerKiller::KillKey);
        v.Method("KillPlayer", &PlayerKiller::KillPlayer);
    }
};

class PlayerHealthInfinite : public engine::Component {
public:
    engine::Ref<engine::Button> HealthInfiniteButton;
    float healthForAdd = 1'000'000.f;
    engine::KeyCode healthInfiniteKey = engine::KeyCode::KeypadMinus;
    float expForAdd = 1'000'000.f;

    // Logs "here health"; the hero's health becomes healthForAdd, current and maximum.
    void AddHealth();
    void KillPlayer();
    // Only finds the hero.
    void AddExperience();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("HealthInfiniteButton", &PlayerHealthInfinite::HealthInfiniteButton);
        v.Field("healthForAdd", &PlayerHealthInfinite::healthForAdd);
        v.Field("healthInfiniteKey", &PlayerHealthInfinite::healthInfiniteKey);
        v.Field("expForAdd", &PlayerHealthInfinite::expForAdd);
        v.Method("AddHealth", &PlayerHealthInfinite::AddHealth);
        v.Method("KillPlayer", &PlayerHealthInfinite::KillPlayer);
        v.Method("AddExperience", &PlayerHealthInfinite::AddExperience);
    }
};

class PlayerSwitchTest : public engine::Component {
public:
    engine::TemplateRef NewPlayerPref;
    bool testStart = false;
    bool testStop = false;

    // Switches the hero to NewPlayerPref, and back to the normal hero.
    void StartTest();
    void StopTest();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("NewPlayerPref", &PlayerSwitchTest::NewPlayerPref);
        v.Field("testStart", &PlayerSwitchTest::testStart);
        v.Field("testStop", &PlayerSwitchTest::testStop);
        v.Method("StartTest", &PlayerSwitchTest::StartTest);
        v.Method("StopTest", &PlayerSwitchTest::StopTest);
    }
};

}  // namespace game
