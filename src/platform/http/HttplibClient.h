// The HttpClient of cpp-httplib: plain HTTP and HTTPS, one background thread per request.
//
// Destroying the client never waits for a request: each one in flight is cancelled (its socket is
// shut down, so a stalled server releases the thread at once) and its thread is detached. A
// detached thread touches only what it shares with nobody but the client's past self (its own
// request state) and the main-thread queue's inbox, which outlives the runtime; its answer is
// dropped.
#pragma once

#include "engine/net/HttpClient.h"

#include <memory>
#include <mutex>
#include <vector>

namespace discturf::platform {

class HttplibClient final : public engine::net::HttpClient {
public:
    HttplibClient() = default;
    ~HttplibClient() override;
    HttplibClient(const HttplibClient&) = delete;
    HttplibClient& operator=(const HttplibClient&) = delete;

    void Get(const engine::net::HttpRequest& request, Callback onDone) override;
    /// The response of a GET, on the calling thread.
    static engine::net::HttpResponse Fetch(const engine::net::HttpRequest& request);

    /// Makes this the client of every runtime of the process (the program's main calls it once).
    static void UseForRequests();

    struct Flight; // one request in flight: shared by the client and the request's thread

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<Flight>> flights_;
};

} // namespace discturf::platform
