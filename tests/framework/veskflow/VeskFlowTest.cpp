// Currency bursts: how many icons a grant makes and what each is worth, when each sets off, that
// every icon lands on the target once and goes back to the pool, and that the burst never draws
// from the match's random numbers.
#include "framework/veskflow/VeskFlowHandler.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/TypeName.h"
#include "framework/pooling/ObjectPooler.h"
#include "framework/veskflow/Vesk.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

using namespace VeskGames::VeskFlow;
using engine::Vector2;
using VeskGames::ObjectPooler;
using VeskGames::ObjectPooling::ObjectPoolItem;

namespace {

// Build lays out a chest, a currency icon and a container on one canvas, fills a pool and makes a
// handler whose reach events are collected in a vector. Tests start a burst, step the runtime and
// compare the collected values with the icons still active in the pool.
class VeskFlowTest : public ::testing::Test {
protected:
    engine::RuntimeScope rt;
    engine::LogCapture log;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* container = nullptr;
    engine::GameObject* target = nullptr;
    engine::GameObject* sender = nullptr;
    ObjectPooler* pooler = nullptr;
    std::unique_ptr<VeskFlowHandler> handler;
    std::vector<double> reached;
    // Declared last and so destroyed first, ahead of the vector its callback writes to and the
    // handler it came from.
    engine::Subscription reach;

    void SetUp() override { Build(Vesk::PoolItem()); }

    // The pool entry is added before the step, so the pooler has it when its first frame runs. The
    // handler comes after that, when copies can be handed out. The entry is taken by value because
    // it is moved into the pooler's list.
    void Build(ObjectPoolItem icons) {
        engine::Input::SetScreenSize({1080, 1920});
        canvas = engine::GameObject::Create("UI");
        canvas->AddComponent<engine::ui::Canvas>();
        container = Node("VeskFlow", {0, 0}, {0, 0});
        target = Node("CurrencyIcon", {400, 850}, {80, 80});
        // From here to the target is 700 across and 1450 up, about 1610 units, far more than an
        // icon covers in a few frames.
        sender = Node("Chest", {-300, -600}, {100, 100});
        pooler = engine::GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
        pooler->ItemsToPool.push_back(std::move(icons));
        rt->Step();
        handler = std::make_unique<VeskFlowHandler>("currency", nullptr, &engine::ui::RectOf(*container));
        reach = handler->OnVeskReach().Subscribe([this](double value) { reached.push_back(value); });
    }

    /// A node at a place relative to the canvas's centre.
    engine::GameObject* Node(const char* name, Vector2 position, Vector2 size) {
        engine::GameObject* node = engine::ui::CreateNode(name, canvas);
        engine::ui::RectOf(*node).SetSizeDelta(size);
        engine::ui::RectOf(*node).SetAnchoredPosition(position);
        return node;
    }

    /// The icons handed out now, in pool order.
    std::vector<Vesk*> Flying() const {
        std::vector<Vesk*> icons;
        // A slot may be empty or its copy inactive, and both are skipped. An icon still waiting
        // out its delay is active, so it counts as handed out.
        for (const auto& copy : pooler->PoolDictionary.at(VeskGames::FullTypeName<Vesk>()))
            if (copy && copy->IsActive()) icons.push_back(copy->GetComponent<Vesk>());
        return icons;
    }

