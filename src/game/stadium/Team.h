// A team of characters. Cell ownership and team comparisons use Id: human team 0, AI team 1.
#pragma once

#include "game/stadium/ColorDetails.h"

#include <utility>
#include <vector>

class CharacterHandler;

class Team {
public:
    static constexpr int HumanId = 0;
    static constexpr int AIId = 1;

    Team() = default;
    Team(::ColorDetails colors, int id) : ColorDetails(std::move(colors)), Id(id) {}

    std::vector<CharacterHandler*> Players;
    ::ColorDetails ColorDetails;
    int Id = 0;
};
