// HTTP GET requests done off the main thread. A request runs on a background thread; its
// response is handed back through the runtime's MainThreadQueue, so the callback runs on the main
// thread during a later frame, never during the call to Get. Each runtime has one client (a
// cpp-httplib one until another is installed).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine::net {

struct HttpResponse {
    /// The HTTP status, or 0 when no answer came (refused, unreachable, timed out, bad URL).
    int status = 0;
    std::string body;
    /// Why no answer came; empty when one did.
    std::string error;
    bool IsSuccess() const { return status >= 200 && status < 300; }
};

struct HttpRequest {
    std::string url; // http://host[:port]/path or https://…
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds readTimeout{10000};
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    /// Starts the request; onDone runs later on the main thread (dropped if the runtime dies first).
    virtual void Get(const HttpRequest& request, Callback onDone) = 0;

    /// The client of the current runtime.
    static HttpClient& Current();
    static void Install(std::unique_ptr<HttpClient> client);
};

/// The URL without its user name, password and query, for log lines.
std::string RedactedUrl(const std::string& url);

} // namespace engine::net
