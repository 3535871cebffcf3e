// An outfit an AI character may wear on bonus levels: one mesh (a data asset).
#pragma once

#include <memory>

namespace engine {
class Mesh;
}

struct Outfit {
    std::shared_ptr<engine::Mesh> mesh;
};
