#pragma once
// A fight-ready world with the pick-up manager and one template of each kind that drops (money,
// health packs of the three sizes, energy, 9 mm rounds), the player's values, the message
// log and a hero with the player's own component.

#include <string>
#include <vector>

#include "engine/content/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"
#include "game/population/pickups/PickUpKinds.h"
#include "game/population/pickups/PickUpManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/InGameLogManager.h"
#include "../../combat/CombatWorld.h"

namespace testing_support {

class PickUpWorld : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        values = world->CreateObject("PlayerInfo").AddComponent<game::PlayerInfoManager>();
        MessageLog();
        engine::SceneObject& managerObject = world->CreateObject("PickUps");
        managerObject.SetActive(false);
        pickups = managerObject.AddComponent<game::PickUpManager>();
        Template<game::MoneyPickup>("Money");
        for (auto size : {game::PickUpManager::HealthPackType::Small, game::PickUpManager::HealthPackType::Medium,
                          game::PickUpManager::HealthPackType::Large})
            Template<game::HealthPickup>("Health " + std::to_string(int(size)))->HealthPackType = size;
        Template<game::EnergyPickup>("Energy");
        Template<game::BulletsPickup>("Rounds")->BulletType = game::AmmoTypes::mm9;
        managerObject.SetActive(true);
    }

    // A template of the kind with a trigger sphere, listed with the manager.
    template <class Kind>
    Kind* Template(const std::string& name) {
        engine::SceneObject& t = engine::TemplateLibrary::Of(*world).Create(name);
        t.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        Kind* kind = t.AddComponent<Kind>();
        pickups->Pickups.push_back(engine::TemplateRef{engine::Ref<engine::SceneObject>(&t)});
        return kind;
    }

    // The hero as the player's own component, registered, with full health.
    game::Player& HeroPlayer() {
        engine::SceneObject& o = world->CreateObject("Hero");
        auto& hero = *o.AddComponent<game::Player>();
        hero.Faction = game::Faction::Player;
        hero.Init();
        registry.RegisterPlayer(hero);
        return hero;
    }

    // The texts of the message log's lines, queued and shown.
    std::vector<std::string> LogTexts() const {
        std::vector<std::string> texts;
        for (const auto& line : log->Shown())
            if (line.Get()) texts.push_back(line->GetComponent<engine::Text>()->GetText());
        for (const auto& line : log->Queued())
            if (line.Get()) texts.push_back(line->GetComponent<engine::Text>()->GetText());
        return texts;
    }

    game::PlayerInfoManager* values = nullptr;
    game::PickUpManager* pickups = nullptr;
    game::InGameLogManager* log = nullptr;

private:
    void MessageLog() {
        engine::SceneObject& sample = world->CreateObject("LogLine");
        sample.AddComponent<engine::RectLayout>();
        sample.AddComponent<engine::Text>();
        sample.SetActive(false);
        engine::SceneObject& panel = world->CreateObject("InGameLog");
        engine::SceneObject& start = world->CreateObject("StartPosition");
        log = world->CreateObject("Log").AddComponent<game::InGameLogManager>();
        log->TextSample.Reset(&sample);
        log->InGameLogPanel.Reset(&panel);
        log->StartTextPosition.Reset(start.AddComponent<engine::RectLayout>());
    }
};

}  // namespace testing_support
