#pragma once
// The marks drawn on the HUD over world targets: one static mark (the current race checkpoint)
// that also shows the distance to it, and any number of dynamic marks made by kind from the
// mark list. A target in the central part of the view gets its mark over it; one outside that
// part, or behind the camera, gets its mark pinned to the part's border on the side the player
// must turn to. Marks hide nearer than their kind's hide distance and while a dialog is open.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "game/shell/marks/MarkContainer.h"
#include "game/shell/marks/MarkListBase.h"
#include "game/shell/marks/UIMarkView.h"

namespace game {

class UIMarkManager : public engine::Component {
public:
    // Dynamic marks; a removed one leaves an empty entry until the end of the frame.
    std::vector<std::shared_ptr<MarkContainer>> m_DinamicMarks;
    engine::Ref<engine::Camera> m_Camera;
    MarkContainer m_StaticMark;
    // The part of the view marks stay within, in viewport units.
    engine::Rect m_RectView{0.1f, 0.1f, 0.8f, 0.8f};
    engine::Ref<engine::SceneObject> m_DialogWindow;
    engine::Vec3 viewportPos{0.f};
    engine::Vec3 CenterViewPort{0.5f, 0.5f, 0.f};
    engine::Ref<MarkListBase> m_MarksData;
    engine::Ref<engine::Transform> m_MarkParent;
    // Copied for every dynamic mark.
    engine::Ref<UIMarkViewBase> m_DinamicMarkTemplate;

    static UIMarkManager* Instance() { return instance.Live(); }
    static bool InstanceExist() { return Instance() != nullptr; }

    engine::Transform* TargetStaticMark() const { return m_StaticMark.Target(); }
    void SetTargetStaticMark(engine::Transform* target) { m_StaticMark.SetTarget(target); }
    // Switches the static mark's object on or off (only when that changes).
    void ActivateStaticMark(bool active);

    // A new mark of kind `typeMark` following `target` (none: hidden until given one). Null, and
    // a log line, when the list has no such kind or there is no template to copy.
    std::shared_ptr<MarkContainer> AddDinamicMark(engine::Transform* target, std::string_view typeMark);
    // Destroys the mark's view and leaves an empty entry, dropped at the end of the frame.
    void RemoveDinamicMarks(const std::shared_ptr<MarkContainer>& mark);

    // Where a mark goes, in viewport units (z 0): `p` is the viewport point of the target plus
    // its lift, `q` that of the target itself.
    engine::Vec3 MarkViewportPoint(const engine::Vec3& p, const engine::Vec3& q) const;
    // Whether marks may be shown now (no dialog window open).
    bool MarksVisible() const;

    void OnCreate() override;
    void OnDestroy() override;
    void AfterFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("m_Camera", &UIMarkManager::m_Camera);
        v.Field("m_StaticMark", &UIMarkManager::m_StaticMark);
        v.Field("m_RectView", &UIMarkManager::m_RectView);
        v.Field("m_DialogWindow", &UIMarkManager::m_DialogWindow);
        v.Field("CenterViewPort", &UIMarkManager::CenterViewPort);
        v.Field("m_MarksData", &UIMarkManager::m_MarksData);
        v.Field("m_MarkParent", &UIMarkManager::m_MarkParent);
        v.Field("m_DinamicMarkTemplate", &UIMarkManager::m_DinamicMarkTemplate);
    }

private:
    engine::Camera* ViewCamera() const;
    // Distance from the hero (or, without one, from half a unit before the camera) to `target`.
    float DistanceTo(const engine::Transform& target) const;
    void UpdateStaticMark();
    void UpdateDinamicMarks();
    void PlaceMark(MarkContainer& mark);

    static inline engine::Ref<UIMarkManager> instance;
};

}  // namespace game
