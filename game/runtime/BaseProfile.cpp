/*
 * Holds the untemplated half of the save layer: key building, raw text access, flushing, settings
 * and array clean-up. The templates in the header convert values to and from text and pass through
 * StoreText and StoredText here. Writes reach the preference store's memory first, and the flush
 * waits while a FlushHold is alive.
 */
#include "game/runtime/BaseProfile.h"

#include <algorithm>

#include "engine/core/Enum.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/runtime/SystemSettingsList.h"

namespace game {
namespace {

// A count rather than a flag, so that the end of a nested StoreTogether does not release the outer
// hold.
int g_flushHolds = 0;

std::string StoreKey(std::string_view key) { return std::string(BaseProfile::SerializationPrefix) + std::string(key); }

std::string_view SettingKey(SystemSettingsList setting) { return engine::EnumName(setting); }

}  // namespace

BaseProfile::FlushHold::FlushHold() { ++g_flushHolds; }
BaseProfile::FlushHold::~FlushHold() { --g_flushHolds; }

void BaseProfile::FlushUnlessHeld() {
    if (g_flushHolds == 0) engine::Preferences().Flush();
}

std::string BaseProfile::StoredText(std::string_view key) { return engine::Preferences().GetString(StoreKey(key)); }

// Lets ResolveValue tell a real stored null, which it replaces with the default, from text that
// merely failed to read. Malformed text throws in Parse and counts as not null, so it is kept.
bool BaseProfile::IsStoredNull(const std::string& text) {
    try {
        return QarnoSerializier::Parse(text).is_null();
    } catch (...) {
        return false;
    }
}

void BaseProfile::StoreText(std::string_view key, const std::string& text) {
    engine::PreferenceStore& store = engine::Preferences();
    store.SetString(StoreKey(key), text);
    if (g_flushHolds == 0) store.Flush();
}

void BaseProfile::LogStoreError(std::string_view key, const char* reason) {
    engine::Log::Error("BaseProfile: the default of key = " + std::string(key) + " cannot be stored: " + reason);
}

void BaseProfile::LogLoadError(std::string_view key) {
    engine::Log::Error("BaseProfile: Error loading value with key = " + std::string(key));
}

void BaseProfile::ClearValue(std::string_view key) { engine::Preferences().DeleteKey(StoreKey(key)); }

bool BaseProfile::HasKey(std::string_view key) { return engine::Preferences().HasKey(StoreKey(key)); }

void BaseProfile::ClearProfile() { engine::Preferences().DeleteAll(); }

float BaseProfile::SoundVolume() { return float(ResolveValue<double>(SettingKey(SystemSettingsList::SoundVolume), 1.0)); }

void BaseProfile::SetSoundVolume(float value) {
    StoreValue<double>(double(value), SettingKey(SystemSettingsList::SoundVolume));
}

float BaseProfile::MusicVolume() { return ResolveValue<float>(SettingKey(SystemSettingsList::MusicVolume), 1.f); }

void BaseProfile::SetMusicVolume(float value) { StoreValue<float>(value, SettingKey(SystemSettingsList::MusicVolume)); }

bool BaseProfile::SkipTraining() { return ResolveValue<bool>(SkipTrainingKey, false); }

void BaseProfile::SetSkipTraining(bool value) { StoreValue<bool>(value, SkipTrainingKey); }

void BaseProfile::LogDamagedLength(const std::string& key, int32_t length) {
    engine::Log::Error("BaseProfile: array with key = " + key + " has a damaged length " + std::to_string(length) +
                       "; read as empty");
}

// Checks HasKey instead of calling ResolveValue, which would store a 0 for a missing length.
int32_t BaseProfile::StoredLength(const std::string& key) {
    if (!HasKey(LengthKey(key))) return 0;
    try {
        const ObjectValue obj = QarnoSerializier::JSONDeserialize(StoredText(LengthKey(key)));
        if (obj.IsConvertible()) return ConvertTo<int32_t>(obj);
    } catch (...) {
    }
    return 0;
}

void BaseProfile::DeleteTail(const std::string& key, int32_t from, int32_t to) {
    // Caps the loop when the old length is damaged. Shrinking an array from 5 elements to 3 gives
    // from 3 and to 5, so elements 3 and 4 are deleted.
    to = std::min(to, MaxArrayLength);
    if (from >= to) return;
    for (int32_t i = std::max(from, 0); i < to; ++i) ClearValue(key + std::to_string(i));
    // ClearValue does not flush, so the whole tail goes out in one flush, or with the enclosing
    // group.
    FlushUnlessHeld();
}

}  // namespace game
