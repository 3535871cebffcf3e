// Popups opened by class from templates: each Show makes a fresh copy under the manager, the
// manager tracks the open ones, and closing destroys a copy after returning its pooled objects.
#include "ui/PopupManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/pooling/ObjectPooler.h"
#include "ui/popup/PopupBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VeskGames::PopupManager;
using VeskGames::Popup::PopupBase;

constexpr float Frame = 1.0f / 60.0f;
// The dim a layout gives its background. An animated popup starts from alpha 0 and must find its
// way back to this value.
constexpr float DimAlpha = 0.6f;

// The classes are empty because templates are looked up by class alone.
class NoticePopup : public PopupBase {};
class BannerPopup : public PopupBase {};
// Derives from a popup that has a template, to show that neither lookup nor hiding treats a
// subclass as its base.
class SpecialNotice : public NoticePopup {};
class Chip : public VeskGames::ObjectPooling::PoolableObject {};

/// A popup tree as the layouts make it: a dimming background with a tap target, and content.
template <class T> engine::Prefab PopupTree(bool fullScreen = false) {
    // The flag is captured by value because the returned builder is stored and called long after
    // this function has ended. Each call builds a new tree.
    return [fullScreen](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Tree");
        root->transform().SetParent(parent, false);
        // Deliberately off the origin, so the tests can see that Show moves the copy to zero.
        root->transform().SetLocalPosition({40, 50, 0});
        T* popup = root->AddComponent<T>();
        engine::GameObject* background = engine::GameObject::Create("Background");
        background->transform().SetParent(&root->transform(), false);
        popup->background = background->AddComponent<engine::ui::Image>();
        popup->background->color.a = DimAlpha;
        popup->backgroundButton = background->AddComponent<engine::ui::Button>();
        engine::GameObject* content = engine::GameObject::Create("Content");
        content->transform().SetParent(&root->transform(), false);
        // Content and background are siblings: the pop-in scales only the content, while the dim
        // changes by alpha alone.
        popup->popupContent = content;
        popup->isFullScreen = fullScreen;
        return root;
    };
}

class PopupManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
        manager->AddTemplate<NoticePopup>(PopupTree<NoticePopup>());
        manager->AddTemplate<BannerPopup>(PopupTree<BannerPopup>(true));
        rt->Step();
    }
    void Run(float seconds) { rt->Steps(static_cast<int>(seconds / Frame + 0.5f)); }
    // Reads x only, which is enough to follow the pop-in.
    static float ContentScale(PopupBase& popup) { return popup.popupContent->transform().localScale().x; }

    engine::RuntimeScope rt;
    PopupManager* manager = nullptr;
};

TEST_F(PopupManagerTest, ShowOpensAFreshCopyAtOnceAndCountsItUntilItCloses) {
    NoticePopup* popup = PopupManager::Show<NoticePopup>(0, false);
    ASSERT_NE(popup, nullptr);
    // The builder made a root named Tree at (40, 50); Show has put it under the manager, renamed
    // it after its class and moved it to the origin.
    EXPECT_EQ(popup->transform().parent(), &manager->transform());
    EXPECT_EQ(popup->gameObject().name(), "NoticePopup");
    EXPECT_EQ(popup->transform().localPosition(), engine::Vector3::Zero());
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ContentScale(*popup), 0.001f) << "the pop-in has started";
    EXPECT_EQ(popup->background->color.a, 0.0f);
    EXPECT_EQ(PopupManager::ActivePopupCount(), 1);

    int completed = 0;
    // Setting the hook after Show is early enough for an animated popup, because the pop-in ends
    // in a later frame.
    popup->OnShowComplete = [&](PopupBase* shown) {
        EXPECT_EQ(shown, popup);
        ++completed;
    };
    // 18 frames cover the whole pop-in; the hook has then run once.
    Run(0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(ContentScale(*popup), 1.0f);
    EXPECT_FLOAT_EQ(popup->background->color.a, DimAlpha) << "fades back to the layout's dim";

    NoticePopup* second = PopupManager::Show<NoticePopup>(0, false);
    EXPECT_NE(second, popup) << "never reused";
    EXPECT_EQ(PopupManager::ActivePopupCount(), 2);
    popup->Close(0);
    EXPECT_EQ(PopupManager::ActivePopupCount(), 1);
    // Closing the first popup removes it from the list inside the call, so the second moves to the
    // front.
    EXPECT_EQ(PopupManager::Instance()->ActivePopups().front().get(), second);
}

