// What the field reads from the disc every frame: where it is, and whether it touched a wall
// since the field's last look (the field clears DidHitBorder after reading it). The disc
// component derives from this, so the stadium hands the disc itself to GameField.
#pragma once

#include "engine/Math.h"

class FieldDisc {
public:
    virtual ~FieldDisc() = default;
    /// World position of the disc.
    virtual engine::Vector3 FieldPosition() const = 0;

    bool DidHitBorder = false;
    engine::Vector3 BorderHitPoint; // contact point of the latest wall touch
};

/// A disc that is just a point, for tools and tests.
class FieldDiscPoint : public FieldDisc {
public:
    FieldDiscPoint() = default;
    explicit FieldDiscPoint(engine::Vector3 position) : Position(position) {}
    engine::Vector3 FieldPosition() const override { return Position; }

    engine::Vector3 Position;
};
