// A real HTTP server on a free loopback port, for remote-configuration tests. GET /config answers
// with the status and body set by the test, but only once the test releases it, so that "the
// answer comes after N seconds" is measured on the game clock the test advances.
#pragma once

#include "engine/net/MainThreadQueue.h"
#include "platform/http/Httplib.h"
#include "platform/http/HttplibClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace configtest {

/// Requests of runtimes made from now on go out through cpp-httplib, as in the programs.
inline void UseNativeHttp() {
    discturf::platform::HttplibClient::UseForRequests();
}

class ConfigServer {
public:
    explicit ConfigServer(std::string body = R"({"gameplayType": "1"})", int status = 200)
        : body_(std::move(body)), status_(status) {
        UseNativeHttp();
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++requests_;
            released_cv_.notify_all();
            auto letGo = [this] { return released_ || stopping_; };
            if (hold_)
                released_cv_.wait_for(lock, *hold_, letGo);
            else
                released_cv_.wait(lock, letGo);
            ++answers_;
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() { Stop(); }

    /// The body later answers carry.
    void SetBody(std::string body) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
    }
    /// Answers each request by itself once it has waited this long (unless released earlier):
    /// a client that waits for its answer gets one, a client that gave up does not.
    void HoldAtMost(std::chrono::milliseconds hold) {
        std::lock_guard lock(mutex_);
        hold_ = hold;
    }
    /// Blocks (in real time, 10 s at most) until a request has come in.
    void AwaitRequest() {
        std::unique_lock lock(mutex_);
        EXPECT_TRUE(released_cv_.wait_for(lock, std::chrono::seconds(10), [this] { return requests_ > 0; }))
            << "no request reached the server";
    }
    /// Requests the server has answered (or begun to answer) so far.
    int Answers() {
        std::lock_guard lock(mutex_);
        return answers_;
    }
    /// Lets waiting and later requests be answered.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        released_cv_.notify_all();
    }
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            released_cv_.notify_all();
        }
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }
    int Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    std::string body_;
    int status_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
    bool stopping_ = false;
    std::optional<std::chrono::milliseconds> hold_;
    int requests_ = 0;
    int answers_ = 0;
};

/// A loopback URL where nothing listens (a port that was free a moment ago).
inline std::string RefusingUrl() {
    UseNativeHttp();
    int port = 0;
    {
        httplib::Server probe;
        port = probe.bind_to_any_port("127.0.0.1");
        std::thread listening([&] { probe.listen_after_bind(); });
        while (!probe.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        probe.stop();
        listening.join();
    }
    return "http://127.0.0.1:" + std::to_string(port) + "/config";
}

/// Blocks (in real time) until background work has posted its answer to the main thread.
inline void AwaitPosted() {
    EXPECT_TRUE(engine::net::MainThreadQueue::Current().WaitForPosted(std::chrono::seconds(10)))
        << "no answer reached the main thread";
}

} // namespace configtest
