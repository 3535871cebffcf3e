/*
 * Checks the grid beneath the painting: how world positions and cells map to each other, which
 * cells count as standing places, and what state a match starts from. Conversion tests compare
 * both directions and their behaviour beyond the edges. Setup tests read owners, share, splats and
 * texture right after the rig is built, before any throw. One test plays a capture and then starts
 * another match, to show that the same texture is kept but its contents are not.
 */
#include "FieldTestSupport.h"

using namespace fieldtest;

TEST(FieldGrid, WorldToGridRoundsHalvesToEvenAndMayLeaveTheGrid) {
    // 17 × 9 cells on a floor of 16 × 8 world units: world coordinates equal cell coordinates
    // exactly, so the halves below really are halves.
    FieldRig rig(FieldOptions::Unit(17, 9));
    GameField& f = *rig.field;
    struct Case {
        float x, z;
        Coords unclamped, clamped;
    };
    // World z becomes the cell's y, and the height of 5 plays no part. Halves go to the even
    // neighbour: 2.5 gives 2 but 3.5 gives 4, and -0.5 gives 0, which is still inside the grid.
    const Case cases[] = {
        {2.5f, 0.5f, {2, 0}, {2, 0}},       {3.5f, 1.5f, {4, 2}, {4, 2}},
        {-0.5f, 7.5f, {0, 8}, {0, 8}},      {16.5f, 8.4f, {16, 8}, {16, 8}},
        {17.0f, 9.0f, {17, 9}, {16, 8}},    {25.0f, -3.0f, {25, -3}, {16, 0}},
        {-1.5f, 100.0f, {-2, 100}, {0, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.z << ")");
        const Coords got = f.WorldToGrid({c.x, 5.0f, c.z});
        EXPECT_EQ(got, c.unclamped);
        EXPECT_EQ(f.WorldToGridClamped({c.x, 5.0f, c.z}), c.clamped);
        // Clamping leaves a cell unchanged exactly when it is inside the grid, so the two results
        // together tell what IsValid must answer.
        EXPECT_EQ(f.IsValid(got), got == c.clamped);
    }
}

TEST(FieldGrid, GridToWorldLiesOnTheFloorAndClampsToItsEdges) {
    FieldRig rig(FieldOptions::GameArena());
    GameField& f = *rig.field;
    ASSERT_EQ(f.TextureWidth(), 35);
    ASSERT_EQ(f.TextureHeight(), 60);
    // The first and last cells sit on the floor's edges, so 35 columns span 7 units in 34 steps
    // and 60 rows span 12 units in 59.
    EXPECT_EQ(f.GridToWorld({0, 0}), (engine::Vector3{-3.5f, 0, 0}));
    EXPECT_EQ(f.GridToWorld({34, 59}), (engine::Vector3{3.5f, 0, 12}));
    EXPECT_EQ(f.GridToWorld({-4, 80}), (engine::Vector3{-3.5f, 0, 12}));
    EXPECT_EQ(f.GridToWorld({40, -1}), (engine::Vector3{3.5f, 0, 0}));
    for (Coords c : {Coords{0, 0}, Coords{17, 30}, Coords{34, 59}, Coords{5, 44}})
        EXPECT_EQ(f.WorldToGrid(f.GridToWorld(c)), c);
}

TEST(FieldGrid, BorderValidCellsKeepClearOfTheWalls) {
    // Default radii on the game's arena: cells within 0.5 of the side walls (x <= 2, x >= 32) and
    // within 1 of the near and far walls (y <= 4, y >= 55) are not standing places.
    FieldRig rig(FieldOptions::GameArena());
    const GameField& f = *rig.field;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 35; ++x) {
            // Columns are 7 / 34 = 0.206 apart, so x = 2 is 0.41 from the wall and x = 3 is 0.62.
            // Rows are 12 / 59 = 0.203 apart, so y = 4 is 0.81 away and y = 5 is 1.02.
            const bool expected = x >= 3 && x <= 31 && y >= 5 && y <= 54;
            ASSERT_EQ(f.IsBorderValid({x, y}), expected) << x << "," << y;
        }
    EXPECT_FALSE(f.IsBorderValid({-10, 30})); // maps to the edge
}

