// The flashes of a capture: captured cells and trail splats go from white to the drawing team's
// floor colour over half a second with in-out-sine easing.
#include "VisualsTestSupport.h"

#include "framework/utils/EaseFunctionHelper.h"

using namespace visualstest;
using engine::Color;
using fieldtest::HumanFloor;
using fieldtest::Straight;

namespace {

// The flash colour after `frames` frames of 1/60 s.
Color Expected(int frames) {
    // The flash lasts 0.5 s, or 30 frames. Frame 15 gives 0.5, which the easing leaves at 0.5, so
    // the colour is halfway between white and the floor colour. The sine curve would turn back
    // after 1; here frames past 30 have to stay at the final colour.
    const float t = engine::Mathf::Clamp01(
        VeskGames::EaseFunctionHelper::EaseInOutSine(static_cast<float>(frames) / 60.0f / 0.5f));
    return Color::Lerp(Color::White(), HumanFloor, t);
}

// The order in the constructor matters: the upload count is read after the release and before the
// line is drawn, so the capture's own upload counts as new.
struct CaptureRig : PooledFieldRig {
    CaptureRig() {
        Stand(1, {2, 17});
        Release(0, {8, 8});
        uploadsBefore = PaintTexture().version();
        field->DrawLine(Straight({7, 10}, {7, 19})); // captures columns 7..10 of rows 10..19
    }
    const engine::Texture2D& PaintTexture() const { return *field->PaintTexture(); }
    // The buffer is stored row by row with 11 cells to a row: cell (9, 15) is at 9 + 15 * 11 =
    // 174.
    Color Buffer(Coords c) const { return field->ColorBuffer()[static_cast<std::size_t>(c.x + c.y * 11)]; }
    std::uint64_t uploadsBefore = 0;
};

} // namespace

TEST(Flash, CapturedCellsFlashFromWhiteToTheTeamColourOneUploadPerFrame) {
    CaptureRig rig;
    // One cell inside the captured block, one on the line itself at its left edge, and one a
    // single column further left, which must keep the AI's colour throughout.
    const Coords captured{9, 15}, line{7, 12}, untouched{6, 15};
    // The flash turns the buffer near-white at once, and the line's own upload already shows it.
    const std::uint64_t afterCapture = rig.PaintTexture().version();
    EXPECT_GT(afterCapture, rig.uploadsBefore);
    EXPECT_EQ(rig.PaintTexture().GetPixel32(captured.x, captured.y), engine::Color32::From(Expected(1)));
    ExpectColorNear(rig.Buffer(captured), Expected(1));
    ExpectColorNear(rig.Buffer(line), Expected(1));

    for (int frame = 1; frame <= 20; ++frame) {
        rig.rt->Step();
        // This frame's upload shows the previous step; the buffer already holds the next.
        EXPECT_EQ(rig.PaintTexture().version(), afterCapture + static_cast<std::uint64_t>(frame));
        EXPECT_EQ(rig.PaintTexture().GetPixel32(captured.x, captured.y),
                  engine::Color32::From(Expected(frame)))
            << frame;
        ExpectColorNear(rig.Buffer(captured), Expected(frame + 1));
        EXPECT_EQ(rig.Buffer(untouched), fieldtest::AIFloor);
    }

    // The 20 frames above and these 15 make 35, past the 30 that the flash needs, so the exact
    // final colour can be expected.
    rig.Wait(0.25f);
    const std::uint64_t uploadsAtEnd = rig.PaintTexture().version();
    EXPECT_EQ(rig.Buffer(captured), HumanFloor);
    EXPECT_EQ(rig.Buffer(line), HumanFloor);
    EXPECT_EQ(rig.PaintTexture().GetPixel32(captured.x, captured.y), engine::Color32::From(HumanFloor));
    rig.Wait(0.25f);
    EXPECT_EQ(rig.PaintTexture().version(), uploadsAtEnd); // the flash has ended
}

TEST(Flash, AnEmptyFlashStillRunsHalfASecondAndUploadsEveryFrame) {
    PooledFieldRig rig;
    rig.field->CurrentDrawingPlayer = &rig.Player(0);
    const std::uint64_t before = rig.field->PaintTexture()->version();
    // There is nothing to paint, but the flash still has to run its course and upload the texture
    // on each frame.
    rig.field->FlashPaintedPixels({});
    rig.rt->Steps(29);
    EXPECT_EQ(rig.field->PaintTexture()->version(), before + 29);
    rig.rt->Steps(10);
    const std::uint64_t uploads = rig.field->PaintTexture()->version() - before;
    // A range, not one number, because summing up frame times in floating point can move the end
    // of the flash by a frame.
    EXPECT_GE(uploads, 30u);
    EXPECT_LE(uploads, 32u);
    rig.rt->Steps(10);
    EXPECT_EQ(rig.field->PaintTexture()->version() - before, uploads);
}

