/*
 * Picks the HTTP client of the current runtime on first use and strips URLs for logging. Install
 * fills the runtime's slot directly; otherwise Current fills it from the process-wide factory, or
 * with a client that fails every request. Once filled, the slot is kept, so a later SetFactory
 * does not replace its client.
 */
#include "engine/net/HttpClient.h"

#include "engine/Runtime.h"
#include "engine/net/MainThreadQueue.h"

#include <regex>

namespace engine::net {
namespace {

/// The client of a program built without a network backend: every request fails, in a later
/// frame like a real answer.
class NoHttpClient final : public HttpClient {
public:
    void Get(const HttpRequest&, Callback onDone) override {
        HttpResponse response;
        response.error = "this program has no HTTP client";
        MainThreadQueue::Current().GetPoster().Post([onDone = std::move(onDone), response] {
            if (onDone) onDone(response);
        });
    }
};

HttpClient::Factory& InstalledFactory() {
    static HttpClient::Factory factory;
    return factory;
}

struct ClientSlot {
    std::unique_ptr<HttpClient> client;
};

} // namespace

HttpClient& HttpClient::Current() {
    ClientSlot& slot = Runtime::Current().Get<ClientSlot>();
    if (!slot.client) {
        if (const Factory& factory = InstalledFactory()) slot.client = factory();
        // Also reached when the factory returned null, so the slot is filled before it is
        // dereferenced.
        if (!slot.client) slot.client = std::make_unique<NoHttpClient>();
    }
    return *slot.client;
}

void HttpClient::Install(std::unique_ptr<HttpClient> client) {
    Runtime::Current().Get<ClientSlot>().client = std::move(client);
}

void HttpClient::SetFactory(Factory factory) {
    InstalledFactory() = std::move(factory);
}

std::string RedactedUrl(const std::string& url) {
    static const std::regex credentials(R"(^([a-zA-Z]+://)[^/@]*@)");
    std::string out = std::regex_replace(url, credentials, "$1");
    return out.substr(0, out.find_first_of("?#"));
}

} // namespace engine::net
