// The score values of one game scene. Reads without a scene instance give 0.
#pragma once

#include "engine/Event.h"
#include "framework/core/VKSingleton.h"

class SessionDataManager : public VeskGames::VKSingleton<SessionDataManager> {
public:
    static engine::Event<>& OnScoreChange();

    static double Score();
    /// Stores the score and raises OnScoreChange (nothing without an instance).
    static void SetScore(double value);
    static double FinalScore();
    static double CollectedCurrency();
    static void SetCollectedCurrency(double value);
    /// The human team's latest share of the floor in this scene (0 without an instance), shown
    /// on the game-over screen.
    static float CurrentProgress();
    /// Adds the score to the profile's last score; when that reaches the high score, it becomes
    /// the high score and the final score and true is returned.
    static bool FinalizeScore();

    void Awake() override;
    /// The scene starts from the profile's last score.
    void Start() override;

private:
    double score = 0;
    double finalScore = 0;
    double collectedCurrency = 0;
    float currentProgress = 0;
    engine::Subscription areaChange;
};
