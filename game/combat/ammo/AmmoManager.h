#pragma once
// The hero's reserve ammunition, one container per kind under this component of the game
// scene: every hero gun of a kind draws on the same container. Pick-ups and purchases add to
// a container (and are saved at once); guns save theirs when a reload ends or they are put
// away. NPC guns keep their reserve on the gun.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/combat/ammo/AmmoTypes.h"
#include "game/combat/ammo/JointAmmoContainer.h"

namespace game {

class GameItemAmmo;

class AmmoManager : public engine::Component {
public:
    std::vector<engine::Ref<JointAmmoContainer>> ammoContainers;
    bool inited = false;

    // The scene's store, looked up while there is none cached; null without one.
    static AmmoManager* Instance();

    // Once, before any other operation: the containers among the children, each refreshed.
    void Init();
    // The first container of the kind, or null.
    JointAmmoContainer* GetContainer(AmmoTypes ammoType);
    // A container for the item's kind unless one exists: a child named after the kind, holding
    // the item's stored reserve (PerStackAmount when nothing is stored).
    void CreateContainer(GameItemAmmo* ammoItem);
    // The container of this item, else the one of its kind, gains PerStackAmount (and is
    // saved); without either a container is created.
    void AddContainer(GameItemAmmo* ammoItem);
    // One pick-up of the kind: its container gains its item's PerStackAmount and is saved;
    // the hero's read-out is refreshed when his gun in hand uses the kind, added to or not.
    void AddAmmo(AmmoTypes ammoType);
    // The kind's container reads its count from the store's records again.
    void UpdateAmmo(AmmoTypes ammoType);

    template <class V>
    static void DescribeFields(V&) {}

private:
    void EnsureInited() {
        if (!inited) Init();
    }
    JointAmmoContainer* ContainerOfItem(const GameItemAmmo& item) const;
    // Adds `amount` to the container and saves it.
    static void AddAndSave(JointAmmoContainer& container, int32_t amount);
    static void RefreshHeroText(AmmoTypes ammoType);

    static inline engine::Ref<AmmoManager> instance;
};

}  // namespace game
