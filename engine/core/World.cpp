/*
 * Builds and tears down a world, creates its objects and registers its engine systems. The
 * constructor makes the world current and creates its first two scenes before any system factory
 * runs on it. Each system joins with the notices it wants, which put it in the loop's call lists;
 * which component types it hears is worked out on demand and cached per type. Teardown destroys
 * the objects while the systems still exist, then the systems.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/SystemRegistry.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

// The component pointer is followed only if its id still resolves, since the hook may have freed
// it; otherwise the type noted before the call gives the name.
void LogHookException(const char* hook, const HookTarget& target, const char* what) {
    const Component* c = target.component;
    std::string where = !c                           ? std::string("engine")
                        : Object::Resolve(target.id) ? c->Type().name + " on \"" + c->Name() + "\""
                                                     : target.type->name + " on a destroyed object";
    Log::Error(std::string("Exception in ") + hook + " of " + where + ": " + what);
}

World::World() : routines_(clock_), delayed_(clock_) {
    static std::atomic<uint64_t> worlds{0};
    serial_ = ++worlds;
    previous_ = g_current;
    g_current = this;
    persistent_ = &CreateScene("DontDestroyOnLoad", -1);
    activeScene_ = &CreateScene("Untitled", -1);
    for (const SystemFactory& f : RegisteredSystems()) JoinSystem(f.make(*this), f.notices);
}

void World::JoinSystem(std::unique_ptr<EngineSystem> system, uint8_t notices) {
    // Past the bits a hearing mask holds, a system hears nothing of components.
    if (systems_.size() >= 64 && (notices & (kNoticeEnabled | kNoticeDestroyed))) {
        Log::Error(std::string("World: more than 64 systems; ") + system->SystemName() +
                   " hears nothing of components");
        notices &= uint8_t(~(kNoticeEnabled | kNoticeDestroyed));
    }
    EngineSystem* joined = system.get();
    systems_.push_back(std::move(system));
    systemNotices_.push_back(notices);
    hearing_.clear();  // worked out again with the new one
    // Remembered misses must go: a type not found earlier may be the one joining now.
    foundSystems_.clear();
    auto join = [&](std::vector<EngineSystem*>& list, uint8_t notice) {
        if (notices & notice) list.push_back(joined);
    };
    join(loopSystems_.frameBegin, kNoticeFrameBegin);
    join(loopSystems_.beforeStep, kNoticeBeforeStep);
    join(loopSystems_.step, kNoticeStep);
    join(loopSystems_.frameUpdate, kNoticeFrameUpdate);
    join(loopSystems_.endOfFrame, kNoticeEndOfFrame);
    join(loopSystems_.activation, kNoticeActivation);
}

// A null system is stored as known too, so a failed search is not repeated until the next join.
// Slots added by the resize stay unknown.
void World::RememberSystem(size_t index, void* system) const {
    if (index >= foundSystems_.size()) foundSystems_.resize(index + 1);
    foundSystems_[index] = {system, true};
}

size_t detail::NewSystemLookupIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

// Asks the systems about this one component and keeps the answer for its whole type. If systems 0
// and 2 want its enable notices, the mask is 1 + 4 = 5. The returned reference holds only until
// hearing_ grows or is cleared.
const World::Hearing& World::WorkOutHearing(const Component& c) {
    const size_t index = c.Type().castIndex;
    if (index >= hearing_.size()) hearing_.resize(index + 1);
    Hearing& h = hearing_[index];
    h = Hearing{};
    for (size_t i = 0; i < systems_.size() && i < 64; ++i) {
        const uint8_t notices = systemNotices_[i];
        if (!(notices & (kNoticeEnabled | kNoticeDestroyed)) || !systems_[i]->Hears(c)) continue;
        if (notices & kNoticeEnabled) h.enabled |= uint64_t(1) << i;
        if (notices & kNoticeDestroyed) h.destroyed |= uint64_t(1) << i;
    }
    // Destroy listeners do not count here, as quiet covers only switching on and off.
    h.quiet = h.enabled == 0 && !(c.HookMask() & (kHookEnable | kHookDisable));
    h.known = true;
    return hearing_[index];
}

World::~World() {
    tearingDown_ = true;
    for (size_t i = 0; i < scenes_.size(); ++i) {
        // Held as ids, because destroying one root may change the scene's list or take other roots
        // with it.
        std::vector<ObjectId> roots;
        for (SceneObject* r : scenes_[i]->Roots()) roots.push_back(r->Id());
        for (ObjectId id : roots)
            if (auto* r = static_cast<SceneObject*>(Object::Resolve(id))) DestroyTree(*r);
    }
    // Templates and anything detached.
    while (!objects_.empty()) {
        // The last object may be a child, so climb to its root and destroy the whole tree.
        SceneObject* o = objects_.back().get();
        while (o->GetTransform().Parent()) o = &o->GetTransform().Parent()->Owner();
        DestroyTree(*o);
    }
    foundSystems_.clear();
    loopSystems_ = {};
    hearing_.clear();
    systemNotices_.clear();
    systems_.clear();
    if (g_current == this) g_current = previous_;
}

World& World::Current() {
    if (!g_current) throw std::runtime_error("No world is running");
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

SceneObject& World::NewObject(std::string name, Scene* scene, bool isTemplate) {
    auto o = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *o;
    ref.worldSlot_ = int(objects_.size());
    objects_.push_back(std::move(o));
    ref.isTemplate_ = isTemplate;
    if (isTemplate) {
        // A template joins no scene and stays inactive, which keeps its components' hooks from
        // running.
        ref.activeInHierarchy_ = false;
    } else {
        ref.scene_ = scene ? scene : activeScene_;
        ref.scene_->AddRoot(ref);
    }
    return ref;
}

SceneObject& World::CreateObject(std::string name, Scene* scene) { return NewObject(std::move(name), scene, false); }

}  // namespace engine
