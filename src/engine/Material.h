// A material: a main texture and named colour properties (such as "_Color"), shared by the
// renderers that use it. Reading a colour that was never set gives opaque white.
#pragma once

#include "engine/Math.h"
#include "engine/Texture2D.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    const std::shared_ptr<Texture2D>& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { mainTexture_ = std::move(texture); }

    /// The main colour, property "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

    void SetColor(const std::string& property, Color c) { colors_[property] = c; }
    Color GetColor(const std::string& property) const {
        auto it = colors_.find(property);
        return it == colors_.end() ? Color::White() : it->second;
    }
    bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
    const std::map<std::string, Color>& colors() const { return colors_; }

private:
    std::string name_;
    std::shared_ptr<Texture2D> mainTexture_;
    std::map<std::string, Color> colors_;
};

} // namespace engine
