/*
 * Checks the path from a purchase to its effect. UpgradePurchase takes the price from the currency
 * that UserDataManager keeps, the UpgradeManager facade raises the level of the item it finds in
 * the scene's registry, PlayerPrefs stores that level, and the multiplier and price getters follow
 * from it. Preferences, scene objects and haptic requests belong to the current runtime, so the
 * fixture opens a RuntimeScope and the tests with a table of cases open a fresh one per case.
 * Stored levels and hand-made registries are put in place before the facade is first called.
 */
#include "game/economy/UpgradeManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/haptics/VeskHapticManager.h"
#include "game/economy/UpgradePurchase.h"
#include "game/economy/UpgradeSetups.h"
#include "game/economy/upgrade/UpgradeManager.h"
#include "game/flow/UserDataManager.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#include "../../engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

using engine::PlayerPrefs;
using UpgradeManagerInternal::Upgrades;
using VeskGames::CurrencySetType;
using VeskGames::UserDataManager;
using VeskGames::Economy::Upgrade::UpgradeInfo;
using VeskGames::Haptic::HapticTypes;
using VeskGames::Haptic::VeskHapticManager;
using Registry = VeskGames::Economy::Upgrade::UpgradeManager;

namespace {
/// The shipped setups: save key and power step of each upgrade, and the facade's getters of it.
struct Shipped {
    // The enum value is also the setup's id and its position in the shipped list: disc speed 0,
    // character size 1, currency gain 2.
    Upgrades type;
    const char* saveKey;
    // Power added per level above 0. It stays a double so that the expected factor is summed first
    // and narrowed to float last, which lets the tests compare exactly.
    double step;
    float (*multiplier)();
    int (*price)();
};
const Shipped ShippedUpgrades[] = {
    {Upgrades::DiscSpeed, "UpgradeDiscSpeedLevel", 0.05, UpgradeManager::DiscSpeedMultiplier,
     UpgradeManager::UpgradePriceDiscSpeed},
    {Upgrades::CharacterSize, "UpgradeCharacterSizeLevel", 0.03, UpgradeManager::CharacterSizeMultiplier,
     UpgradeManager::UpgradePriceCharacterSize},
    {Upgrades::CurrencyGain, "UpgradeCurrencyGainLevel", 0.1, UpgradeManager::CurrencyGainMultiplier,
     UpgradeManager::UpgradePriceCurrencyGain},
};

// Fields other than the id and the save key keep their defaults, so a test sets just the ones it
// is about.
UpgradeInfo SetupWithId(int id, const std::string& saveKey) {
    UpgradeInfo s;
    s.Id = id;
    s.SaveKey = saveKey;
    return s;
}

/// Records the order in which the upgrade events are raised.
struct EventLog {
    std::vector<std::string> lines;
    // Keeps the handlers attached; clearing it detaches them. It is declared after lines and
    // therefore destroyed first, so no handler can write to a list that is gone.
    std::vector<engine::Subscription> subscriptions;

    // The handlers capture this, so a log has to stay where it was built: in a copy they would
    // still write to the first object.
    EventLog() {
        subscriptions.push_back(UpgradeManager::OnUpgrade().Subscribe(
            [this](Upgrades type) { lines.push_back("upgrade " + std::to_string(static_cast<int>(type))); }));
        subscriptions.push_back(
            UpgradeManager::OnDiscSpeedUpgrade().Subscribe([this] { lines.push_back("disc"); }));
        subscriptions.push_back(
            UpgradeManager::OnCharacterSizeUpgrade().Subscribe([this] { lines.push_back("size"); }));
        subscriptions.push_back(
            UpgradeManager::OnCurrencyGainUpgrade().Subscribe([this] { lines.push_back("currency"); }));
    }
};

struct UpgradeManagerTest : ::testing::Test {
    // GoogleTest builds a new fixture object for each test, so levels, currency and scene objects
    // do not carry over from one test to the next.
    engine::RuntimeScope rt;

    /// A registry in the active scene holding exactly these setups, in this order.
    Registry& SceneRegistry(std::vector<UpgradeInfo> setups) {
        // This has to happen before the first lookup, because the facade makes a registry from the
        // built-in setups when the scene has none.
        auto* registry = engine::GameObject::Create("Upgrades")->AddComponent<Registry>();
        registry->UpgradeInfo.List.clear();
        for (auto& s : setups)
            registry->UpgradeInfo.Add(UpgradeManager::Item(std::move(s)));
        return *registry;
    }
};
} // namespace

