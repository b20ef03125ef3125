#pragma once
// The automatic target search of a mission step: every pass it takes the pooled objects of one
// component type that are in use, orders them nearest the hero first and hangs its screen marks
// on the nearest that meet its condition; the marks left over follow nothing and stay hidden.
// Objects in use but switched off (a body lying as a ragdoll, a car parked in its pool's
// wrapper) get no mark: a mark on them would show nothing and keep a visible target unmarked.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/marks/UIMarkManager.h"

namespace game {

class ISeachProcess {
public:
    virtual ~ISeachProcess() = default;
    virtual void Initialize() = 0;
    virtual void Processing() = 0;
    virtual void Release() = 0;
};

// Orders objects by their squared distance to `playerPosition`, nearer first.
template <class T>
struct DistanceComparer {
    glm::vec3 playerPosition{0.f};

    bool operator()(const T* a, const T* b) const { return Compare(a, b) < 0; }
    int Compare(const T* a, const T* b) const {
        const float da = SquaredDistance(a), db = SquaredDistance(b);
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    float SquaredDistance(const T* o) const {
        const glm::vec3 d = o->GetTransform().Position() - playerPosition;
        return glm::dot(d, d);
    }
};

template <class T>
class SearchProcess : public ISeachProcess {
public:
    static constexpr int32_t Capacity = 200;

    std::array<T*, Capacity> m_Founded{};
    std::vector<std::shared_ptr<MarkContainer>> containersMarks;
    int32_t countMarks = 10;
    std::string markType = "Kill";
    std::function<bool(T*)> Condition = [](T*) { return true; };
    DistanceComparer<T> comparer;

    SearchProcess() = default;
    explicit SearchProcess(std::function<bool(T*)> condition) : Condition(std::move(condition)) {}

    void Initialize() override {
        comparer = DistanceComparer<T>{};
        m_Founded.fill(nullptr);
        containersMarks.clear();
        UIMarkManager* marks = UIMarkManager::Instance();
        if (!marks) return;
        for (int32_t i = 0; i < countMarks; ++i) containersMarks.push_back(marks->AddDinamicMark(nullptr, markType));
    }

    void Processing() override {
        const PoolManager* pool = PoolManager::InstanceOrNull();
        const int32_t n = pool ? pool->GetItemInUse(std::span<T*>(m_Founded)) : 0;
        size_t used = 0;
        if (n > 0) {
            if (const PlayerInteractionsManager* players = PlayerInteractionsManager::Instance())
                comparer.playerPosition = players->GetPlayerPosition();
            std::sort(m_Founded.begin(), m_Founded.begin() + n, comparer);
            for (int32_t i = 0; i < n && used < containersMarks.size(); ++i) {
                T* found = m_Founded[size_t(i)];
                if (!found->Owner().ActiveInHierarchy() || !Condition(found)) continue;
                // A kind the mark list lacks left an empty slot: it marks nothing.
                while (used < containersMarks.size() && !containersMarks[used]) ++used;
                if (used == containersMarks.size()) break;
                containersMarks[used++]->SetTarget(&found->GetTransform());
            }
        }
        for (; used < containersMarks.size(); ++used)
            if (containersMarks[used]) containersMarks[used]->SetTarget(nullptr);
    }

    void Release() override {
        UIMarkManager* marks = UIMarkManager::Instance();
        for (const std::shared_ptr<MarkContainer>& mark : containersMarks) {
            if (!mark) continue;
            if (marks) marks->RemoveDinamicMarks(mark);
            else mark->SetTarget(nullptr);
        }
        containersMarks.clear();
    }
};

}  // namespace game
