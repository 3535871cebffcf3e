/*
 * Runs each GET on its own detached thread and hands the response to the main-thread queue. The
 * client and the thread share a Flight: Get lists it, FetchIn publishes the live connection in it
 * through a Registration, and the client's destructor uses it to cancel. Fetch takes the same path
 * on the calling thread, without a Flight and so without cancelling.
 */
#include "platform/http/HttplibClient.h"

#include "engine/net/MainThreadQueue.h"
#include "platform/http/Httplib.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <thread>

namespace discturf::platform {

using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::RedactedUrl;

struct HttplibClient::Flight {
    std::mutex mutex;
    bool cancelled = false;
    bool done = false;
    httplib::Client* client = nullptr; // while the request talks to the server

    /// Shuts the connection down so that a blocked read or write returns at once.
    void Cancel() {
        // Holding the lock during stop() keeps the connection alive: its Registration needs the
        // same lock to withdraw the pointer before the connection is destroyed.
        std::lock_guard lock(mutex);
        cancelled = true;
        if (client) client->stop();
    }
    bool Cancelled() {
        std::lock_guard lock(mutex);
        return cancelled;
    }
};

namespace {

struct SplitUrl {
    std::string origin; // scheme://host[:port]
    std::string path;   // /path?query
};

// The origin ends at the first slash, question mark or hash, and the fragment is dropped. A host
// followed directly by "?q=1#top" gives the path "/?q=1", and a bare host gives "/".
std::optional<SplitUrl> Split(const std::string& url) {
    static const std::regex pattern(R"(^(https?://[^/?#]+)([^#]*))", std::regex::icase);
    std::smatch m;
    if (!std::regex_search(url, m, pattern)) return std::nullopt;
    std::string path = m[2].str();
    if (path.empty() || path[0] != '/') path = "/" + path;
    return SplitUrl{m[1].str(), path};
}

/// Makes a connection reachable through its flight while it lives, so that it can be cancelled.
class Registration {
public:
    Registration(HttplibClient::Flight* flight, httplib::Client& client) : flight_(flight) {
        if (!flight_) return;
        std::lock_guard lock(flight_->mutex);
        flight_->client = &client;
    }
    ~Registration() {
        if (!flight_) return;
        std::lock_guard lock(flight_->mutex);
        flight_->client = nullptr;
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    HttplibClient::Flight* flight_;
};

/// The GET, cancellable through flight when one is given.
HttpResponse FetchIn(const HttpRequest& request, HttplibClient::Flight* flight) {
    HttpResponse response;
    std::optional<SplitUrl> url = Split(request.url);
    if (!url) {
        response.error = "not an http or https URL: " + RedactedUrl(request.url);
        return response;
    }
    try {
        httplib::Client client(url->origin);
        client.set_connection_timeout(request.connectTimeout);
        client.set_read_timeout(request.readTimeout);
        client.set_follow_location(true);
        // Declared after the connection, so it is destroyed first and the flight never points at a
        // dead connection.
        Registration registration(flight, client);
        // A cancel that came before the registration found no connection to stop; its flag is
        // caught here, before any request is sent.
        if (flight && flight->Cancelled()) {
            response.error = "cancelled";
            return response;
        }
        httplib::Result result = client.Get(url->path.c_str());
        if (!result) {
            // Only a failed exchange sets an error. A reply such as 404 counts as a result and is
            // returned with its status and body.
            response.error = httplib::to_string(result.error());
            return response;
        }
        response.status = result->status;
        response.body = result->body;
    } catch (const std::exception& e) {
        // An exception leaving the request's thread would end the process, so it becomes an error
        // text.
        response.error = e.what();
    }
    return response;
}

} // namespace

HttplibClient::~HttplibClient() {
    // Locks the list first and then each flight, the same order as in Get.
    std::lock_guard lock(mutex_);
    for (const auto& flight : flights_)
        flight->Cancel();
}

void HttplibClient::UseForRequests() {
    engine::net::HttpClient::SetFactory([] { return std::make_unique<HttplibClient>(); });
}

void HttplibClient::Get(const HttpRequest& request, Callback onDone) {
    engine::net::MainThreadQueue::Poster poster = engine::net::MainThreadQueue::Current().GetPoster();
    auto flight = std::make_shared<Flight>();
    {
        std::lock_guard lock(mutex_);
        // Finished flights are removed only here, so the list may hold some until the next Get.
        std::erase_if(flights_, [](const std::shared_ptr<Flight>& f) {
            std::lock_guard flightLock(f->mutex);
            return f->done;
        });
        flights_.push_back(flight);
    }
    // The thread owns copies of everything it reads; it never reaches back into the client.
    std::thread([request, onDone = std::move(onDone), poster, flight]() mutable {
        HttpResponse response = FetchIn(request, flight.get());
        {
            std::lock_guard lock(flight->mutex);
            flight->done = true;
        }
        // The callback is run by the queue, not on this thread.
        if (!flight->Cancelled()) poster.Post([onDone, response] { onDone(response); });
    }).detach();
}

HttpResponse HttplibClient::Fetch(const HttpRequest& request) {
    return FetchIn(request, nullptr);
}

} // namespace discturf::platform
