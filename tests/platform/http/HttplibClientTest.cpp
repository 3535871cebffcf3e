// The cpp-httplib client against a loopback server: answers reach the main thread, and a client
// destroyed with a request in flight neither waits for the server nor delivers a late answer.
#include "framework/remoteconfig/ConfigServer.h"

#include "engine/Runtime.h"
#include "engine/net/MainThreadQueue.h"
#include "platform/http/HttplibClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

namespace {

using discturf::platform::HttplibClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::MainThreadQueue;

HttpRequest PatientRequest(const std::string& url) {
    HttpRequest request;
    request.url = url;
    request.readTimeout = std::chrono::minutes(2); // longer than any server hold below
    return request;
}

TEST(HttplibClientTest, AnAnswerReachesTheMainThreadOnlyWhenItsQueueRuns) {
    engine::RuntimeScope rt;
    configtest::ConfigServer server(R"({"a": 1})");
    server.Release();
    HttplibClient client;
    std::optional<HttpResponse> answer;
    client.Get(PatientRequest(server.Url()), [&](const HttpResponse& r) { answer = r; });
    configtest::AwaitPosted();
    EXPECT_FALSE(answer) << "nothing runs off the main thread's queue";
    MainThreadQueue::Current().RunPending();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, R"({"a": 1})");
}

TEST(HttplibClientTest, DestroyingTheClientDoesNotWaitForAStalledServerAndDropsItsAnswer) {
    engine::RuntimeScope rt;
    configtest::ConfigServer server;
    // The server answers by itself after a while: a client that waited for it would get the answer.
    server.HoldAtMost(std::chrono::seconds(5));
    auto delivered = std::make_shared<int>(0);
    {
        HttplibClient client;
        client.Get(PatientRequest(server.Url()), [delivered](const HttpResponse&) { ++*delivered; });
        server.AwaitRequest();
    }
    EXPECT_EQ(server.Answers(), 0) << "the client's teardown waited for the server";
    server.Release();
    // Whatever the cancelled request's thread does now, nothing is handed to the main thread.
    EXPECT_FALSE(MainThreadQueue::Current().WaitForPosted(std::chrono::milliseconds(300)));
    MainThreadQueue::Current().RunPending();
    EXPECT_EQ(*delivered, 0);
}

TEST(HttplibClientTest, TheRuntimesClientIsTheOneItsProgramChose) {
    engine::net::HttpClient::SetFactory(nullptr);
    {
        engine::RuntimeScope rt;
        std::optional<HttpResponse> answer;
        engine::net::HttpClient::Current().Get(PatientRequest("http://127.0.0.1:9/"),
                                               [&](const HttpResponse& r) { answer = r; });
        EXPECT_FALSE(answer);
        MainThreadQueue::Current().RunPending();
        ASSERT_TRUE(answer) << "a program without a network backend still answers, in a later frame";
        EXPECT_EQ(answer->status, 0);
        EXPECT_NE(answer->error.find("no HTTP client"), std::string::npos) << answer->error;
    }
    HttplibClient::UseForRequests();
    engine::RuntimeScope rt;
    EXPECT_NE(dynamic_cast<HttplibClient*>(&engine::net::HttpClient::Current()), nullptr);
}

} // namespace