TEST_F(UpgradeManagerTest, MultipliersAndPricesFollowTheStoredLevels) {
    struct Case {
        int level;
        int price;
    };
    // A price is 100 × 1.1^(level + 1), rounded up. Level -1 gives 100, level 9 gives 259.37 and
    // so 260, level 18 gives 611.59 and so 612.
    const Case cases[] = {{-1, 100}, {0, 111}, {1, 122}, {9, 260}, {18, 612}};
    for (const Shipped& s : ShippedUpgrades) {
        for (const Case& c : cases) {
            engine::RuntimeScope fresh;
            // The level is stored before Initialize, which loads it into the item.
            PlayerPrefs::SetInt(s.saveKey, c.level);
            UpgradeManager::Initialize();
            // Levels -1 and 0 both give the factor 1.0; from there each level adds one step, so
            // disc speed at level 9 has 1.45.
            const double power = 1.0 + s.step * std::max(c.level, 0);
            EXPECT_EQ(s.multiplier(), static_cast<float>(power)) << s.saveKey << " " << c.level;
            EXPECT_EQ(s.price(), c.price) << s.saveKey << " " << c.level;
        }
    }
}

TEST_F(UpgradeManagerTest, EachUpgradeRaisesOnlyItsOwnMultiplier) {
    UpgradeManager::Initialize();
    for (const Shipped& s : ShippedUpgrades)
        EXPECT_EQ(s.multiplier(), 1.0f) << "no purchase yet";
    // Items start at level -1, so the first upgrade reaches level 0 and leaves the factor at 1.0.
    // It takes the second one to see a change.
    UpgradeManager::UpgradeDiscSpeed();
    UpgradeManager::UpgradeDiscSpeed();
    UpgradeManager::UpgradeCharacterSize();
    UpgradeManager::Upgrade(Upgrades::CurrencyGain);
    UpgradeManager::Upgrade(Upgrades::CurrencyGain);
    UpgradeManager::Upgrade(Upgrades::CurrencyGain);
    // Stored levels 1, 0 and 2.
    EXPECT_EQ(UpgradeManager::DiscSpeedMultiplier(), static_cast<float>(1.0 + 0.05));
    EXPECT_EQ(UpgradeManager::CharacterSizeMultiplier(), 1.0f);
    EXPECT_EQ(UpgradeManager::CurrencyGainMultiplier(), static_cast<float>(1.0 + 0.1 * 2));
    EXPECT_EQ(PlayerPrefs::GetInt("UpgradeDiscSpeedLevel"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("UpgradeCharacterSizeLevel"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("UpgradeCurrencyGainLevel"), 2);
    EXPECT_EQ(UpgradeManager::UpgradePriceDiscSpeed(), 122);
    EXPECT_EQ(UpgradeManager::UpgradePriceCharacterSize(), 111);
}

TEST_F(UpgradeManagerTest, EventsComeAfterTheStoredLevelGeneralEventFirst) {
    UpgradeManager::Initialize();
    EventLog log;
    float sizeSeenByHandler = 0.0f;
    int storedSeenByHandler = 0;
    // Reads the power and the stored level from inside the event. A handler called before the
    // level was stored, or before the cached power was dropped, would see the old values here.
    auto reader = UpgradeManager::OnUpgrade().Subscribe([&](Upgrades) {
        sizeSeenByHandler = UpgradeManager::CharacterSizeMultiplier();
        storedSeenByHandler = PlayerPrefs::GetInt("UpgradeCharacterSizeLevel");
    });
    (void)UpgradeManager::CharacterSizeMultiplier(); // caches the old power
    UpgradeManager::Upgrade(Upgrades::CharacterSize);
    // The second upgrade is the telling one: it reaches level 1 and the factor 1.03, while level 0
    // still has 1.0. The handler overwrites its variables, so they hold what it saw last.
    UpgradeManager::Upgrade(Upgrades::CharacterSize);
    EXPECT_EQ(sizeSeenByHandler, static_cast<float>(1.0 + 0.03));
    EXPECT_EQ(storedSeenByHandler, 1);
    UpgradeManager::Upgrade(Upgrades::DiscSpeed);
    UpgradeManager::Upgrade(Upgrades::CurrencyGain);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"upgrade 1", "size", "upgrade 1", "size", "upgrade 0",
                                                   "disc", "upgrade 2", "currency"}));
}

