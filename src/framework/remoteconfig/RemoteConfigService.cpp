/*
 * Gets key/value settings over HTTP and serves them in two stages: a fetch fills fetched_, and
 * Activate copies that into active_, which lookups read before the defaults. FetchAsync loads the
 * stored cache of the current URL first, then either answers from it or sends a request whose
 * answer goes through OnResponse, ParseBody and WriteCache. Cached text passes through the same
 * ParseBody as a network body, so both obey the same rules. The URL has to be set before a fetch,
 * since it selects both the cache and the request.
 */
#include "framework/remoteconfig/RemoteConfigService.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/prefs/PlayerPrefs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace VeskGames::Framework {
namespace {
using nlohmann::json;

// Whole seconds, the unit in which the cache time is stored and compared with the expiration.
struct WallClock {
    std::function<std::int64_t()> now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
};

std::int64_t Now() {
    return engine::Runtime::Current().Get<WallClock>().now();
}

// Numbers keep their JSON spelling, so 10 becomes "10". Strings are unwrapped instead, because
// dump() would put quotes around them. Null, arrays and objects give none.
std::optional<std::string> ScalarText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number()) return v.dump();
    return std::nullopt;
}
} // namespace

void RemoteConfigService::SetWallClock(std::function<std::int64_t()> secondsSinceEpoch) {
    engine::Runtime::Current().Get<WallClock>().now = std::move(secondsSinceEpoch);
}

std::optional<RemoteConfigService::Values> RemoteConfigService::ParseBody(const std::string& body,
                                                                          std::string& error) {
    // The false argument turns exceptions off: malformed text yields a discarded value, tested
    // next.
    json root = json::parse(body, nullptr, false);
    if (root.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = fmt::format("the answer is a JSON {}, not an object of values", root.type_name());
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : root.items()) {
        std::optional<std::string> text = ScalarText(value);
        // One unsuitable value rejects the whole body: {"a": 1, "b": null} gives none, not a map
        // holding just a.
        if (!text) {
            error = fmt::format("the value of '{}' is a JSON {}, not a text, number or boolean", key,
                                value.type_name());
            return std::nullopt;
        }
        values[key] = *text;
    }
    return values;
}

void RemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback onDone) {
    std::optional<Cache> cache = ReadCache();
    // Even an expired cache is loaded, so that Activate still has the earlier values if the
    // request below fails.
    if (cache) fetched_ = cache->values;
    // -1 stands for no cache. A negative age also arises when the clock was set back after saving,
    // and then a request is sent. With an expiration of 10800 s, an age of 10799 answers from the
    // cache and 10800 does not.
    const std::int64_t age = cache ? Now() - cache->savedAt : -1;
    if (cache && age >= 0 && age < cacheExpiration.count()) return Finish(onDone, {true, true, ""});
    if (url_.empty()) return Finish(onDone, {false, false, "no remote configuration URL is set"});
    engine::net::HttpRequest request;
    request.url = url_;
    // The lambda holds this as a bare pointer, so it must check this token before using it.
    std::weak_ptr<bool> alive = alive_;
    engine::net::HttpClient::Current().Get(request,
                                           [this, alive, onDone](const engine::net::HttpResponse& r) {
                                               if (alive.lock())
                                                   OnResponse(r.status, r.body, r.error, onDone);
                                           });
}

void RemoteConfigService::OnResponse(int status, const std::string& body, const std::string& error,
                                     const FetchCallback& onDone) {
    FetchResult result;
    // Status 0 is handled as no HTTP answer at all, so the client's own error text is passed on.
    if (status == 0) {
        result.error = error;
    } else if (status < 200 || status >= 300) {
        result.error = fmt::format("the server answered HTTP {}", status);
    } else if (std::optional<Values> values = ParseBody(body, result.error)) {
        // Reached once the whole body has parsed, so a failed answer leaves both fetched_ and the
        // stored cache untouched.
        fetched_ = *values;
        WriteCache(*values);
        result.success = true;
    }
    if (!result.success)
        engine::Log::Warning(fmt::format("Remote configuration fetch from {} failed: {}; nothing is cached",
                                         engine::net::RedactedUrl(url_), result.error));
    if (onDone) onDone(result);
}

void RemoteConfigService::Finish(const FetchCallback& onDone, FetchResult result) const {
    // Only "no URL" ends here unsuccessfully: a set-up choice, not a fault.
    if (!result.success)
        engine::Log::Info("Remote configuration not fetched: " + result.error + "; defaults are used");
    // Like a network answer, the outcome reaches the caller on the main thread in a later frame.
    engine::net::MainThreadQueue::Current().GetPoster().Post([onDone, result] {
        // The task owns copies of the callback and the result and uses no member of the service.
        if (onDone) onDone(result);
    });
}

void RemoteConfigService::Activate() {
    // Replaces the whole active set rather than merging: a key missing from the new values reads
    // as its default again.
    if (fetched_) active_ = *fetched_;
}

std::optional<std::string> RemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    return DefaultOf(key);
}

std::optional<std::string> RemoteConfigService::DefaultOf(const std::string& key) const {
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

std::optional<RemoteConfigService::Cache> RemoteConfigService::ReadCache() const {
    using engine::PlayerPrefs;
    if (url_.empty() || PlayerPrefs::GetString(CacheUrlKey) != url_) return std::nullopt;
    std::string error;
    std::optional<Values> values = ParseBody(PlayerPrefs::GetString(CacheValuesKey), error);
    const std::string savedAt = PlayerPrefs::GetString(CacheTimeKey);
    std::int64_t at = 0;
    // stoll throws on empty, non-numeric or out-of-range text. Dropping the values sends a bad
    // time down the same path as a bad body.
    try {
        at = std::stoll(savedAt);
    } catch (const std::exception&) {
        values.reset();
    }
    if (!values) {
        engine::Log::Warning("The cached remote configuration is unreadable and is ignored");
        return std::nullopt;
    }
    return Cache{*values, at};
}

void RemoteConfigService::WriteCache(const Values& values) const {
    using engine::PlayerPrefs;
    // Each value is written as a JSON string, so a number received as 10 is stored as "10" and
    // ParseBody reads back the same text.
    PlayerPrefs::SetString(CacheValuesKey, json(values).dump());
    PlayerPrefs::SetString(CacheTimeKey, std::to_string(Now()));
    PlayerPrefs::SetString(CacheUrlKey, url_);
}

} // namespace VeskGames::Framework
