/*
 * Keeps the HUD marks over their targets. AfterFrame handles the static mark, then the dynamic
 * ones, and then drops the entries that removal has emptied. A shown mark's target goes from world
 * to viewport space, is held within m_RectView by MarkViewportPoint, and is then converted to a
 * screen position for the view. Hiding goes through the view's Hide, so a hidden mark stays in the
 * list and is tested again the next frame.
 */
#include "game/shell/marks/UIMarkManager.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/shell/marks/FastMath.h"

ENGINE_REGISTER_COMPONENT(game::UIMarkManager, "UIMarkManager");

namespace game {

using engine::Vec3;

namespace {
// How far the turn direction of a target behind the camera is drawn out, so that the segment
// from the view centre surely leaves the marks' rectangle.
constexpr float kBehindDirectionLength = 20.f;
}  // namespace

void UIMarkManager::OnCreate() { instance.Reset(this); }

void UIMarkManager::OnDestroy() {
    // A manager that is no longer the registered one must not clear the reference to its
    // successor.
    if (instance.Get() == this) instance.Reset();
}

engine::Camera* UIMarkManager::ViewCamera() const {
    if (engine::Camera* camera = m_Camera.Get()) return camera;
    return engine::Camera::Main();
}

void UIMarkManager::ActivateStaticMark(bool active) {
    UIMarkViewBase* view = m_StaticMark.mark.Get();
    if (view && view->Owner().ActiveSelf() != active) view->Owner().SetActive(active);
}

std::shared_ptr<MarkContainer> UIMarkManager::AddDinamicMark(engine::Transform* target, std::string_view typeMark) {
    const MarkListBase* list = m_MarksData.Get();
    const MarkDetails* details = list ? list->GetMarkByType(typeMark) : nullptr;
    if (!details) {
        engine::Log::Error("UIMarkManager: no mark of type \"" + std::string(typeMark) + "\" in the mark list");
        return nullptr;
    }
    UIMarkViewBase* original = m_DinamicMarkTemplate.Get();
    if (!original) {
        engine::Log::Error("UIMarkManager: no template for dynamic marks");
        return nullptr;
    }
    engine::SceneObject& copy = Owner().GetWorld().Instantiate(original->Owner(), m_MarkParent.Get());
    // The template waits switched off; the copy's own hooks may have gone anywhere meanwhile.
    if (!copy.ActiveSelf()) copy.SetActive(true);
    auto mark = std::make_shared<MarkContainer>(copy.GetComponent<UIMarkViewBase>(), target, *details);
    m_DinamicMarks.push_back(mark);
    return mark;
}

void UIMarkManager::RemoveDinamicMarks(const std::shared_ptr<MarkContainer>& mark) {
    if (!mark) return;
    for (std::shared_ptr<MarkContainer>& entry : m_DinamicMarks)
        if (entry == mark) {
            // FreeResources comes before the reset because `mark` may refer to this very entry.
            // Emptying the entry instead of erasing it keeps the indices of a running
            // UpdateDinamicMarks valid.
            mark->FreeResources();
            entry.reset();
            return;
        }
}

bool UIMarkManager::MarksVisible() const {
    const engine::SceneObject* dialog = m_DialogWindow.Get();
    // With no dialog window assigned, marks are free to show.
    return !dialog || !dialog->ActiveInHierarchy();
}

float UIMarkManager::DistanceTo(const engine::Transform& target) const {
    Vec3 from(0.f);
    if (PlayerInteractionsManager* players = PlayerInteractionsManager::Instance()) {
        from = players->GetPlayerPosition();
    } else if (engine::Camera* camera = ViewCamera()) {
        from = camera->ViewportToWorldPoint({0.5f, 0.5f, 0.5f});
    }
    return glm::distance(from, target.Position());
}

Vec3 UIMarkManager::MarkViewportPoint(const Vec3& p, const Vec3& q) const {
    Vec3 at;
    if (p.z >= 0.f) {
        // With the default rectangle and centre, a point at (1.5, 0.5) lies outside and is pinned
        // to the right border at (0.9, 0.5).
        at = FastMath::PointInRect(p, m_RectView) ? p : FastMath::LineIntersectionRect(CenterViewPort, p, m_RectView);
    } else {
        // Perspective mirrors a point behind the camera through the view centre, so the direction
        // runs from q to the centre, not the other way. For q at (0.7, 0.5) it is (-0.2, 0), drawn
        // out to (-20, 0), which puts the mark on the left border at (0.1, 0.5).
        Vec3 turn = FastMath::SetVectorLength({CenterViewPort.x - q.x, CenterViewPort.y - q.y, 0.f}, kBehindDirectionLength);
        // Dead behind there is no side to turn to: the mark goes to the bottom border, "turn
        // round", rather than to the screen's corner.
        if (turn == Vec3(0.f)) turn = {0.f, -kBehindDirectionLength, 0.f};
        at = FastMath::LineIntersectionRect(CenterViewPort, CenterViewPort + turn, m_RectView);
    }
    // The pinned point may carry a share of p's depth, which must not reach the screen conversion.
    at.z = 0.f;
    return at;
}

void UIMarkManager::PlaceMark(MarkContainer& mark) {
    engine::Transform* target = mark.Target();
    UIMarkViewBase* view = mark.mark.Get();
    engine::Camera* camera = ViewCamera();
    if (!target || !view || !camera) return;
    const Vec3 p = camera->WorldToViewportPoint(target->Position() + mark.offset);
    // MarkViewportPoint reads q only when p is behind the camera, so the second projection is made
    // just then. Leaving out the lift keeps it from swaying the turn direction.
    const Vec3 q = p.z >= 0.f ? p : camera->WorldToViewportPoint(target->Position());
    viewportPos = MarkViewportPoint(p, q);
    view->GetTransform().SetPosition(camera->ViewportToScreenPoint(viewportPos));
}

void UIMarkManager::UpdateStaticMark() {
    UIMarkViewBase* view = m_StaticMark.mark.Get();
    if (!view) return;
    if (!MarksVisible()) {
        view->Hide(true);
        return;
    }
    engine::Transform* target = m_StaticMark.Target();
    // A missing target counts as distance 0, so the default MinDistanceView of 3 hides the mark.
    const float distance = target ? DistanceTo(*target) : 0.f;
    if (m_StaticMark.MinDistanceView > 0.f && distance < m_StaticMark.MinDistanceView) {
        view->Hide(true);
        return;
    }
    view->Hide(false);
    PlaceMark(m_StaticMark);
    if (auto* full = dynamic_cast<UIMarkView*>(m_StaticMark.mark.Get())) full->UpdateDistanceLabel(distance);
}

void UIMarkManager::UpdateDinamicMarks() {
    const bool visible = MarksVisible();
    const size_t count = m_DinamicMarks.size();
    // Marks added during the loop wait for the next frame, and the second test keeps the index in
    // range should the list shrink.
    for (size_t i = 0; i < count && i < m_DinamicMarks.size(); ++i) {
        MarkContainer* mark = m_DinamicMarks[i].get();
        if (!mark) continue;
        UIMarkViewBase* view = mark->mark.Get();
        if (!view) continue;
        engine::Transform* target = mark->Target();
        // The null test must stay ahead of the others, which dereference the target.
        const bool hidden = !visible || !target || !target->Owner().ActiveInHierarchy() ||
                            (mark->MinDistanceView > 0.f && DistanceTo(*target) < mark->MinDistanceView);
        view->Hide(hidden);
        if (!hidden) PlaceMark(*mark);
    }
}

void UIMarkManager::AfterFrame() {
    UpdateStaticMark();
    UpdateDinamicMarks();
    std::erase(m_DinamicMarks, nullptr);
}

}  // namespace game
