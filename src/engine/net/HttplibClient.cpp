/*
 * Performs each GET on a thread of its own and hands the response to the main thread's queue. Get
 * starts the worker, which runs Fetch and posts the callback together with the response. Fetch
 * splits the URL and turns failures into an error text. Destroying the client joins the workers,
 * so it can block until running requests end.
 */
#include "engine/net/HttplibClient.h"

#include "engine/Runtime.h"
#include "engine/net/Httplib.h"
#include "engine/net/MainThreadQueue.h"

#include <optional>
#include <regex>

namespace engine::net {
namespace {

struct ClientSlot {
    std::unique_ptr<HttpClient> client = std::make_unique<HttplibClient>();
};

struct SplitUrl {
    std::string origin; // scheme://host[:port]
    std::string path;   // /path?query
};

std::optional<SplitUrl> Split(const std::string& url) {
    static const std::regex pattern(R"(^(https?://[^/?#]+)([^#]*))", std::regex::icase);
    std::smatch m;
    if (!std::regex_search(url, m, pattern)) return std::nullopt;
    std::string path = m[2].str();
    // The path must start with a slash: a URL with "?b=1" right after the host gives "/?b=1", and
    // one with nothing there gives "/".
    if (path.empty() || path[0] != '/') path = "/" + path;
    return SplitUrl{m[1].str(), path};
}

} // namespace

HttpClient& HttpClient::Current() {
    return *Runtime::Current().Get<ClientSlot>().client;
}

void HttpClient::Install(std::unique_ptr<HttpClient> client) {
    Runtime::Current().Get<ClientSlot>().client = std::move(client);
}

std::string RedactedUrl(const std::string& url) {
    static const std::regex credentials(R"(^([a-zA-Z]+://)[^/@]*@)");
    std::string out = std::regex_replace(url, credentials, "$1");
    return out.substr(0, out.find_first_of("?#"));
}

HttplibClient::~HttplibClient() {
    std::lock_guard lock(mutex_);
    workers_.clear(); // joins
}

void HttplibClient::Get(const HttpRequest& request, Callback onDone) {
    // Taken before the thread starts, so the worker never looks up the current runtime; the poster
    // may outlive the queue.
    MainThreadQueue::Poster poster = MainThreadQueue::Current().GetPoster();
    std::lock_guard lock(mutex_);
    workers_.emplace_back([request, onDone = std::move(onDone), poster] {
        HttpResponse response = Fetch(request);
        poster.Post([onDone, response] { onDone(response); });
    });
}

HttpResponse HttplibClient::Fetch(const HttpRequest& request) {
    HttpResponse response;
    std::optional<SplitUrl> url = Split(request.url);
    if (!url) {
        response.error = "not an http or https URL: " + RedactedUrl(request.url);
        return response;
    }
    // An exception leaving the thread's function would end the program, so it is turned into the
    // error text.
    try {
        httplib::Client client(url->origin);
        client.set_connection_timeout(request.connectTimeout);
        client.set_read_timeout(request.readTimeout);
        client.set_follow_location(true);
        httplib::Result result = client.Get(url->path.c_str());
        // Only a missing answer ends here; a 404 is an answer, keeps its status and leaves error
        // empty.
        if (!result) {
            response.error = httplib::to_string(result.error());
            return response;
        }
        response.status = result->status;
        response.body = result->body;
    } catch (const std::exception& e) {
        response.error = e.what();
    }
    return response;
}

} // namespace engine::net