TEST(Flash, TrailSplatsFlashToTheTeamColourAndGoneOnesAreSkipped) {
    PooledFieldRig rig;
    rig.field->CurrentDrawingPlayer = &rig.Player(0);
    const Coords kept{3, 12}, gone{4, 12};
    rig.splats->AddSplat(kept, HumanFloor, 0, false);
    rig.splats->AddSplat(gone, HumanFloor, 0, false);
    // The alpha is set to a value of its own to show that the flash changes red, green and blue
    // but leaves transparency alone.
    rig.Sprite(kept).color.a = 0.5f;
    // This cell is still in the list passed below although its splat is gone, so the flash has to
    // skip it and must not bring it back.
    rig.splats->RemoveSplat(gone);

    rig.field->FlashDrawnSplats({kept, gone});
    const Color first = Expected(1);
    ExpectColorNear(rig.Sprite(kept).color, {first.r, first.g, first.b, 0.5f});
    rig.rt->Steps(10);
    // Ten frames have passed, but the first step was already taken inside the call, hence 11.
    const Color later = Expected(11);
    ExpectColorNear(rig.Sprite(kept).color, {later.r, later.g, later.b, 0.5f});
    EXPECT_FALSE(rig.splats->HasSplat(gone));

    rig.Wait(0.5f);
    EXPECT_EQ(rig.Sprite(kept).color, (Color{HumanFloor.r, HumanFloor.g, HumanFloor.b, 0.5f}));
    EXPECT_FALSE(rig.splats->HasSplat(gone));
}

namespace {
// A throw out over the AI's ground along x = 2, y = 13 and x = 7, back towards the human half.
void ThrowALoop(PooledFieldRig& rig) {
    rig.Stand(0, {4, 4});
    rig.Stand(1, {5, 17});
    rig.Release(0, {2, 7});
    rig.VisitAll(fieldtest::Path({{2, 8}, {2, 13}, {7, 13}, {7, 10}}));
}
} // namespace

TEST(TrailSplats, ACatchByTheThrowersTeamKeepsTheTrailSplatsAndFlashesThem) {
    PooledFieldRig rig;
    ThrowALoop(rig);
    // Kept as a separate list, so the checks after the catch do not depend on what the field does
    // with its own.
    const std::vector<Coords> trail = rig.field->DrawnSplatPoints();
    ASSERT_FALSE(trail.empty());
    // The thrower moves to the human half just beyond the end of the trail, so that the catch
    // completes the loop.
    rig.Stand(0, {7, 8});
    rig.Catch(0);
    for (Coords c : trail)
        ASSERT_NE(rig.SplatOf(c), nullptr) << c.x << "," << c.y;
    const Coords probe = trail.front();
    ExpectColorNear(rig.Sprite(probe).color, Expected(1));
    rig.Wait(0.55f);
    for (Coords c : trail)
        EXPECT_EQ(rig.Sprite(c).color, HumanFloor);
}

TEST(TrailSplats, ARivalCatchFadesEveryTrailSplatOverHalfASecond) {
    PooledFieldRig rig;
    ThrowALoop(rig);
    // The splats are remembered by pointer before the catch, because afterwards their cells may no
    // longer lead to them. The same objects can then be checked while they fade and once they are
    // inactive.
    std::vector<Splat*> shown;
    for (Coords c : rig.field->DrawnSplatPoints())
        shown.push_back(rig.SplatOf(c));
    ASSERT_FALSE(shown.empty());
    rig.Catch(1);
    rig.Wait(0.25f);
    for (Splat* s : shown) {
        EXPECT_TRUE(s->IsActive());
        EXPECT_LT(s->spriteRenderer->color.a, 0.5f);
        EXPECT_GT(s->spriteRenderer->color.a, 0.0f);
    }
    // Adds up to 0.51 s, just past the half second of the fade, when the splats must have been
    // switched off and not merely be transparent.
    rig.Wait(0.26f);
    for (Splat* s : shown)
        EXPECT_FALSE(s->IsActive());
}
