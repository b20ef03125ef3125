/*
 * Three independent tools that share no state: a memory check that keeps its verdict, a garbage
 * collection when the component starts, and a wipe of the stored preferences.
 */
#include "game/shell/debug/SmallTools.h"

#include "engine/core/ComponentType.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Memory.h"
#include "engine/platform/PreferenceStore.h"

ENGINE_REGISTER_COMPONENT(game::CheckRAM, "CheckRAM");
ENGINE_REGISTER_COMPONENT(game::ClearGC, "ClearGC");
ENGINE_REGISTER_COMPONENT(game::ClearPrefsButton, "ClearPrefsButton");

namespace game {

void CheckRAM::CheckDeviceRam() {
    const int memory = engine::Device().systemMemoryMB;
    if (memory < minRAMRequired) engine::Log::Info("Device does not meet the minimum RAM requirements.");
    else engine::Log::Info("Device has sufficient RAM.");
    // The bound is inclusive: with the default, 2048 MB passes and 2047 does not.
    highEndDevice = memory >= minRAMRequired;
}

void ClearGC::OnStart() {
    // Assets are shared handles freed with their last user, so a collection is all there is.
    engine::CollectGarbage();
}

void ClearPrefsButton::Click() {
    engine::PreferenceStore& store = engine::Preferences();
    store.DeleteAll();
    // Flushing comes after the deletion, so the store is written out already empty.
    store.Flush();
}

}  // namespace game