TEST_F(UpgradeManagerTest, UnknownUpgradeChangesNothing) {
    UpgradeManager::Initialize();
    EventLog log;
    // The valid values are 0 to 2, so -1 and 3 are the nearest ones outside on either side.
    for (int value : {-1, 3, 42}) {
        UpgradeManager::Upgrade(static_cast<Upgrades>(value));
        EXPECT_EQ(UpgradeManager::ItemOf(static_cast<Upgrades>(value)), nullptr);
    }
    EXPECT_TRUE(log.lines.empty());
    for (const Shipped& s : ShippedUpgrades)
        EXPECT_FALSE(PlayerPrefs::HasKey(s.saveKey)) << s.saveKey;
    // With nobody listening, an upgrade still stores its level.
    log.subscriptions.clear();
    UpgradeManager::Upgrade(Upgrades::DiscSpeed);
    EXPECT_EQ(PlayerPrefs::GetInt("UpgradeDiscSpeedLevel"), 0);
}

TEST_F(UpgradeManagerTest, TheFacadeDoesNotStopAtTheMaximumLevel) {
    // Level 19 is the last one of an item with MaxLevel 20, as levels count from 0. The facade
    // adds one level per call whatever the limit, so two calls store 21 and the factor reaches
    // 1.63.
    PlayerPrefs::SetInt("UpgradeCharacterSizeLevel", 19);
    UpgradeManager::Initialize();
    EXPECT_TRUE(UpgradeManager::CharacterSize().IsCompleted());
    UpgradeManager::UpgradeCharacterSize();
    UpgradeManager::UpgradeCharacterSize();
    EXPECT_EQ(PlayerPrefs::GetInt("UpgradeCharacterSizeLevel"), 21);
    EXPECT_EQ(UpgradeManager::CharacterSizeMultiplier(), static_cast<float>(1.0 + 0.03 * 21));
}

TEST_F(UpgradeManagerTest, InitializeReadsTheBareSaveKeyAndKeepsIt) {
    PlayerPrefs::SetInt("UpgradeCurrencyGainLevel", 4);
    UpgradeManager::Initialize();
    EXPECT_EQ(UpgradeManager::CurrencyGain().CurrentLevel(), 4);
    // The fallback -9 is no level, so a key that was removed and not written back would show up
    // here.
    EXPECT_EQ(PlayerPrefs::GetInt("UpgradeCurrencyGainLevel", -9), 4)
        << "an empty prefix rewrites the same key";
    EXPECT_FALSE(PlayerPrefs::HasKey("UpgradeDiscSpeedLevel")) << "a missing level is not written by loading";
    EXPECT_EQ(UpgradeManager::DiscSpeed().CurrentLevel(), -1);
}

TEST_F(UpgradeManagerTest, PricesAreTruncatedTowardZeroAndKeptInRange) {
    UpgradeInfo linear = SetupWithId(0, "Linear");
    linear.IsPriceExponential = false;
    linear.PriceBaseValue = 100.0;
    // A linear price adds the multiplier once per level up to the one being bought. Stored level 1
    // means buying level 2: 100 + 2.75 × 2 = 105.5, and the conversion to int drops the half.
    linear.PriceMultiplier = 2.75;
    UpgradeInfo huge = SetupWithId(1, "Huge");
    // A price that grows tenfold per level soon passes the int range of about 2.1e9; the getter
    // then has to answer the largest int.
    huge.PriceMultiplier = 10.0;
    UpgradeInfo fraction = SetupWithId(2, "Fraction");
    fraction.IsPriceExponential = false;
    fraction.PriceBaseValue = 0.0;
    fraction.PriceMultiplier = 0.5;
    SceneRegistry({linear, huge, fraction});
    PlayerPrefs::SetInt("Linear", 1);
    PlayerPrefs::SetInt("Huge", 30);
    UpgradeManager::Initialize();
    EXPECT_EQ(UpgradeManager::UpgradePriceDiscSpeed(), 105) << "100 + 2.75 × 2";
    EXPECT_EQ(UpgradeManager::UpgradePriceCharacterSize(), std::numeric_limits<int>::max());
    EXPECT_EQ(UpgradeManager::UpgradePriceCurrencyGain(), 0) << "0.5 truncates to 0";
}

