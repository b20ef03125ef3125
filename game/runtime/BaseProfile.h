#pragma once
// All persistent progress: typed values and arrays under string keys in the engine's
// preference store, each value stored as its value text (QarnoSerializier). Main thread only.
//
// - StoreValue writes through and flushes at once; there is no cache.
// - ResolveValue never fails: a missing key (or a stored null) gets the caller's default
//   stored under it (with a flush) and returned, so the first read of a missing key also
//   writes the default. A stored text that cannot be read as the value (empty, malformed,
//   unconvertible) is logged and kept as it is, and the default returned: a damaged or newer
//   save is never overwritten by a read.
// - ResolveValueWitoutDefault gives none for a missing or unreadable value; a text that cannot
//   be read or is of another type is logged ("BaseProfile: Error loading value with key = <key>").
// - GetValue throws NullValueStoredExeption when nothing usable is stored.
// - An array is its length under key + "Length" and element i under key + i ("Items0",
//   "Items10"); a missing or unreadable element reads as T's default, a negative length as an
//   empty array.
// - A stored value converts on reading: an int reads as a float or a double, a double as a
//   float, a float as an int rounded to the nearest (ties to even).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/runtime/NullValueStoredExeption.h"
#include "game/runtime/ObjectValue.h"
#include "game/runtime/QarnoSerializier.h"
#include "game/runtime/ValueConversion.h"

namespace game {

class BaseProfile {
public:
    static constexpr std::string_view SerializationPrefix = "";
    static constexpr std::string_view ArrayLengthInteline = "Length";

    template <class T>
    static void StoreValue(const T& value, std::string_view key) {
        RequireSaveName<T>();
        StoreText(key, QarnoSerializier::JSONSerialize(value));
    }
    static void StoreValue(const char* value, std::string_view key) { StoreValue(std::string(value), key); }

    template <class T>
    static T ResolveValue(std::string_view key, const T& defaultValue) {
        RequireSaveName<T>();
        if (!HasKey(key)) {
            StoreDefault(defaultValue, key);
            return defaultValue;
        }
        try {
            SaveTypeOf<T>();
            const std::string text = StoredText(key);
            const ObjectValue obj = QarnoSerializier::JSONDeserialize(text);
            if (obj.IsConvertible()) return To<T>(obj);
            if (obj.IsNull() && IsStoredNull(text)) {
                StoreDefault(defaultValue, key);
                return defaultValue;
            }
            if (!obj.IsNull()) return Cast<T>(obj);
        } catch (...) {
        }
        LogLoadError(key);
        return defaultValue;
    }

    template <class T>
    static std::optional<T> ResolveValueWitoutDefault(std::string_view key) {
        RequireSaveName<T>();
        ObjectValue obj;
        try {
            SaveTypeOf<T>();
            obj = QarnoSerializier::JSONDeserialize(StoredText(key));
        } catch (...) {
            LogLoadError(key);
            return std::nullopt;
        }
        if (obj.IsNull()) return std::nullopt;
        try {
            if (obj.IsConvertible()) return To<T>(obj);
            return Cast<T>(obj);
        } catch (...) {
            LogLoadError(key);
            return std::nullopt;
        }
    }

    template <class T>
    static T GetValue(std::string_view key) {
        RequireSaveName<T>();
        try {
            SaveTypeOf<T>();
            if (!HasKey(key)) throw NullValueStoredExeption();
            const ObjectValue obj = QarnoSerializier::JSONDeserialize(StoredText(key));
            if (obj.IsNull()) throw NullValueStoredExeption();
            if (obj.IsConvertible()) return To<T>(obj);
            return Cast<T>(obj);
        } catch (...) {
            throw NullValueStoredExeption();
        }
    }

    // Deletes the key; no flush.
    static void ClearValue(std::string_view key);
    static bool HasKey(std::string_view key);
    // Deletes every key of the store; no flush.
    static void ClearProfile();

    // The length, then each element in index order, each with its own flush; then the elements
    // an earlier, longer array left beyond the new length are deleted (one flush).
    template <class T>
    static void StoreArray(const std::vector<T>& values, std::string_view key) {
        const std::string base(key);
        const int32_t old = StoredLength(base);
        StoreValue<int32_t>(int32_t(values.size()), LengthKey(base));
        for (size_t i = 0; i < values.size(); ++i) StoreValue<T>(values[i], base + std::to_string(i));
        DeleteTail(base, int32_t(values.size()), old);
    }
    // Nothing for a null array.
    template <class T>
    static void StoreArray(const std::optional<std::vector<T>>& values, std::string_view key) {
        if (values) StoreArray(*values, key);
    }

    template <class T>
    static void StoreLastElementOfArray(const T& value, std::string_view key) {
        const std::string base(key);
        const int32_t length = ResolveValue<int32_t>(LengthKey(base), 0);
        StoreValue<int32_t>(int32_t(uint32_t(length) + 1u), LengthKey(base));
        StoreValue<T>(value, base + std::to_string(length));
    }

