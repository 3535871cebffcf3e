// The remote configuration service: defaults, one fetch per call with a cache expiration,
// activation of what was fetched, and the current text of each key.
//
// A fetch GETs the configured URL off the main thread and expects a JSON object whose values are
// texts, numbers or booleans; its outcome reaches the callback on the main thread, in a later frame.
// A good answer is kept as the fetched values and cached in the preference store (values, time,
// URL). While the cache of the same URL is younger than the expiration, a fetch answers from it
// without a request. Everything else - no URL, refused or timed-out connection, a non-2xx status,
// a body that is not such an object - is a failed fetch: logged as a warning, nothing cached, and
// the fetched values stay what they were (an earlier run's cache of the same URL, or none).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace VeskGames::Framework {

struct FetchResult {
    bool success = false;
    bool fromCache = false;
    std::string error; // why a failed fetch failed
};

class RemoteConfigService {
public:
    using Values = std::map<std::string, std::string>;
    using FetchCallback = std::function<void(const FetchResult&)>;

    static constexpr const char* CacheValuesKey = "VeskRemoteConfig_CachedValues";
    static constexpr const char* CacheTimeKey = "VeskRemoteConfig_CachedAt";
    static constexpr const char* CacheUrlKey = "VeskRemoteConfig_CachedUrl";

    void SetDefaults(Values defaults) { defaults_ = std::move(defaults); }
    /// Nothing to check in this service; kept for the callers' sequence.
    void CheckDependencies() {}
    void SetUrl(std::string url) { url_ = std::move(url); }
    const std::string& Url() const { return url_; }

    void FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback onDone);
    /// Makes the last fetched values current; with none fetched the defaults stay current.
    void Activate();
    /// The current text of key: the activated value, else the default, else none.
    std::optional<std::string> GetValue(const std::string& key) const;
    std::optional<std::string> DefaultOf(const std::string& key) const;

    /// Reads a fetched body; none (with the reason in error) unless it is a JSON object of scalars.
    static std::optional<Values> ParseBody(const std::string& body, std::string& error);
    /// Replaces the wall clock (seconds since the epoch) that cache ages are measured with, in
    /// this runtime.
    static void SetWallClock(std::function<std::int64_t()> secondsSinceEpoch);

private:
    struct Cache {
        Values values;
        std::int64_t savedAt = 0;
    };
    std::optional<Cache> ReadCache() const;
    void WriteCache(const Values& values) const;
    void Finish(const FetchCallback& onDone, FetchResult result) const;
    void OnResponse(int status, const std::string& body, const std::string& error,
                    const FetchCallback& onDone);

    std::string url_;
    Values defaults_;
    std::optional<Values> fetched_;
    Values active_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // answers after death are dropped
};

} // namespace VeskGames::Framework
