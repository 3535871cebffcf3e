// The camera rig of the game scene: the game state picks one of the three virtual cameras, the
// real camera blends over to it, and at a level end the end-game camera frames the human.
#include "game/stadium/CameraManager.h"
#include "app/MatchProbe.h"
#include "app/support/GameSceneStart.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "game/characters/CharacterHandler.h"
#include "game/flow/GameManager.h"
#include "game/stadium/CameraSizeHandler.h"

#include <gtest/gtest.h>

namespace {

using engine::Transform;
using engine::Vector3;

// The number of 60 Hz frames in a blend, plus one to make up for the fraction the cast drops; a
// duration of 0.5 would give 31.
constexpr int BlendFrames = static_cast<int>(CameraManager::BlendDuration * 60.0f) + 1;

class CameraManagerTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes googletest skip the test body, so the tests can use these
    // pointers without checking them again.
    void SetUp() override {
        ASSERT_TRUE(StartGameSceneInMainMenu());
        cameras = CameraManager::Instance();
        ASSERT_NE(cameras, nullptr);
        ASSERT_NE(cameras->mainCamera, nullptr);
    }

    /// Which of the three virtual cameras are enabled, as game / menu / end flags.
    std::array<bool, 3> Enabled() const {
        // The order is fixed as game, menu, end, and the expected arrays below depend on it.
        return {cameras->gameCamera->gameObject().activeSelf(),
                cameras->mainMenuCamera->gameObject().activeSelf(),
                cameras->endGameCamera->gameObject().activeSelf()};
    }

    static void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
        EXPECT_NEAR(Vector3::Distance(a, b), 0.0f, tolerance) << a.x << "," << a.y << "," << a.z;
    }

    engine::RuntimeScope rt;
    // Points into the scene and owns nothing; it is valid only while the scene started in SetUp
    // lives.
    CameraManager* cameras = nullptr;
};

TEST_F(CameraManagerTest, EachStateEnablesItsCameraAloneAndTheRealCameraBlendsOverToIt) {
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{false, true, false}));
    ExpectNear(cameras->mainCamera->position(), cameras->mainMenuCamera->position());

    // Both ends of the blend are noted before the state changes, so the midway position can be
    // measured against them.
    const Vector3 menu = cameras->mainMenuCamera->position();
    const Vector3 game = cameras->gameCamera->position();
    GameManager::Instance()->GameStarted();
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(cameras->ActiveCamera(), cameras->gameCamera.get());
    rt->Steps(BlendFrames / 2);
    const Vector3 midway = cameras->mainCamera->position();
    // Being clear of both ends halfway through shows a gradual move; a hard cut would sit on one
    // of them.
    EXPECT_GT(Vector3::Distance(midway, menu), 0.2f);
    EXPECT_GT(Vector3::Distance(midway, game), 0.2f);
    // Together with the half already run this exceeds the whole blend, so progress must have
    // stopped at 1.
    rt->Steps(BlendFrames);
    EXPECT_FLOAT_EQ(cameras->BlendProgress(), 1.0f);
    ExpectNear(cameras->mainCamera->position(), game);
    ExpectNear(cameras->mainCamera->forward(), cameras->gameCamera->forward());
    EXPECT_FLOAT_EQ(cameras->CurrentZoom(), cameras->gameCameraZoom);

    // Loading a level changes nothing.
    GameManager::OnGameStateChange().Invoke(GameStates::LoadingLevel);
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{true, false, false}));
    // Progress still at 1 means that no new blend was begun.
    EXPECT_FLOAT_EQ(cameras->BlendProgress(), 1.0f);
}

TEST_F(CameraManagerTest, AtALevelEndTheEndGameCameraFollowsAndLooksAtTheHumanWonOrLost) {
    for (const GameStates end : {GameStates::GameOver, GameStates::LevelCompleted}) {
        SCOPED_TRACE(static_cast<int>(end));
        // Raising the event directly sets the state without playing a level. On the second pass it
        // also brings the rig back from the end-game camera, and the steps below let that blend
        // finish.
        GameManager::OnGameStateChange().Invoke(GameStates::Gameplay);
        rt->Steps(BlendFrames);
        GameManager::OnGameStateChange().Invoke(end);
        EXPECT_EQ(Enabled(), (std::array<bool, 3>{false, false, true}));
        CharacterHandler* human = discturf::MatchProbe::Human();
        ASSERT_NE(human, nullptr);
        // The human moves after the camera was chosen, so a camera that took its aim once at the
        // switch would fail.
        human->transform().SetPosition({1.5f, 0, 3.0f});
        rt->Steps(BlendFrames);
        const Transform& camera = *cameras->mainCamera;
        ExpectNear(camera.position(), cameras->endGameCamera->position());
        // The aim point lies endGameLookHeight above the human's position, not at the position
        // itself.
        const Vector3 toHuman =
            (human->transform().position() + Vector3{0, cameras->endGameLookHeight, 0} - camera.position())
                .Normalized();
        ExpectNear(camera.forward(), toHuman);
        EXPECT_FLOAT_EQ(cameras->CurrentZoom(), cameras->endGameCameraZoom);
        const auto* size = camera.gameObject().GetComponent<CameraSizeHandler>();
        ASSERT_NE(size, nullptr);
        // The zoom multiplies the base size of the camera's size handler; it does not replace it.
        EXPECT_FLOAT_EQ(CameraManager::MainCameraOrthographicSize(),
                        size->orthographicSize * cameras->endGameCameraZoom);
    }
}

} // namespace