TEST_F(PopupManagerTest, AFullScreenPopupShrinksIntoPlace) {
    BannerPopup* popup = PopupManager::Show<BannerPopup>(0, false);
    // A full-screen popup starts larger than its final size and shrinks from 1.2 to 1, where an
    // ordinary one grows from 0.001.
    EXPECT_FLOAT_EQ(ContentScale(*popup), 1.2f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(ContentScale(*popup), 1.0f);
}

TEST_F(PopupManagerTest, WithoutAnimationThePopupIsOpenAtOnceAndStaysDimmed) {
    // The second argument skips the animation, so scale and dim have their final values when Show
    // returns, with no frame in between.
    NoticePopup* popup = PopupManager::Show<NoticePopup>(0, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(ContentScale(*popup), 1.0f);
    EXPECT_FLOAT_EQ(popup->background->color.a, DimAlpha);
    rt->Step();
    EXPECT_FLOAT_EQ(popup->background->color.a, DimAlpha) << "its first frame does not clear the dim";
}

TEST_F(PopupManagerTest, ADelayedPopupWaitsInactiveAndClosingItFirstCancelsIt) {
    NoticePopup* popup = PopupManager::Show<NoticePopup>(0.5f, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // A waiting popup already counts as open although its object is inactive, so code that looks
    // at the count must not take it to mean visible.
    EXPECT_EQ(PopupManager::ActivePopupCount(), 1);
    Run(0.4f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // 24 and then 9 frames make 0.55 seconds, just past the delay of 0.5: the popup is active but
    // its pop-in has barely begun, hence a scale below 1.
    Run(0.15f);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_LT(ContentScale(*popup), 1.0f);

    // Held through a Ref, which turns false once the popup is destroyed; a raw pointer could not
    // be tested after the close.
    engine::Ref<NoticePopup> cancelled = PopupManager::Show<NoticePopup>(0.5f, false);
    cancelled->Close(0);
    EXPECT_FALSE(cancelled);
    // Runs past the cancelled delay to show that nothing opens late. The one popup still counted
    // is the first.
    Run(0.6f);
    EXPECT_EQ(PopupManager::ActivePopupCount(), 1);
}

TEST_F(PopupManagerTest, AMissingTemplateIsReportedAndOpensNothing) {
    engine::LogCapture log;
    // A template for the base class exists, but it is not used as a fallback: the caller gets null
    // and an error that names the class asked for.
    EXPECT_EQ(PopupManager::Show<SpecialNotice>(0, false), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SpecialNotice is not in the popup template list"));
    EXPECT_FALSE(PopupManager::ContainsPopup<SpecialNotice>());
    EXPECT_TRUE(PopupManager::ContainsPopup<NoticePopup>());
    EXPECT_FALSE(PopupManager::HasActivePopup());
}

TEST_F(PopupManagerTest, TheClassMustMatchExactly) {
    // Leaves the subclass template as the only one, the reverse of the case above.
    manager->popupTemplates.clear();
    manager->AddTemplate<SpecialNotice>(PopupTree<SpecialNotice>());
    EXPECT_FALSE(PopupManager::ContainsPopup<NoticePopup>());
    EXPECT_EQ(PopupManager::Show<NoticePopup>(0, false), nullptr)
        << "a subclass template is no base template";
    ASSERT_NE(PopupManager::Show<SpecialNotice>(0, false), nullptr);
    // Hiding goes by exact class as well, so the open SpecialNotice is not closed by a call for
    // its base.
    EXPECT_FALSE(PopupManager::Hide<NoticePopup>());
    EXPECT_EQ(PopupManager::ActivePopupCount(), 1);
}

TEST_F(PopupManagerTest, ATemplateThatBuildsAnotherClassIsReported) {
    // The template is registered under one class while its builder attaches another. That shows
    // only after a copy has been built, so Show has to look at the result and not just at the
    // list.
    manager->popupTemplates.push_back(VeskGames::PopupTemplate::Of<SpecialNotice>(PopupTree<NoticePopup>()));
    engine::LogCapture log;
    EXPECT_EQ(PopupManager::Show<SpecialNotice>(0, false), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "builds no SpecialNotice"));
    // Checked without running a frame: the wrong copy must be gone from the manager by the time
    // Show returns.
    EXPECT_EQ(manager->transform().childCount(), 0) << "the wrong copy is not left behind";
}

TEST_F(PopupManagerTest, ABackgroundTapClosesAPopupUnlessItIsFullScreen) {
    engine::Ref<NoticePopup> notice = PopupManager::Show<NoticePopup>(0, false);
    engine::Ref<BannerPopup> banner = PopupManager::Show<BannerPopup>(0, false);
    rt->Step();
    // The banner's template was made with the full-screen flag, so this tap has no effect, while
    // the same tap on the notice closes it within the click.
    banner->backgroundButton->Click();
    EXPECT_TRUE(banner);
    notice->backgroundButton->Click();
    EXPECT_FALSE(notice);
    EXPECT_EQ(PopupManager::ActivePopupCount(), 1);
}

TEST_F(PopupManagerTest, ADelayedCloseCallsOnCloseOnceBeforeTheCopyIsDestroyed) {
    engine::Ref<NoticePopup> popup = PopupManager::Show<NoticePopup>(0, false);
    int closes = 0;
    // The hook may still use the popup: it is alive and still under the manager at this point, and
    // is destroyed only afterwards.
    popup->OnClose = [&](PopupBase* closing) {
        ++closes;
        EXPECT_FALSE(closing->IsDestroyed());
        EXPECT_EQ(closing->transform().parent(), &manager->transform());
    };
    popup->Close(0.5f);
    // 27 frames are 0.45 seconds, short of the 0.5 second delay; 6 more pass it. Until then the
    // popup stays alive and its hook has not run.
    Run(0.45f);
    EXPECT_TRUE(popup);
    EXPECT_EQ(closes, 0);
    Run(0.1f);
    EXPECT_FALSE(popup);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(PopupManager::ActivePopupCount(), 0);
}

TEST_F(PopupManagerTest, HideClosesTheFirstOfItsClassAndCloseAllGoesFromTheLast) {
    std::vector<std::string> closed;
    auto open = [&](auto* popup, const char* label) {
        // The label is copied into the hook because it is a parameter of the lambda and is gone
        // when the popup closes; the list is captured by reference and outlives these calls.
        popup->OnClose = [&closed, label](PopupBase*) { closed.push_back(label); };
    };
    open(PopupManager::Show<NoticePopup>(0, false), "notice 1");
    open(PopupManager::Show<BannerPopup>(0, false), "banner");
    open(PopupManager::Show<NoticePopup>(0, false), "notice 2");
    // Two notices are open; the one opened first is closed.
    EXPECT_TRUE(PopupManager::Hide<NoticePopup>());
    EXPECT_EQ(closed, (std::vector<std::string>{"notice 1"}));
    PopupManager::CloseAllPopups();
    // The remaining order is banner, notice 2, so closing from the end gives notice 2 first.
    EXPECT_EQ(closed, (std::vector<std::string>{"notice 1", "notice 2", "banner"}));
    EXPECT_FALSE(PopupManager::HasActivePopup());
    EXPECT_FALSE(PopupManager::Hide<NoticePopup>());
}

TEST_F(PopupManagerTest, APooledObjectShownInAPopupIsBackInThePoolAfterItCloses) {
    auto* pooler = engine::GameObject::Create("Pooler")->AddComponent<VeskGames::ObjectPooler>();
    // The pool is given a single chip, so the last check can tell whether that very chip came
    // back.
    pooler->ItemsToPool.push_back(VeskGames::ObjectPooling::ObjectPoolItem::Of<Chip>(
        [](engine::Transform* parent) {
            engine::GameObject* chip = engine::GameObject::Create("Chip");
            chip->transform().SetParent(parent, false);
            chip->AddComponent<Chip>();
            return chip;
        },
        1));
    rt->Step();
    NoticePopup* popup = PopupManager::Show<NoticePopup>(0, false);
    engine::Ref<Chip> chip = VeskGames::ObjectPooler::GetPooledObject<Chip>();
    ASSERT_TRUE(chip);
    // As a child of the content, the chip would be destroyed along with the popup if it were not
    // taken out first.
    chip->transform().SetParent(&popup->popupContent->transform(), false);

    engine::LogCapture log;
    popup->Close(0);
    // An ASSERT, because the lines below use the chip and would follow an empty reference.
    ASSERT_TRUE(chip) << "returned, not destroyed with the popup";
    EXPECT_FALSE(chip->IsActive());
    EXPECT_FALSE(chip->gameObject().activeSelf());
    EXPECT_EQ(chip->transform().parent(), &pooler->transform());
    // The chip must go back by the pool's own way; switching its object off directly is what this
    // error reports.
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "DONT CALL SETACTIVE"));
    EXPECT_EQ(VeskGames::ObjectPooler::GetPooledObject<Chip>(), chip.get());
}

// Stands outside the fixture, which would create a manager. The static calls must then answer with
// null, zero or false.
TEST(PopupManagerAbsent, ShowWithoutAManagerIsReported) {
    engine::RuntimeScope rt;
    engine::LogCapture log;
    EXPECT_EQ(PopupManager::Show<NoticePopup>(0, false), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no popup manager"));
    EXPECT_EQ(PopupManager::ActivePopupCount(), 0);
    EXPECT_FALSE(PopupManager::Hide<NoticePopup>());
}

} // namespace
