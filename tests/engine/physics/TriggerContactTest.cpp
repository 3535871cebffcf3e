/*
 * Checks when trigger contacts are reported, to whom and in what order. The fixture builds boxes
 * that carry a probe, and each probe writes a line to a shared log when its object is told of a
 * contact. Tests move or change the boxes, step the runtime, which is when contacts are found, and
 * then take the log. Two boxes that stay in touch give no further lines until they have been apart
 * for a step.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

using namespace physics_test;

namespace {

/// Records the trigger contacts its object is told about, as "receiver<-other".
struct ContactLog {
    std::vector<std::string> lines;
};

class ContactProbe : public engine::Component {
public:
    explicit ContactProbe(ContactLog* log) : log_(log) {}
    void OnTriggerEnter(engine::Collider& other) override {
        log_->lines.push_back(gameObject().name() + "<-" + other.gameObject().name());
    }

private:
    // Not owned; it points at the fixture's log, which all probes of a test share.
    ContactLog* log_;
};

struct TriggerTest : PhysicsTest {
    ContactLog log;

    // The probe goes on last, so components a test adds afterwards come behind it.
    engine::BoxCollider* Body(const std::string& name, Vector3 at, bool trigger, bool rigidbody) {
        auto* box = MakeBox(name, BoxShape().At(at).OnLayer("Character"));
        box->SetIsTrigger(trigger);
        if (rigidbody) box->gameObject().AddComponent<engine::Rigidbody>();
        box->gameObject().AddComponent<ContactProbe>(&log);
        return box;
    }
    // Empties the log as it reads it, so each check sees only the contacts since the previous one.
    std::vector<std::string> Take() { return std::exchange(log.lines, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(TriggerTest, ReportsOncePerContactAndAgainAfterSeparation) {
    auto* disc = Body("disc", {5, 0, 0}, true, true);
    Body("character", {0, 0, 0}, false, false);
    auto* body = disc->gameObject().GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->isKinematic());

    rt->Step();
    EXPECT_TRUE(Take().empty());
    body->MovePosition({0.5f, 0, 0});
    EXPECT_TRUE(Take().empty()); // contacts are found after the fixed step, not on moving
    rt->Step();
    EXPECT_EQ(Take(), (Lines{"disc<-character", "character<-disc"}));
    body->MovePosition({0.8f, 0, 0});
    rt->Steps(3);
    EXPECT_TRUE(Take().empty()); // still touching
    body->MovePosition({3, 0, 0});
    // This step lets the world notice the separation. Without it the box would go from one
    // touching place to another between steps, as in the move to 0.8.
    rt->Step();
    body->MovePosition({-0.5f, 0, 0});
    rt->Step();
    EXPECT_EQ(Take(), (Lines{"disc<-character", "character<-disc"}));
}

TEST_F(TriggerTest, NeedsATriggerAndABodyOnEitherSide) {
    struct Case {
        const char* name;
        bool aTrigger, aBody, bTrigger, bBody;
        bool reported;
    };
    // A pair counts when it has at least one trigger and at least one body, whether on the same
    // side or on opposite sides.
    const Case cases[] = {
        {"triggerWithBody", true, true, false, false, true},
        {"triggerMeetsBody", true, false, false, true, true},
        {"twoTriggersOneBody", true, false, true, true, true},
        {"noTrigger", false, true, false, true, false},
        {"noBody", true, false, true, false, false},
    };
    for (const Case& c : cases) {
        engine::RuntimeScope scope;
        log.lines.clear();
        Body("a", {0, 0, 0}, c.aTrigger, c.aBody);
        Body("b", {0.5f, 0, 0}, c.bTrigger, c.bBody);
        scope->Step();
        EXPECT_EQ(!log.lines.empty(), c.reported) << c.name;
    }
}

TEST_F(TriggerTest, EveryComponentOfBothObjectsIsTold) {
    auto* disc = Body("disc", {0, 0, 0}, true, true);
    // A second probe on the same object, hence the doubled disc line below.
    disc->gameObject().AddComponent<ContactProbe>(&log);
    auto* character = Body("character", {0.5f, 0, 0}, false, false);
    // A body on the parent counts for the child's collider.
    auto* holder = engine::GameObject::Create("holder");
    holder->AddComponent<engine::Rigidbody>();
    character->transform().SetParent(&holder->transform());
    rt->Step();
    EXPECT_EQ(Take(), (Lines{"disc<-character", "disc<-character", "character<-disc"}));
}

TEST_F(TriggerTest, ContactsFollowRotationOfTheBoxes) {
    auto* disc = Body("disc", {1.1f, 0, 0}, true, true); // 0.1 clear of the character
    Body("character", {0, 0, 0}, false, false);
    rt->Step();
    EXPECT_TRUE(Take().empty());
    // The corner lies at 1.1 - 0.71 = 0.39, inside the character's face at 0.5. Only the transform
    // is turned; the body is not asked to move.
    disc->transform().SetEulerAngles({0, 45, 0}); // its corner now reaches 0.71 from its centre
    rt->Step();
    EXPECT_EQ(Take(), (Lines{"disc<-character", "character<-disc"}));
}

TEST_F(TriggerTest, DisabledInactiveAndDestroyedCollidersMakeNoContact) {
    auto* disc = Body("disc", {5, 0, 0}, true, true);
    auto* off = Body("disabled", {0, 0, 0}, false, false);
    auto* hidden = Body("inactive", {0, 0, 0}, false, false);
    auto* gone = Body("destroyed", {0, 0, 0}, false, false);
    off->SetEnabled(false);
    hidden->gameObject().SetActive(false);
    engine::Object::DestroyImmediate(gone);
    // Puts the disc right on top of all three, so only their state can prevent a contact.
    disc->transform().SetPosition({0, 0, 0});
    rt->Steps(2);
    EXPECT_TRUE(Take().empty());

    // Switched back on while overlapping, the contact begins then.
    off->SetEnabled(true);
    rt->Step();
    EXPECT_EQ(Take(), (Lines{"disc<-disabled", "disabled<-disc"}));
    // Switched off and on again in contact: a new contact.
    off->SetEnabled(false);
    // The step between the two switches lets the contact end before it can begin again.
    rt->Step();
    off->SetEnabled(true);
    rt->Step();
    EXPECT_EQ(Take().size(), 2u);
}

// Destroys the other object from inside the callback, while contacts are still being reported.
class Destroyer : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        engine::Object::DestroyImmediate(&other.gameObject());
    }
};

TEST_F(TriggerTest, AnObjectDestroyedByAContactIsToldNothingMore) {
    auto* disc = Body("disc", {0, 0, 0}, true, true);
    disc->gameObject().AddComponent<Destroyer>();
    auto* first = Body("first", {0.5f, 0, 0}, false, false);
    Body("second", {-0.5f, 0, 0}, false, false);
    engine::Ref<engine::BoxCollider> firstRef(first);
    rt->Step();
    // The disc's probe was added before the destroyer, so it logs each contact first. Neither
    // "first" nor "second" gets its own line, as each is gone before its turn, and losing the
    // first does not stop the second from being reported.
    EXPECT_EQ(Take(), (Lines{"disc<-first", "disc<-second"}));
    EXPECT_FALSE(firstRef);
}

} // namespace
