/*
 * Reads remote settings from a local file in two stages: a fetch fills `fetched_`, and an
 * activation copies that to `active_`. Both calls only queue work, which `Update` runs in the
 * order asked, so a fetch followed by an activation can complete in one tick. A failed fetch
 * leaves the values of the last good one in place.
 */
#include "engine/services/LocalRemoteConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/core/JsonText.h"
#include "engine/core/NumberText.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

namespace engine {

namespace {

// Returns a view into the caller's text, so it must not outlive it. The casts matter because
// `isspace` is undefined for negative character values.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

// Ignores case and surrounding blanks: " Yes " is true. Empty text counts as false, while a word
// outside both lists, such as "maybe", gives no value.
std::optional<bool> RemoteValue::AsBool() const {
    const std::string t = Lower(Trimmed(text));
    if (t == "true" || t == "1" || t == "yes" || t == "y" || t == "on") return true;
    if (t.empty() || t == "false" || t == "0" || t == "no" || t == "n" || t == "off") return false;
    return std::nullopt;
}

std::optional<double> RemoteValue::AsDouble() const { return ParseDecimalNumber(Trimmed(text)); }

bool LocalRemoteConfig::ParseSettings(std::string_view text, std::map<std::string, RemoteValue, std::less<>>& out,
                                      std::string& error) {
    auto parsed = ParseJsonText<nlohmann::json>(text, error);
    if (!parsed) return false;
    if (!parsed->is_object()) {
        error = "the settings are not an object of keys and values: " + JsonExcerpt(*parsed);
        return false;
    }
    // Cleared only after the text has proved to be an object, so a failure leaves the caller's map
    // as it was.
    out.clear();
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        const nlohmann::json& v = it.value();
        // Strings are stored without their quotes and other values as compact JSON: "5" and 5 both
        // become the text 5, and null becomes the text null.
        out[it.key()] = RemoteValue{v.is_string() ? v.get<std::string>()
                                                  : v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
    }
    return true;
}

void LocalRemoteConfig::Fetch() {
    const std::string path = Files::PersistentDataPath() + "/" + FileName;
    // Stamped before the read, so failed attempts move the fetch time too.
    info_.fetchTime = WallClock::Now();
    std::optional<std::string> text = Files::ReadText(path);
    if (!text) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        return;
    }
    std::string error;
    std::map<std::string, RemoteValue, std::less<>> values;
    if (!ParseSettings(*text, values, error)) {
        Log::Error(path + ": the remote settings are damaged and left unused: " + error);
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        return;
    }
    fetched_ = std::move(values);
    hasFetched_ = true;
    info_.lastFetchStatus = LastFetchStatus::Success;
}

// The status is pending at once, but the file is read when `Update` runs the task. The duration is
// ignored: every call reads the file again.
void LocalRemoteConfig::FetchAsync(std::chrono::seconds, std::function<void(FetchTaskOutcome)> done) {
    info_.lastFetchStatus = LastFetchStatus::Pending;
    waiting_.push_back([this, done = std::move(done)] {
        Fetch();
        if (done) done(info_.lastFetchStatus == LastFetchStatus::Success ? FetchTaskOutcome::Completed : FetchTaskOutcome::Faulted);
    });
}

void LocalRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    waiting_.push_back([this, done = std::move(done)] {
        // Compared before the copy below, which would make the two equal. Without a successful
        // fetch, or with the same values again, the answer is false.
        const bool changed = hasFetched_ && fetched_ != active_;
        if (hasFetched_) active_ = fetched_;
        if (done) done(changed);
    });
}

void LocalRemoteConfig::Update() {
    // A result may ask for the next fetch or activation: that waits for the next tick.
    std::vector<std::function<void()>> due;
    due.swap(waiting_);
    for (auto& f : due) f();
}

}  // namespace engine