    // Null when the stored length is 0 (or missing: the length 0 is then stored).
    template <class T>
    static std::optional<std::vector<T>> ResolveArray(std::string_view key) {
        const std::string base(key);
        const int32_t length = ResolveValue<int32_t>(LengthKey(base), 0);
        if (length == 0) return std::nullopt;
        std::vector<T> values;
        if (length < 0) return values;
        if (length > MaxArrayLength) {
            LogDamagedLength(base, length);
            return values;
        }
        for (int32_t i = 0; i < length; ++i) {
            std::optional<T> element = ResolveValueWitoutDefault<T>(base + std::to_string(i));
            values.push_back(element ? std::move(*element) : T{});
        }
        return values;
    }

    // Deletes elements 0 to length - 1 and stores the length 0; nothing is deleted when the
    // length is 0. The element type does not matter.
    template <class T>
    static void ClearArray(std::string_view key) {
        const std::string base(key);
        const int32_t length = ResolveValue<int32_t>(LengthKey(base), 0);
        if (length == 0) return;
        if (length > MaxArrayLength) LogDamagedLength(base, length);
        for (int32_t i = 0; i < length && i < MaxArrayLength; ++i) ClearValue(base + std::to_string(i));
        StoreValue<int32_t>(0, LengthKey(base));
    }

    // Runs `store` and flushes once, when it returns: values that belong together (a level and
    // its experience) reach the file in one write, so a process killed meanwhile leaves either
    // all of them or none. Nested calls flush once, at the outermost.
    template <class F>
    static void StoreTogether(F&& store) {
        {
            FlushHold hold;
            store();
        }
        FlushUnlessHeld();
    }

    // The new-game reset: progress is cleared, device settings and directly written
    // preferences stay. Flushes once, when it ends (nothing of it reaches the file before);
    // inside StoreTogether, with what else is stored there, when that ends.
    static void ClearBaseProfileWithoutSystemSettings();

    // A readable value converted to T (ValueConversion.h); for std::optional<U>, none gives
    // the empty value and anything else converts to U.
    template <class T>
    static T To(const ObjectValue& obj) {
        if constexpr (IsOptionalType<T>::value) {
            if (obj.IsNull()) return std::nullopt;
            return T(ConvertTo<typename T::value_type>(obj));
        } else {
            return ConvertTo<T>(obj);
        }
    }

    // Sound effects volume, stored as a double; music volume, a float; skip the tutorial
    // trainings. Defaults 1, 1 and false.
    static float SoundVolume();
    static void SetSoundVolume(float value);
    static float MusicVolume();
    static void SetMusicVolume(float value);
    static bool SkipTraining();
    static void SetSkipTraining(bool value);

private:
    template <class T>
    static constexpr void RequireSaveName() {
        static_assert(HasSaveName<T>(),
                      "a stored game type needs GAME_SAVE_NAMED in its header and GAME_SAVE_TYPE in its .cpp");
    }
    // The fallback of a read: a default that cannot be written (a held record of a run-time
    // type without a save name) is logged, never thrown out of the read.
    template <class T>
    static void StoreDefault(const T& defaultValue, std::string_view key) {
        try {
            StoreValue(defaultValue, key);
        } catch (const std::exception& e) {
            LogStoreError(key, e.what());
        }
    }
    static void LogStoreError(std::string_view key, const char* reason);

    // While one is alive, stored values reach the store's memory but are not flushed.
    class FlushHold {
    public:
        FlushHold();
        ~FlushHold();
        FlushHold(const FlushHold&) = delete;
        FlushHold& operator=(const FlushHold&) = delete;
    };

    static constexpr std::string_view SkipTrainingKey = "OlaaaChiccaa";

    static void FlushUnlessHeld();
    static std::string StoredText(std::string_view key);  // "" for a missing key
    // The text is a stored null (what storing an empty value writes).
    static bool IsStoredNull(const std::string& text);
    static void StoreText(std::string_view key, const std::string& text);
    static void LogLoadError(std::string_view key);
    // No array the game stores comes near this; a longer stored length is damage, and reading
    // it element by element would never end.
    static constexpr int32_t MaxArrayLength = 100000;
    static void LogDamagedLength(const std::string& key, int32_t length);
    // The stored length of an array, 0 when missing or unreadable (without storing anything).
    static int32_t StoredLength(const std::string& key);
    // Deletes elements `from` to `to` - 1 (at most MaxArrayLength) and flushes when any went.
    static void DeleteTail(const std::string& key, int32_t from, int32_t to);
    static std::string LengthKey(const std::string& key) { return key + std::string(ArrayLengthInteline); }

    // The object as T; throws when it is not a T (a held record: of T's type or derived).
    template <class T>
    static T Cast(const ObjectValue& obj) {
        if constexpr (std::is_same_v<T, ObjectValue>) {
            return obj;
        } else if constexpr (IsSharedType<T>::value) {
            if (auto held = obj.AsShared<typename T::element_type>()) return held;
        } else if constexpr (IsOptionalType<T>::value) {
            if (const auto* held = obj.As<typename T::value_type>()) return *held;
        } else {
            if (const T* held = obj.As<T>()) return *held;
        }
        conversion::Fail(obj, typeid(T).name());
    }
};

}  // namespace game
