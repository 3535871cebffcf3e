// A graphics backend that draws nothing and records what it was asked to draw, in order: the
// passes with copies of their batches, the pictures asked for and the atlas uploads. It holds the
// pictures named in `pictures`.
#pragma once

#include "render/core/RenderBackend.h"

#include <set>
#include <string>
#include <vector>

namespace discturf::render {

class NullBackend final : public RenderBackend {
public:
    struct RecordedScene {
        int width = 0, height = 0;
        engine::Color background;
        Mat4 viewProjection;
        std::vector<DrawBatch> batches;
    };
    struct RecordedUi {
        int width = 0, height = 0;
        std::vector<UiVertex> vertices;
        std::vector<UiBatch> batches;
    };

    bool HasPicture(const std::string& name) override;
    void DrawScene(const ScenePass& pass) override;
    void DrawUi(const UiPass& pass) override;

    std::set<std::string> pictures;
    /// "scene" and "ui", one per pass, in the order they were asked for.
    std::vector<std::string> passes;
    std::vector<RecordedScene> scenes;
    std::vector<RecordedUi> uis;
    std::set<std::string> picturesAsked;
    int atlasUploads = 0;
};

} // namespace discturf::render
