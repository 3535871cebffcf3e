// The links scene data makes from a control's events to handler operations (a button's tap to a
// screen's operation, say). The links live on the object whose event they listen to and end with
// it, so an operation is never called through a dead control.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

#include <utility>
#include <vector>

namespace discturf {

class EventLinks final : public engine::Component {
public:
    /// Keeps the subscription alive as long as owner.
    static void Keep(engine::GameObject& owner, engine::Subscription subscription) {
        EventLinks* links = owner.GetComponent<EventLinks>();
        if (!links) links = owner.AddComponent<EventLinks>();
        links->subscriptions.push_back(std::move(subscription));
    }
    bool WantsFrameCalls() const override { return false; }

private:
    std::vector<engine::Subscription> subscriptions;
};

} // namespace discturf
