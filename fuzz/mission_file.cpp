// A scene's mission file, as a damaged or hostile one would read: its missions handed to a
// mission manager with a pool, the trigger templates and a mission item, each available one
// started, a few events of every kind raised, then each failed.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/QwestFile.h"
#include "game/missions/interface/QwestPoint.h"
#include "game/missions/interface/QwestStart.h"
#include "game/population/pickups/QuestPickUp.h"
#include "game/runtime/PoolManager.h"

// Every input gets a new world, while the sandbox is static and kept between calls. The templates
// are built and given to the manager before any mission is loaded, since starting one may need
// them. No outcome is compared, so a finding shows only as a crash or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    engine::World& world = sandbox.NewWorld();
    world.CreateObject("Pool").AddComponent<game::PoolManager>();
    engine::SceneObject& start = world.CreateObject("QwestStart");
    start.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    start.AddComponent<game::QwestStart>();
    // Converted only once the collider and the script are on it, so the template carries both.
    world.ConvertToTemplate(start);
    engine::SceneObject& point = world.CreateObject("QwestPoint");
    point.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    point.AddComponent<game::QwestPoint>();
    world.ConvertToTemplate(point);
    engine::SceneObject& vehiclePoint = world.CreateObject("QwestVehiclePoint");
    vehiclePoint.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    vehiclePoint.AddComponent<game::QwestVehiclePoint>();
    world.ConvertToTemplate(vehiclePoint);
    engine::SceneObject& item = world.CreateObject("Case");
    item.AddComponent<game::QuestPickUp>()->type = game::QwestPickupType::Case;
    world.ConvertToTemplate(item);
    auto* manager = world.CreateObject("Events").AddComponent<game::GameEventManager>();
    manager->QwestStartPrefab.object.Reset(&start);
    manager->QwestPointPrefab.object.Reset(&point);
    manager->QwestVehiclePointPrefab.object.Reset(&vehiclePoint);
    manager->questPickUps.push_back(engine::TemplateRef{engine::Ref<engine::SceneObject>(&item)});
    // The cast is unchecked and relies on Event holding a GameEvent. Only BuyItemEvent is raised
    // through bus.
    auto* bus = static_cast<game::GameEventManager::GameEvent*>(manager->Event.get());

    game::QwestFile file = game::QwestFile::Read(fuzz::AsText(data, size), "fuzz");
    // The missions are moved out of file here, so from this point on they are reached through the
    // manager.
    manager->LoadQwests(std::move(file.all), file.roots);
    const std::vector<game::Qwest*> available = manager->AvailableQwests();
    for (game::Qwest* qwest : available) manager->StartQwest(qwest);
    for (int round = 0; round < 3; ++round) {
        // A copy, because an event may finish a mission and change ActiveQwests during the loop.
        // It is taken anew each round, so the next round sees missions that have started or ended
        // since.
        const std::vector<game::Qwest*> running = manager->ActiveQwests;
        for (game::Qwest* qwest : running)
            if (qwest->currentTask) {
                manager->Event->PointReachedEvent({0, 0, 0}, qwest->currentTask);
                // currentTask is read afresh, so if reaching the point moved the mission on, the
                // pick-up names the following task.
                manager->Event->PickedQwestItemEvent({0, 0, 0}, game::QwestPickupType::Case, qwest->currentTask);
            }
        // This event and the four after it name no task and are raised once a round, even with no
        // mission running.
        manager->Event->NpcKilledEvent({0, 0, 0}, game::Faction::Gang, nullptr, nullptr);
        bus->BuyItemEvent(nullptr);
        manager->Event->GetIntoVehicleEvent(nullptr);
        manager->Event->GetOutVehicleEvent(nullptr);
        manager->Event->PlayerDeadEvent(0);
        world.Frame(1.f / 60.f);
    }
    // Copied again, since failing a mission may take it out of ActiveQwests while the loop runs.
    const std::vector<game::Qwest*> running = manager->ActiveQwests;
    for (game::Qwest* qwest : running) manager->QwestFailed(qwest);
    return 0;
}
