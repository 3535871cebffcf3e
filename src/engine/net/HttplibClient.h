// The HttpClient of cpp-httplib: one background thread per request, joined when the client is
// destroyed (a request in flight then finishes or times out first). Plain HTTP and HTTPS.
#pragma once

#include "engine/net/HttpClient.h"

#include <mutex>
#include <thread>
#include <vector>

namespace engine::net {

class HttplibClient final : public HttpClient {
public:
    HttplibClient() = default;
    ~HttplibClient() override;

    void Get(const HttpRequest& request, Callback onDone) override;
    /// The response of a GET, on the calling thread.
    static HttpResponse Fetch(const HttpRequest& request);

private:
    std::mutex mutex_;
    std::vector<std::jthread> workers_;
};

} // namespace engine::net
