#pragma once
// The remote-configuration service: values that can change without a new build, fetched by
// key. A fetch brings new values; activating them makes them the ones read. Each value is
// text that reads as a boolean, a number or a string as the reader asks. The results of a
// fetch and an activation come back through callbacks, which an implementation may run on any
// thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"

namespace engine {

// How the asynchronous fetch itself ended.
enum class FetchTaskOutcome : int32_t { Completed = 0, Faulted = 1, Canceled = 2 };

// The service's record of its last fetch.
enum class LastFetchStatus : int32_t { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason : int32_t { Invalid = 0, Throttled = 1, Error = 2 };
inline constexpr EnumEntry<FetchFailureReason> kFetchFailureReasonNames[] = {
    {FetchFailureReason::Invalid, "Invalid"}, {FetchFailureReason::Throttled, "Throttled"}, {FetchFailureReason::Error, "Error"}};
constexpr std::span<const EnumEntry<FetchFailureReason>> EnumMembers(FetchFailureReason) { return kFetchFailureReasonNames; }

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point fetchTime{};
    std::chrono::system_clock::time_point throttledEndTime{};
};

// One remote value, as the service holds it: text.
struct RemoteValue {
    std::string text;

    // "true", "1", "yes", "y", "on" (any case) are true; "false", "0", "no", "n", "off", "" false;
    // anything else is not a boolean.
    std::optional<bool> AsBool() const;
    // The whole text as a finite or infinite double ("12.9", "-3e2", "inf"); none when it is
    // not a number.
    std::optional<double> AsDouble() const;

    bool operator==(const RemoteValue&) const = default;
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    // Asks for fresh values no older than `cacheExpiration`; `done` hears how the fetch ended.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskOutcome)> done) = 0;
    virtual RemoteConfigInfo Info() const = 0;
    // Makes the fetched values the active ones; `done` hears whether anything changed.
    virtual void ActivateAsync(std::function<void(bool)> done) = 0;
    // The active values by key.
    virtual const std::map<std::string, RemoteValue, std::less<>>& AllValues() const = 0;
};

}  // namespace engine
