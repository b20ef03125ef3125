#pragma once
// Outfit items: what the hero wears. Every outfit item occupies one or more body places, the
// first being its main place. Clothes put a mesh with its materials on the main place's
// renderer (covering the other places they occupy) and may bring accessories along;
// accessories attach a model at their main place's placeholder. Wearing an outfit may come
// with abilities, which are taken off with it.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/equipping/SkinSlot.h"

namespace game {

class GameItemAbility;
class GameItemAccessory;

class GameItemSkin : public GameItem {
public:
    // The first entry is the item's main place.
    std::vector<SkinSlot> OccupiedSlots;
    std::vector<engine::Ref<GameItemAbility>> RelatedAbilitys;

    // The main place; none (-1) without any place.
    bool HasMainSlot() const { return !OccupiedSlots.empty(); }
    SkinSlot MainSlot() const { return OccupiedSlots.empty() ? SkinSlot(-1) : OccupiedSlots.front(); }

    template <class V>
    static void DescribeFields(V& v) {
        GameItem::DescribeFields(v);
        v.Field("OccupiedSlots", &GameItemSkin::OccupiedSlots);
        v.Field("RelatedAbilitys", &GameItemSkin::RelatedAbilitys);
    }
};

class GameItemClothes : public GameItemSkin {
public:
    std::vector<engine::MaterialPtr> SkinMaterials;
    engine::MeshPtr SkinMesh;
    std::vector<engine::Ref<GameItemAccessory>> RelatedAccesories;
    // As the body's own look: the places stay hidden rather than drawn with the mesh.
    bool HideByDefault = false;

    template <class V>
    static void DescribeFields(V& v) {
        GameItemSkin::DescribeFields(v);
        v.Field("SkinMaterials", &GameItemClothes::SkinMaterials);
        v.Field("SkinMesh", &GameItemClothes::SkinMesh);
        v.Field("RelatedAccesories", &GameItemClothes::RelatedAccesories);
        v.Field("HideByDefault", &GameItemClothes::HideByDefault);
    }
};

class GameItemAccessory : public GameItemSkin {
public:
    // Attached at the main place's placeholder.
    engine::TemplateRef ModelPrefab;

    // The first parameter is the scene object ModelPrefab names.
    bool SameParametrWithOther(std::span<const std::any> parametrs) const override;

    template <class V>
    static void DescribeFields(V& v) {
        GameItemSkin::DescribeFields(v);
        v.Field("ModelPrefab", &GameItemAccessory::ModelPrefab);
    }
};

// Whether the first parameter is the scene object `object` (none never matches).
bool SameObjectParametr(std::span<const std::any> parametrs, const engine::SceneObject* object);

}  // namespace game
