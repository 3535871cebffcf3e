// HTTP GET requests done off the main thread. A request runs on a background thread; its
// response is handed back through the runtime's MainThreadQueue, so the callback runs on the main
// thread during a later frame, never during the call to Get. Each runtime has one client: the one
// installed in it, else one made by the program's factory (its main sets it once, choosing the
// network backend), else a client that answers every request with "no HTTP client".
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
    using Factory = std::function<std::unique_ptr<HttpClient>()>;
    virtual ~HttpClient() = default;
    /// Starts the request; onDone runs later on the main thread. A client destroyed with requests
    /// in flight neither waits for them nor delivers their answers.
    virtual void Get(const HttpRequest& request, Callback onDone) = 0;

    /// The client of the current runtime.
    static HttpClient& Current();
    static void Install(std::unique_ptr<HttpClient> client);
    /// How this process makes the client of each runtime; empty: no network.
    static void SetFactory(Factory factory);
};

/// The URL without its user name, password and query, for log lines.
std::string RedactedUrl(const std::string& url);

} // namespace engine::net
