// Start of components that wait for their object to be turned on, possibly for many frames (idle
// pooled objects): whenever they become able to start, they start in creation order, as a walk
// over every component not yet started would start them.
#include "Probe.h"

#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace coretest;

namespace {

/// The Start lines among the journal's lines since the last call.
Lines Starts(Journal& j) {
    Lines starts;
    for (const std::string& line : j.Take())
        if (line.ends_with(".Start")) starts.push_back(line);
    return starts;
}

Probe* MakeIdle(const std::string& id, Journal& j) {
    Probe* p = MakeProbe(id, j);
    p->gameObject().SetActive(false);
    return p;
}

TEST(PendingStart, IdleComponentsStartInCreationOrderOnceTurnedOn) {
    Journal j;
    RuntimeScope rt;
    Probe* a = MakeIdle("A", j);
    Probe* b = MakeIdle("B", j);
    Probe* c = MakeIdle("C", j);
    Probe* d = MakeProbe("D", j);
    d->SetEnabled(false);
    rt->Steps(5);
    EXPECT_EQ(Starts(j), Lines{}) << "nothing turned on";

    c->gameObject().SetActive(true);
    a->gameObject().SetActive(true);
    d->SetEnabled(true);
    rt->Step();
    EXPECT_EQ(Starts(j), (Lines{"A.Start", "C.Start", "D.Start"}))
        << "creation order, not the order turned on";

    // Under an inactive parent, a child turned on itself still waits for the parent.
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    b->transform().SetParent(&parent->transform());
    b->gameObject().SetActive(true);
    rt->Steps(3);
    EXPECT_EQ(Starts(j), Lines{});
    parent->SetActive(true);
    rt->Step();
    EXPECT_EQ(Starts(j), Lines{"B.Start"});
    rt->Steps(2);
    EXPECT_EQ(Starts(j), Lines{}) << "each starts once";
}

// Start passes run several times a frame (before the fixed steps and the updates).
TEST(PendingStart, AStartThatTurnsOthersOnStartsLaterOnesInItsPassAndEarlierOnesInTheNext) {
    Journal j;
    RuntimeScope rt;
    Probe* early = MakeIdle("Early", j);
    Probe* starter = MakeProbe("Starter", j);
    Probe* late = MakeIdle("Late", j);
    starter->On(Hook::Start, [&](Probe&) {
        late->gameObject().SetActive(true);
        early->gameObject().SetActive(true);
        MakeProbe("Made", j); // made by a Start: it starts in the same pass
    });
    rt->Step();
    EXPECT_EQ(Starts(j), (Lines{"Starter.Start", "Late.Start", "Made.Start", "Early.Start"}));
}

TEST(PendingStart, AComponentDestroyedWhileWaitingNeverStarts) {
    Journal j;
    RuntimeScope rt;
    Probe* a = MakeIdle("A", j);
    MakeIdle("B", j)->gameObject().SetActive(true);
    Object::Destroy(&a->gameObject());
    rt->Steps(2);
    EXPECT_EQ(Starts(j), Lines{"B.Start"});
}

} // namespace