TEST_F(UpgradeManagerTest, ItemsAreLookedUpInTheRegistryOfTheScene) {
    UpgradeInfo first = SetupWithId(1, "First");
    first.PowerBaseValue = 2.0;
    UpgradeInfo second = SetupWithId(1, "Second");
    second.PowerBaseValue = 3.0;
    // The list is out of id order and holds id 1 twice, so a lookup by position would pick the
    // wrong items.
    Registry& registry = SceneRegistry({SetupWithId(5, "Other"), first, second, SetupWithId(0, "Speed")});
    EXPECT_EQ(registry.GetUpgradeWithId(1)->Setup.SaveKey, "First") << "the first match in list order";
    EXPECT_EQ(registry.GetUpgradeWithId(7), nullptr);
    EXPECT_EQ(&UpgradeManager::DiscSpeed(), registry.GetUpgradeWithId(0));
    EXPECT_EQ(UpgradeManager::CharacterSizeMultiplier(), 2.0f);

    // A registry without the upgrade: the built-in setup stands in, and the error says so once.
    engine::LogCapture capture;
    // This call and the next two all look for id 2, which the list lacks, yet the log may hold
    // just one entry at the end.
    EXPECT_EQ(UpgradeManager::CurrencyGain().Setup.SaveKey, "UpgradeCurrencyGainLevel");
    // The built-in item works like a listed one: it goes from level -1 to 0 and stores that under
    // the shipped key, with the factor still 1.0.
    UpgradeManager::UpgradeCurrencyGain();
    EXPECT_EQ(UpgradeManager::CurrencyGainMultiplier(), static_cast<float>(1.0));
    EXPECT_EQ(PlayerPrefs::GetInt("UpgradeCurrencyGainLevel"), 0);
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "no upgrade with id 2"));
}

TEST_F(UpgradeManagerTest, WithoutARegistryOneIsMadeThatSurvivesSceneLoads) {
    // The scene creates nothing itself, so a registry found after loading it must have come
    // through from the scene before.
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    UpgradeManager::Initialize();
    UpgradeManager::UpgradeDiscSpeed();
    Registry* made = Registry::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->UpgradeInfo.Count(), static_cast<int>(UpgradeSetups::Asset().size()));
    engine::SceneManager::LoadScene("Empty");
    EXPECT_EQ(Registry::Instance(), made);
    EXPECT_EQ(UpgradeManager::DiscSpeed().CurrentLevel(), 0);
}

// --- Buying ---

TEST_F(UpgradeManagerTest, BuyingPaysThePriceOnlyWhenAffordable) {
    struct Case {
        double currency;
        bool bought;
        double currencyAfter;
    };
    // The first level costs 100. Exactly that much is enough and leaves 0, while 99.99 is refused
    // and stays untouched.
    const Case cases[] = {{100.0, true, 0.0}, {250.5, true, 150.5}, {99.99, false, 99.99}, {0.0, false, 0.0}};
    for (const Case& c : cases) {
        engine::RuntimeScope fresh;
        UpgradeManager::Initialize();
        UserDataManager::SetCurrency(c.currency, CurrencySetType::Instant);
        std::vector<std::pair<double, bool>> visible;
        // Subscribed after the starting balance is set, so that visible holds just the changes
        // made by the purchase.
        auto shown = UserDataManager::OnVisibleCurrencyUpdate().Subscribe(
            [&](double change, bool instant) { visible.emplace_back(change, instant); });
        EventLog log;
        // Asked before buying, since a purchase alters both the balance and the price: with 100 to
        // start, the answer afterwards would be no.
        EXPECT_EQ(UpgradePurchase::CanAfford(UpgradeManager::DiscSpeed()), c.bought) << c.currency;
        EXPECT_EQ(UpgradePurchase::TryBuy(Upgrades::DiscSpeed), c.bought) << c.currency;
        EXPECT_DOUBLE_EQ(UserDataManager::Currency(), c.currencyAfter) << c.currency;
        EXPECT_EQ(UpgradeManager::DiscSpeed().CurrentLevel(), c.bought ? 0 : -1) << c.currency;
        if (c.bought) {
            EXPECT_EQ(visible, (std::vector<std::pair<double, bool>>{{-100.0, false}})) << "counted down";
            EXPECT_EQ(log.lines, (std::vector<std::string>{"upgrade 0", "disc"}));
            // An assertion that stops the test, because the next line reads the first element.
            ASSERT_EQ(VeskHapticManager::Requests().size(), 1u);
            EXPECT_EQ(VeskHapticManager::Requests()[0].type, HapticTypes::LightImpact);
        } else {
            EXPECT_TRUE(visible.empty());
            EXPECT_TRUE(log.lines.empty());
            EXPECT_TRUE(VeskHapticManager::Requests().empty());
        }
    }
}