TEST(FieldGrid, InitFieldSplitsTheFloorPublishesTheShareAndPaintsTheTexture) {
    struct Case {
        int cellsY;
        int humanRows;
    };
    // The human side gets the row count halved and rounded down: of 9 rows it has 4 and the AI 5,
    // and a single row goes wholly to the AI.
    for (Case c : {Case{20, 10}, Case{9, 4}, Case{1, 0}}) {
        SCOPED_TRACE(c.cellsY);
        FieldRig rig(FieldOptions::Unit(6, c.cellsY));
        GameField& f = *rig.field;
        for (int y = 0; y < c.cellsY; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(rig.Owner({x, y}), y < c.humanRows ? 0 : 1);
        EXPECT_EQ(f.PlayerArea(), 6 * c.humanRows);
        rig.ExpectCountersMatchGrid();
        ASSERT_EQ(rig.shares.size(), 1u);
        EXPECT_FLOAT_EQ(rig.shares[0], static_cast<float>(c.humanRows) / static_cast<float>(c.cellsY));

        const engine::Texture2D& tex = *f.PaintTexture();
        EXPECT_EQ(tex.width(), 6);
        EXPECT_EQ(tex.height(), c.cellsY);
        EXPECT_EQ(tex.filterMode(), engine::FilterMode::Point);
        EXPECT_FALSE(tex.mipChain());
        EXPECT_EQ(tex.version(), 1u);
        // Each row has one owner at this point, so a single column stands for the whole texture.
        for (int y = 0; y < c.cellsY; ++y)
            EXPECT_EQ(tex.GetPixel32(3, y), engine::Color32::From(y < c.humanRows ? HumanFloor : AIFloor));
    }
}

TEST(FieldGrid, InitFieldLinesTheHumanSideOfTheMiddleWithSplatsOnEverySecondCell) {
    FieldRig rig(FieldOptions::Unit(7, 10));
    const auto adds = rig.splats->Of("add");
    // Row 4 is the last human row of ten, and seven columns give splats at x = 0, 2, 4 and 6.
    ASSERT_EQ(adds.size(), 4u);
    for (std::size_t i = 0; i < adds.size(); ++i) {
        EXPECT_EQ(adds[i].coords, (Coords{static_cast<int>(2 * i), 4}));
        EXPECT_EQ(adds[i].color, HumanFloor);
        EXPECT_EQ(adds[i].order, 0);
        EXPECT_FALSE(adds[i].willSplash);
    }
}

TEST(FieldGrid, MaterialsShowTheTexturesAndALaterMatchReusesAndRewritesThem) {
    auto options = FieldOptions::Unit(11, 20);
    auto fieldMaterial = std::make_shared<engine::Material>("Field");
    options.fieldMaterial = fieldMaterial;
    FieldRig rig(options);
    const auto firstTexture = rig.field->PaintTexture();
    EXPECT_EQ(fieldMaterial->mainTexture(), firstTexture);

    // Capture a column of the AI's half so the texture differs from a fresh split.
    rig.Stand(0, {5, 5});
    // Standing left of the line, the AI character keeps that side, so the region right of x = 6 is
    // the one captured and pixel (8, 15) turns human.
    rig.Stand(1, {2, 15});
    rig.Release(0, {5, 8});
    rig.field->DrawLine(Straight({6, 10}, {6, 19}));
    rig.rt->Steps(40); // let the capture's flash finish
    ASSERT_EQ(firstTexture->GetPixel32(8, 15), engine::Color32::From(HumanFloor));

    rig.NewMatch();
    // It must be the same object, since the material set up for the first match still refers to
    // it.
    EXPECT_EQ(rig.field->PaintTexture(), firstTexture);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 11; ++x)
            ASSERT_EQ(firstTexture->GetPixel32(x, y), engine::Color32::From(y < 10 ? HumanFloor : AIFloor));
    EXPECT_EQ(rig.field->PlayerArea(), 110);
    rig.ExpectCountersMatchGrid();
}

TEST(FieldGrid, OccupationQueriesGuardTheGridBounds) {
    FieldRig rig(FieldOptions::Unit(11, 20));
    const GameField& f = *rig.field;
    EXPECT_TRUE(f.IsOccupiedByTeam(Coords{0, 9}, 0));
    EXPECT_FALSE(f.IsOccupiedByTeam(Coords{0, 10}, 0));
    EXPECT_TRUE(f.IsOccupiedByTeam(Coords{10, 19}, 1));
    EXPECT_FALSE(f.IsOccupiedByTeam(Coords{11, 19}, 1));
    EXPECT_FALSE(f.IsOccupiedByTeam(Coords{-1, 0}, 0));
    EXPECT_TRUE(f.IsOccupiedByTeam(engine::Vector3{3.2f, 0, 12.4f}, 1));
    // World positions are rounded without clamping here; clamped, this one would land in row 0 and
    // count as human ground.
    EXPECT_FALSE(f.IsOccupiedByTeam(engine::Vector3{3.2f, 0, -0.6f}, 0)); // rounds to row -1
    EXPECT_FALSE(f.InBounds(nullptr));
    EXPECT_EQ(f.GetCell({11, 0}), nullptr);
}
