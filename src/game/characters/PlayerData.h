// One character's team data: Id 0 is the human character, 1, 2, ... the AI characters.
#pragma once

class Team;

struct PlayerData {
    int Id = 0;
    ::Team* Team = nullptr; // owned by the stadium
    float PlayerSize = 0.0f;
    float DiscSpeedMultiplier = 0.0f;
};
