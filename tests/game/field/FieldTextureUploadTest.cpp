// The paint texture holds what the colour buffer held at the last upload: cells painted since
// then show only once the texture is updated, and a new match shows a fresh split.
#include "FieldTestSupport.h"

#include "engine/Random.h"

using namespace fieldtest;

namespace {

std::vector<engine::Color32> Converted(const std::vector<engine::Color>& colors) {
    std::vector<engine::Color32> out;
    for (const engine::Color& c : colors)
        out.push_back(engine::Color32::From(c));
    return out;
}

TEST(FieldTexture, UploadsShowTheWholeBufferAndNothingPaintedSinceTheLastUpload) {
    FieldRig rig(FieldOptions::Unit(9, 14));
    GameField& field = *rig.field;
    const engine::Texture2D& texture = *field.PaintTexture();
    engine::RandomSource rng(5);
    // A few colours that repeat (as a brush paints) and some anywhere, out of range included.
    const engine::Color palette[] = {HumanFloor, AIFloor, engine::Color::White(), {0.5f, 0.5f, 0.5f, 1}};
    auto colour = [&] {
        if (rng.Range(0, 3) > 0) return palette[rng.Range(0, 4)];
        return engine::Color{rng.Range(-0.5f, 1.5f), rng.Range(0.0f, 1.0f), rng.Range(0.0f, 1.0f), 1};
    };
    std::vector<engine::Color32> shown = texture.pixels();
    for (int round = 0; round < 300; ++round) {
        for (int n = rng.Range(0, 30); n > 0; --n) // cells beside the grid are ignored
            field.PaintPoint({rng.Range(-1, 10), rng.Range(-1, 15)}, colour());
        ASSERT_EQ(texture.pixels(), shown) << "round " << round << ": painted cells showed before the upload";
        if (round % 3 == 0) continue;
        const std::uint64_t version = texture.version();
        field.UpdateTexture();
        EXPECT_EQ(texture.version(), version + 1);
        ASSERT_EQ(texture.pixels(), Converted(field.ColorBuffer())) << "round " << round;
        shown = texture.pixels();
    }

    // Cells painted and never uploaded do not survive into the next match.
    field.PaintPoint({4, 2}, engine::Color::White());
    rig.NewMatch();
    EXPECT_EQ(rig.field->PaintTexture()->pixels(), Converted(rig.field->ColorBuffer()));
    EXPECT_EQ(rig.field->PaintTexture()->GetPixel32(4, 2), engine::Color32::From(HumanFloor));
    rig.field->UpdateTexture();
    EXPECT_EQ(rig.field->PaintTexture()->GetPixel32(4, 2), engine::Color32::From(HumanFloor));
}

} // namespace
