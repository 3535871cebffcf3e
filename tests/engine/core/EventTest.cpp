/*
 * Checks that an event calls its handlers in order and that each registration lives exactly as
 * long as the Subscription that Subscribe returned for it. Much of it concerns changes made by a
 * handler in the middle of a raise: added handlers wait for the next raise, removed or cleared
 * ones are skipped, and even the event may be destroyed. Either side may die first, so ending a
 * Subscription must also work when its event is gone.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(Event, RaisesToEverySubscriberInOrder) {
    Event<int, const std::string&> e;
    e.Invoke(1, "nobody listens"); // no subscribers: nothing happens
    std::vector<std::string> got;
    // Built by appending: GCC 12 mistakes "literal" + std::string temporaries for overlapping copies.
    auto line = [](char who, int n, const std::string& s) {
        return std::string(1, who).append(std::to_string(n)).append(s);
    };
    Subscription a = e.Subscribe([&](int n, const std::string& s) { got.push_back(line('a', n, s)); });
    Subscription b = e.Subscribe([&](int n, const std::string& s) { got.push_back(line('b', n, s)); });
    e(2, "x");
    EXPECT_EQ(got, (std::vector<std::string>{"a2x", "b2x"}));
    EXPECT_EQ(e.SubscriberCount(), 2u);
}

TEST(Event, SubscriptionEndsItsRegistration) {
    Event<> e;
    int calls = 0;
    {
        Subscription s = e.Subscribe([&] { ++calls; });
        e.Invoke();
    }
    e.Invoke();
    EXPECT_EQ(calls, 1) << "destruction unsubscribes";
    Subscription s = e.Subscribe([&] { ++calls; });
    s.Reset();
    EXPECT_FALSE(s.Active());
    s.Reset();
    e.Invoke();
    EXPECT_EQ(calls, 1) << "Reset unsubscribes, twice is harmless";
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(Event, MovingASubscriptionMovesTheRegistration) {
    Event<> e;
    int first = 0, second = 0;
    Subscription moved = e.Subscribe([&] { ++first; });
    // Held in an optional so that the registration can be ended by destroying the Subscription
    // while the variable stays in scope.
    std::optional<Subscription> holder(std::move(moved));
    EXPECT_FALSE(moved.Active());
    EXPECT_TRUE(holder->Active());
    e.Invoke();
    EXPECT_EQ(first, 1);

    Subscription other = e.Subscribe([&] { ++second; });
    *holder = std::move(other); // releases the first registration
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Going through a reference makes this a self-move that compilers do not readily warn about.
    Subscription& self = *holder;
    *holder = std::move(self);
    e.Invoke();
    EXPECT_EQ(second, 2) << "self move-assignment keeps the registration";
    holder.reset();
    e.Invoke();
    EXPECT_EQ(second, 2);
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(Event, SubscribersAddedDuringARaiseWaitForTheNext) {
    Event<> e;
    std::vector<Subscription> subs;
    int added = 0;
    // The handler grows both the event's list and subs while it runs. When subs moves its storage,
    // the registrations move along with their Subscriptions.
    subs.push_back(e.Subscribe([&] {
        for (int i = 0; i < 8; ++i)
            subs.push_back(e.Subscribe([&] { ++added; }));
    }));
    e.Invoke();
    EXPECT_EQ(added, 0);
    // Ends the eight added registrations, and the Reset ends the handler that would add more. The
    // next raise then meets one new, empty handler, so added stays 0.
    subs.resize(1);
    subs[0].Reset();
    subs.push_back(e.Subscribe([&] {}));
    e.Invoke();
    EXPECT_EQ(added, 0);
}

TEST(Event, SubscribersRemovedDuringARaiseAreSkipped) {
    struct Case {
        const char* name;
        // A handler that has already run when it is removed stays in the result: 2 removing 0
        // still gives {0, 1, 2}, while 0 removing 2 gives {0, 1}.
        int remover, removed; // index of the handler that removes, and of the one it removes
        std::vector<int> called;
    } cases[] = {
        {"a later one", 0, 2, {0, 1}},
        {"an earlier one", 2, 0, {0, 1, 2}},
        {"itself", 1, 1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> e;
        std::vector<int> called;
        // All three slots exist before the first Subscribe, so a handler can reset any of them by
        // index.
        std::vector<Subscription> subs(3);
        for (int i = 0; i < 3; ++i)
            subs[i] = e.Subscribe([&, i] {
                called.push_back(i);
                if (i == c.remover) subs[c.removed].Reset();
            });
        e.Invoke();
        EXPECT_EQ(called, c.called);
        EXPECT_EQ(e.SubscriberCount(), 2u);
    }
}

TEST(Event, EventMayDieBeforeItsSubscriptions) {
    Subscription s;
    {
        Event<int> e;
        // Moved into the outer variable, so that it outlives the event and its Reset must not
        // reach into freed memory.
        s = e.Subscribe([](int) {});
    }
    s.Reset();
    EXPECT_FALSE(s.Active());
}

TEST(Event, EventMayDieWhileItIsBeingRaised) {
    auto e = std::make_unique<Event<>>();
    int after = 0;
    // Destroys the event from inside its own raise. Unlike a handler whose Subscription was reset,
    // the next one is still called, so the raise can't depend on the event object staying alive.
    Subscription kill = e->Subscribe([&] { e.reset(); });
    Subscription next = e->Subscribe([&] { ++after; });
    e->Invoke();
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(after, 1) << "the raise in progress finishes with the handlers it started with";
}

TEST(Event, ClearDropsEverySubscriber) {
    Event<> e;
    int calls = 0;
    Subscription a = e.Subscribe([&] { ++calls; });
    Subscription b = e.Subscribe([&] { e.Clear(); });
    Subscription c = e.Subscribe([&] { ++calls; });
    e.Invoke();
    // The first handler counts, the second clears, and the third never gets its turn.
    EXPECT_EQ(calls, 1) << "handlers cleared during a raise are skipped";
    e.Invoke();
    EXPECT_EQ(calls, 1);
    a.Reset(); // the cleared registration is still safe to end
}

TEST(Event, HandlerMayRaiseItsOwnEvent) {
    Event<int> e;
    std::vector<int> seen;
    Subscription s = e.Subscribe([&](int depth) {
        seen.push_back(depth);
        // Each call raises again before it returns, from 0 up to 3, where the chain stops.
        if (depth < 3) e.Invoke(depth + 1);
    });
    e.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
