#include "UiTestSupport.h"

#include "engine/Transform.h"

#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

using CanvasTest = uitest::UiTest;

Canvas* AddCanvas(const char* name, int sortingOrder, bool active = true) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(active);
    Canvas* c = object->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// Drawing order: sorting order first, then the order the canvases were made in, even for a
// canvas that woke only when its object was switched on, after canvases made later.
TEST_F(CanvasTest, RootCanvasesComeInSortingThenCreationOrder) {
    Canvas* late = AddCanvas("late", 0, false);
    Canvas* below = AddCanvas("below", -1);
    Canvas* last = AddCanvas("last", 0);
    Canvas* hidden = AddCanvas("hidden", 5);
    GameObject* nested = GameObject::Create("nested");
    nested->transform().SetParent(&canvasObject->transform(), false);
    nested->AddComponent<Canvas>();
    late->gameObject().SetActive(true);
    hidden->gameObject().SetActive(false);
    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{below, canvas, late, last}));

    Object::DestroyImmediate(&last->gameObject());
    late->SetEnabled(false);
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{below, canvas, hidden}));
}

} // namespace