    // The start value is 0.0 rather than 0 because accumulate sums in the type of its start value,
    // and an int would cut off fractions.
    double ReachedSum() const { return std::accumulate(reached.begin(), reached.end(), 0.0); }
};

// The count is total / perPoint cut to a whole number, at least one and at most max: 10000 / 100
// gives 100, capped at 50 icons worth 200 each. The delays spread over half a second by the final
// count, so two icons wait 0 and 0.25 seconds.
TEST_F(VeskFlowTest, AnAmountMakesWholeIconsThatAddUpToItWithStaggeredDelays) {
    struct Case {
        double total, perPoint;
        // A fixedCount other than zero selects the overload that takes the number of icons
        // directly; perPoint and max are then unused.
        unsigned max, fixedCount;
        std::vector<double> values;
    };
    const Case cases[] = {
        {250, 100, 50, 0, {125, 125}}, // 2.5 icons: two
        {50, 100, 50, 0, {50}},        // half an icon: still one
        {10, 0, 0, 3, {4, 3, 3}},      // a fixed count: the remainder goes to the first icons
        {10000, 100, 50, 0, std::vector<double>(50, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        if (c.fixedCount)
            handler->SpawnVeskFlow(c.total, c.fixedCount, &sender->transform(), &target->transform(),
                                   VeskFlowType::Distorted);
        else
            handler->SpawnVeskFlow(c.total, c.perPoint, c.max, &sender->transform(), &target->transform(),
                                   VeskFlowType::Distorted);
        // The icons are there as soon as the call returns, so no frame is stepped before counting
        // them.
        const std::vector<Vesk*> icons = Flying();
        ASSERT_EQ(icons.size(), c.values.size());
        for (std::size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(icons[i]->veskValue, c.values[i]);
            EXPECT_NEAR(icons[i]->distortedMovementSettings.Delay, 0.5 * i / icons.size(), 1e-6);
            EXPECT_EQ(icons[i]->transform().parent(), &container->transform());
        }
        // Icons left active would be counted with the next case's burst.
        for (Vesk* icon : icons)
            icon->Deactivate();
    }
    EXPECT_TRUE(Flying().empty());
    // Half an icon's worth yields 1.1 rather than 0.5, which agrees with the single icon expected
    // for 50 in the table.
    EXPECT_NEAR(VeskFlowHandler::VariableVeskAmount(50, 100), 1.1, 1e-12);
}

TEST_F(VeskFlowTest, EveryHomingIconLandsOnceAndGoesBackToThePool) {
    handler->SpawnVeskFlow(250, 100, 50, &sender->transform(), &target->transform(), VeskFlowType::Distorted);
    const std::vector<Vesk*> icons = Flying();
    ASSERT_EQ(icons.size(), 2u);
    // The goal is expressed in the container's units, the same space the icons move in as its
    // children.
    const Vector2 goal = handler->TransformToScreenPosition(target->transform());
    EXPECT_EQ(icons[0]->moveTarget, goal);
    EXPECT_EQ(icons[0]->transform().localScale(), engine::Vector3::Zero())
        << "hidden until its delay is over";
    // The limit of 600 frames turns a flight that does not finish into a failure instead of an
    // endless loop. It is an ASSERT because the checks after it presume that both icons have
    // landed.
    ASSERT_TRUE(rt->StepUntil([&] { return reached.size() == 2; }, 600));
    EXPECT_EQ(ReachedSum(), 250);
    rt->Steps(15); // the shrink
    EXPECT_TRUE(Flying().empty());
    // What a burst changed on an icon is undone on its return: parent, scale and callback.
    // Otherwise the next user of the copy would start with a leftover size or report to an old
    // listener.
    for (Vesk* icon : icons) {
        EXPECT_EQ(icon->transform().parent(), &pooler->transform());
        EXPECT_EQ(icon->transform().localScale(), engine::Vector3::One());
        EXPECT_FALSE(icon->OnVeskReach);
    }
    // Another second of frames gives a repeated report time to show up as a third entry.
    rt->Steps(60);
    EXPECT_EQ(reached.size(), 2u) << "each icon reports once";
}

TEST_F(VeskFlowTest, AnIconStartingAtItsTargetArrivesOnItsFirstMovingFrame) {
    // Beside it, an icon from afar sets off on the same frame: it has made one step when the
    // other one lands.
    handler->SpawnVeskFlow(10, 1u, &sender->transform(), &target->transform(), VeskFlowType::Distorted);
    // Start and target are the same place, so there is no distance and no direction to travel; the
    // icon has to count as arrived all the same.
    handler->SpawnVeskFlow(10, 1u, &target->transform(), &target->transform(), VeskFlowType::Distorted);
    // Flying lists icons in pool order, so the first one belongs to the first burst, the one from
    // the chest.
    Vesk* far = Flying().at(0);
    const engine::Vector3 start = far->transform().localPosition();
    ASSERT_TRUE(rt->StepUntil([&] { return !reached.empty(); }, 10));
    EXPECT_EQ(reached, std::vector<double>{10});
    const float step = (far->transform().localPosition() - start).Magnitude();
    EXPECT_GT(step, 0);
    // At 1000 units a second and 60 frames a second a step is about 16.7 units, and 1.5 times that
    // is 25. A longer move would mean that the icon had advanced more than one frame.
    EXPECT_LE(step, 1.5f * 1000 / 60 + 1e-3f) << "one step at top speed with the drift";
}

TEST_F(VeskFlowTest, TwoStepIconsSpreadThenMoveToTheTarget) {
    handler->SpawnVeskFlow(10, 3u, &sender->transform(), &target->transform(), VeskFlowType::TwoStep);
    const std::vector<Vesk*> icons = Flying();
    ASSERT_EQ(icons.size(), 3u);
    const engine::Vector3 start = icons[0]->transform().localPosition();
    // The stagger matches the homing style: 0.5 x 2 / 3 is a third of a second for the last of
    // three icons.
    EXPECT_NEAR(icons[2]->twoStepMovementSettings.Delay, 1.0 / 3.0, 1e-6);
    rt->Steps(30); // half way through the first icon's spread
    const float spread = (icons[0]->transform().localPosition() - start).Magnitude();
    EXPECT_GT(spread, 0);
    // The spread is at most 100 units from the start; the small excess allows for rounding.
    EXPECT_LE(spread, 100.01f);
    EXPECT_TRUE(reached.empty());
    ASSERT_TRUE(rt->StepUntil([&] { return reached.size() == 3; }, 200));
    EXPECT_EQ(ReachedSum(), 10);
    const Vector2 goal = handler->TransformToScreenPosition(target->transform());
    // The third icon sets off last. Its place is read on the very frame its value arrives, before
    // the later steps send it back to the pool.
    const engine::Vector3 landed = icons[2]->transform().localPosition();
    EXPECT_NEAR(landed.x, goal.x, 1e-3);
    EXPECT_NEAR(landed.y, goal.y, 1e-3);
    rt->Steps(15);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(VeskFlowTest, NoIconsNoFlightAndAnUnknownStyleFliesNothing) {
    handler->SpawnVeskFlow(10, 0u, &sender->transform(), &target->transform(), VeskFlowType::Distorted);
    // This check has to come before the two-step call, which does write to the log.
    EXPECT_TRUE(log.Entries().empty()) << "a homing burst of nothing is silent";
    handler->SpawnVeskFlow(10, 0u, &sender->transform(), &target->transform(), VeskFlowType::TwoStep);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "DIVISION BY ZERO"));
    // The value 7 stands for a style the handler does not know. Three icons are requested, so an
    // empty sky here comes from the style and not from the count.
    handler->SpawnVeskFlow(10, 3u, &sender->transform(), &target->transform(), static_cast<VeskFlowType>(7));
    EXPECT_TRUE(Flying().empty());
}

TEST_F(VeskFlowTest, BurstsDrawOnlyFromThePresentationStream) {
    engine::Random::InitState(11);
    // A copy of the match's generator, taken before the bursts. If they drew even one number from
    // the real one, it would be ahead of this copy and the next values would differ.
    const engine::RandomSource before = engine::Random::Match();
    handler->SpawnVeskFlow(500, 100, 50, &sender->transform(), &target->transform(), VeskFlowType::Distorted);
    handler->SpawnVeskFlow(500, 100, 50, &sender->transform(), &target->transform(), VeskFlowType::TwoStep);
    rt->Steps(200);
    // Drawing a value advances the generator, so a copy that can change is made from the const
    // one.
    engine::RandomSource expected = before;
    EXPECT_EQ(engine::Random::Match().Value(), expected.Value());
    // Both bursts of 500 arrived in full, which shows that the random numbers were compared after
    // complete flights.
    EXPECT_EQ(ReachedSum(), 1000);
}

TEST_F(VeskFlowTest, IconsOutliveTheirHandlerQuietly) {
    handler->SpawnVeskFlow(300, 100, 50, &sender->transform(), &target->transform(), VeskFlowType::TwoStep);
    // The handler goes before the first frame of the flight. The icons must still finish and
    // return to the pool, but no value may reach the listener.
    handler.reset();
    rt->Steps(200);
    EXPECT_TRUE(Flying().empty());
    EXPECT_TRUE(reached.empty());
}

TEST(VeskFlowPlaces, SendersAndTargetsMapToTheContainerInTheCanvasUnits) {
    engine::RuntimeScope rt;
    engine::Input::SetScreenSize({540, 960}); // half the reference: the canvas is 1080 x 1920 units
    engine::GameObject* canvas = engine::GameObject::Create("UI");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* container = engine::ui::CreateNode("VeskFlow", canvas);
    engine::GameObject* corner = engine::GameObject::Create("Corner");
    corner->transform().SetPosition({540, 960, 0}); // the top right corner, in screen pixels
    VeskFlowHandler ui("currency", nullptr, &engine::ui::RectOf(*container));
    // The corner is 270 x 480 pixels from the middle of the screen, and a pixel is two canvas
    // units here. The result, 540 x 960, equals the pixel position only because of these numbers.
    EXPECT_EQ(ui.TransformToScreenPosition(corner->transform()), (Vector2{540, 960}));
    // Rates are fractions of the whole canvas measured from its centre: 0.25 x 1080 = 270 and -0.5
    // x 1920 = -960.
    EXPECT_EQ(ui.RateToPosition({0.25f, -0.5f}), (Vector2{270, -960}));

    // Seen by a camera looking along +z from the origin, half the view 5 world units high.
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    const auto projection = VeskGames::CameraProjection::Orthographic(camera->transform(), 5, {540, 960});
    VeskFlowHandler world("currency", &projection, &engine::ui::RectOf(*container));
    // With a camera given, the position is read as a world point. Height 5 is the top edge of this
    // view, which is half of 1920 units above the centre.
    corner->transform().SetPosition({0, 5, 10});
    const Vector2 top = world.TransformToScreenPosition(corner->transform());
    EXPECT_NEAR(top.x, 0, 1e-3);
    EXPECT_NEAR(top.y, 960, 1e-3);

    // A container outside any canvas maps with the screen's size and leaves its root as it is.
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    engine::GameObject* loose = engine::ui::CreateNode("Loose", plain);
    VeskFlowHandler outside("currency", nullptr, &engine::ui::RectOf(*loose));
    EXPECT_EQ(plain->GetComponent<engine::ui::RectTransform>(), nullptr);
    // Here the rates multiply the screen's 540 x 960 pixels, so half of each is 270 and 480.
    EXPECT_EQ(outside.RateToPosition({0.5f, 0.5f}), (Vector2{270, 480}));
}

TEST(VeskFlowPool, IconsThePoolCannotGiveAreSkippedWithoutGapsInTheStagger) {
    engine::RuntimeScope rt;
    engine::LogCapture log;
    engine::Input::SetScreenSize({1080, 1920});
    engine::GameObject* canvas = engine::GameObject::Create("UI");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* container = engine::ui::CreateNode("VeskFlow", canvas);
    auto* pooler = engine::GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
    // The pool holds two copies, one fewer than the burst below asks for.
    pooler->ItemsToPool.push_back(ObjectPoolItem::Of<Vesk>(Vesk::Template(), 2, "", false));
    rt->Step();
    VeskFlowHandler handler("currency", nullptr, &engine::ui::RectOf(*container));
    handler.SpawnVeskFlow(9, 3u, &container->transform(), &container->transform(), VeskFlowType::Distorted);
    std::vector<float> delays;
    for (const auto& copy : pooler->PooledObjects)
        delays.push_back(copy->GetComponent<Vesk>()->distortedMovementSettings.Delay);
    // Delays divide by the three icons requested, not the two received: the second waits 0.5 / 3,
    // about 0.167 seconds, where dividing by two would give 0.25.
    EXPECT_NEAR(delays.at(1), 0.5f / 3, 1e-6) << "the second icon flown keeps the second delay";
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "handed out 2 of 3"));

    // Without a container the burst ends in a warning, even though the sender and target are null
    // as well.
    VeskFlowHandler lost("currency", nullptr, nullptr);
    lost.SpawnVeskFlow(9, 3u, nullptr, nullptr, VeskFlowType::TwoStep);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no container"));
}

} // namespace
