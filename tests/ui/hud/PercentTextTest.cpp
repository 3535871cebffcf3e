// The floating capture percentages: their text, their life from the pool back to the pool, and
// what happens without a pool.
#include "ui/PercentTextHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/visual/WorldText.h"
#include "framework/core/TypeName.h"
#include "framework/pooling/ObjectPooler.h"

#include <gtest/gtest.h>

namespace {

using VeskGames::ObjectPooler;

TEST(PercentText, GainsCarryAPlusAndHalvesRoundToTheEvenNeighbour) {
    struct Case {
        float percent;
        const char* text;
    } cases[] = {{0.125f, "+12%"},  {-0.07f, "-7%"}, {0.375f, "+38%"}, {0.625f, "+62%"},
                 {-0.125f, "-12%"}, {0.05f, "+5%"},  {1.0f, "+100%"}};
    for (const Case& c : cases)
        EXPECT_EQ(PercentTextHandler::PercentText(c.percent), c.text) << c.percent;
}

class PercentTextLife : public ::testing::Test {
protected:
    engine::RuntimeScope rt;
    ObjectPooler* pooler = nullptr;

    void SetUp() override {
        pooler = engine::GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
        // The entry goes in before the first step, so the pool is already filled when a test body
        // starts.
        pooler->ItemsToPool.push_back(PercentTextHandler::PoolItem(1));
        rt->Step();
    }
    // The pool is keyed by the handler's full type name, and i is the copy's place in it. Index 1
    // is valid once a second text has been needed.
    PercentTextHandler* Copy(std::size_t i) const {
        return pooler->PoolDictionary.at(VeskGames::FullTypeName<PercentTextHandler>())
            .at(i)
            ->GetComponent<PercentTextHandler>();
    }
};

TEST_F(PercentTextLife, ATextPopsInStaysFadesAndGoesBackToThePool) {
    const engine::Vector3 at{1.5f, 0, 4};
    PercentTextHandler::PercentTextAt(at, 0.125f, engine::Color{1, 0, 0, 1});
    PercentTextHandler* shown = Copy(0);
    ASSERT_TRUE(shown->IsActive());
    engine::WorldText* label = shown->percentText.get();
    EXPECT_EQ(label->text, "+12%");
    EXPECT_EQ(label->color, engine::Color::White()) << "the team colour is not used";
    EXPECT_EQ(shown->transform().position(), at);
    // The pop-in starts from nothing, so the scale is zero until the first step.
    EXPECT_EQ(shown->transform().localScale(), engine::Vector3::Zero());
    ASSERT_EQ(PercentTextHandler::Requests().size(), 1u);
    EXPECT_EQ(PercentTextHandler::Requests()[0].text, "+12%");

    // Sixty steps make a second, and the times noted here add up from the request: 16, 74, 91 and
    // 111 steps.
    rt->Steps(16); // 0.27 s
    EXPECT_EQ(shown->transform().localScale(), engine::Vector3::One());
    rt->Steps(58); // 1.23 s: still shown
    EXPECT_EQ(label->color.a, 1.0f);
    rt->Steps(17); // 1.52 s: fading
    EXPECT_GT(label->color.a, 0.0f);
    EXPECT_LT(label->color.a, 1.0f);
    rt->Steps(20); // 1.85 s
    EXPECT_FALSE(shown->IsActive());
    EXPECT_FALSE(shown->gameObject().activeSelf());

    // The next text starts afresh in the same copy.
    PercentTextHandler::PercentTextAt(at, -0.07f, {});
    // Getting the same object back shows that it was returned. Its alpha and scale must be reset,
    // or the second text would begin faded out and at full size.
    EXPECT_EQ(Copy(0), shown);
    EXPECT_EQ(label->text, "-7%");
    EXPECT_EQ(label->color.a, 1.0f);
    EXPECT_EQ(shown->transform().localScale(), engine::Vector3::Zero());
}

TEST_F(PercentTextLife, CapturesInQuickSuccessionEachGetTheirOwnText) {
    PercentTextHandler::PercentTextAt({0, 0, 1}, 0.1f, {});
    rt->Steps(10);
    PercentTextHandler::PercentTextAt({0, 0, 5}, -0.2f, {});
    EXPECT_TRUE(Copy(0)->IsActive());
    EXPECT_TRUE(Copy(1)->IsActive()) << "the pool grows";
    EXPECT_EQ(Copy(0)->percentText->text, "+10%");
    EXPECT_EQ(Copy(1)->percentText->text, "-20%");
    // The first text is now 110 steps old and the second 100, so one life must end between 1.67
    // and 1.83 s. Ten more steps bring the second to the same age.
    rt->Steps(100);
    EXPECT_FALSE(Copy(0)->IsActive());
    EXPECT_TRUE(Copy(1)->IsActive());
    rt->Steps(10);
    EXPECT_FALSE(Copy(1)->IsActive());
}

TEST(PercentTextWithoutPool, RequestsAreKeptAndAMissingTemplateIsReportedOnce) {
    engine::RuntimeScope rt;
    engine::LogCapture log;
    PercentTextHandler::PercentTextAt({}, 0.1f, {});
    EXPECT_TRUE(log.Entries().empty()) << "scenes without a pooler show no texts and say nothing";
    // This pooler has no entry for the texts, which is a different case from having no pooler: it
    // warns, but once for both requests below.
    engine::GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
    rt->Step();
    PercentTextHandler::PercentTextAt({}, 0.1f, {});
    PercentTextHandler::PercentTextAt({}, 0.2f, {});
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no percent text"));
    // Requests are recorded whether or not a text could be shown, including the one made before
    // the pooler existed.
    EXPECT_EQ(PercentTextHandler::Requests().size(), 3u);
}

} // namespace