TEST_F(UpgradeManagerTest, BuyingStopsAtTheLastLevelTheShopSells) {
    UpgradeManager::Initialize();
    // Far more than all the levels cost together, so the loop ends at the limit and not for lack
    // of currency.
    UserDataManager::SetCurrency(1e9, CurrencySetType::Instant);
    int bought = 0;
    while (UpgradePurchase::TryBuy(Upgrades::CurrencyGain))
        ++bought;
    // MaxLevel 20: stored levels -1 to 18, shown as levels 1 to 20.
    EXPECT_EQ(bought, 19);
    // The shop stops one level below 19, the level at which an item with MaxLevel 20 counts as
    // completed.
    EXPECT_EQ(PlayerPrefs::GetInt("UpgradeCurrencyGainLevel"), 18);
    EXPECT_TRUE(UpgradePurchase::IsMaxed(UpgradeManager::CurrencyGain()));
    EXPECT_EQ(UpgradeManager::CurrencyGainMultiplier(), static_cast<float>(1.0 + 0.1 * 18));
    const double prices[] = {100, 111, 122, 134, 147, 162, 178, 195, 215, 236,
                             260, 286, 314, 346, 380, 418, 460, 506, 556};
    // The prices are those asked at stored levels -1 to 17, the level before each purchase;
    // together they come to 5126.
    EXPECT_DOUBLE_EQ(1e9 - UserDataManager::Currency(),
                     std::accumulate(std::begin(prices), std::end(prices), 0.0));
    EXPECT_FALSE(UpgradePurchase::TryBuy(static_cast<Upgrades>(3)));
}

TEST_F(UpgradeManagerTest, LevelsAndCurrencySurviveAReloadOfTheProfile) {
    // Declared outside the inner block so that the directory outlives both runtimes that open the
    // database in it.
    prefs_test::TempDir dir;
    const auto file = dir / "profile.db";
    {
        engine::RuntimeScope first;
        // The store is swapped in before Initialize, so that the levels are loaded from this file
        // and later purchases are written to it.
        first->SetPrefs(discturf::platform::SqlitePreferenceStore::Open(file));
        UpgradeManager::Initialize();
        UserDataManager::SetCurrency(500.0, CurrencySetType::Instant);
        ASSERT_TRUE(UpgradePurchase::TryBuy(Upgrades::DiscSpeed));     // 100
        ASSERT_TRUE(UpgradePurchase::TryBuy(Upgrades::DiscSpeed));     // 111
        ASSERT_TRUE(UpgradePurchase::TryBuy(Upgrades::CharacterSize)); // 100
        ASSERT_TRUE(UpgradePurchase::TryBuy(Upgrades::CurrencyGain));  // 100
        ASSERT_FALSE(UpgradePurchase::TryBuy(Upgrades::CurrencyGain)) << "89 left, 111 asked";
    }
    // The first runtime has ended with its block, so the levels and the currency can reach this
    // one through the file alone.
    engine::RuntimeScope second;
    second->SetPrefs(discturf::platform::SqlitePreferenceStore::Open(file));
    UpgradeManager::Initialize();
    EXPECT_EQ(UpgradeManager::DiscSpeed().CurrentLevel(), 1);
    EXPECT_EQ(UpgradeManager::CharacterSize().CurrentLevel(), 0);
    EXPECT_EQ(UpgradeManager::CurrencyGain().CurrentLevel(), 0);
    EXPECT_EQ(UpgradeManager::DiscSpeedMultiplier(), static_cast<float>(1.0 + 0.05));
    EXPECT_EQ(UpgradeManager::UpgradePriceDiscSpeed(), 122);
    EXPECT_DOUBLE_EQ(UserDataManager::Currency(), 89.0);
}

// --- The shipped setups ---

TEST_F(UpgradeManagerTest, ShippedSetupsLoadCleanlyAsFactorsAroundOne) {
    engine::LogCapture capture;
    const auto setups = UpgradeSetups::LoadFromFile(UpgradeSetups::AssetPath());
    // GoogleTest evaluates the streamed message only when the check fails. There is then at least
    // one entry, so front() is not called on an empty list.
    EXPECT_TRUE(capture.Entries().empty()) << capture.Entries().front().message;
    // Stops the test on a wrong count, since the loop indexes the list by enum value.
    ASSERT_EQ(setups.size(), 3u);
    std::set<std::string> keys;
    for (const Shipped& s : ShippedUpgrades) {
        const auto& setup = setups[static_cast<std::size_t>(s.type)];
        EXPECT_EQ(setup.Id, static_cast<int>(s.type));
        EXPECT_EQ(setup.SaveKey, s.saveKey);
        EXPECT_EQ(setup.DefaultLevel, -1);
        EXPECT_EQ(setup.MaxLevel, 20);
        EXPECT_EQ(setup.PowerBaseValue, 1.0);
        EXPECT_EQ(setup.PowerIncreaseValue, s.step);
        EXPECT_FALSE(setup.IsPowerExponential) << "an exponential power rounds up to whole numbers";
        EXPECT_TRUE(setup.IsPriceExponential);
        keys.insert(setup.SaveKey);
    }
    EXPECT_EQ(keys.size(), 3u);
}
