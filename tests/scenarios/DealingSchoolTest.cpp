#include <set>
#include <string>

#include "game/world/ItemsContainerBehaviour.h"
#include "game/world/ItemsManager.h"
#include "platform/core/Random.h"
#include "tests/scenarios/DealingChain.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

using SchoolDealing = SchoolScenario;

// The school's own dealing, over a thousand seeds: each item lands in a container with a slot for
// it, no container twice, and whatever the draws the child can reach every item.
TEST_F(SchoolDealing, OverAThousandSeedsEveryItemGoesToADistinctFittingContainerAndCanBeReached) {
    Run(0.6);  // the game's own dealing has run
    ItemsManager& items = *ItemsManager::instance;
    ASSERT_EQ(items.reorderableItems.size(), 10u);
    ASSERT_EQ(items.containers.size(), 26u);
    std::map<std::string, std::set<std::string>> seen;  // item -> containers it went to
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
        world().random().Seed(seed);
        items.ReorderItems();
        Dealt dealt;
        std::set<const Transform*> used;
        for (const ItemPositionData& item : items.reorderableItems) {
            const std::string name(EnumName(item.type));
            const Transform* const container = item.item->transform().parent();
            ASSERT_NE(container, nullptr) << name << ", seed " << seed;
            const ItemsContainerBehaviour* const holder =
                container->gameObject().GetComponent<ItemsContainerBehaviour>();
            ASSERT_NE(holder, nullptr) << name << ", seed " << seed;
            EXPECT_TRUE(holder->ContainsItem(item)) << name << ", seed " << seed;
            EXPECT_TRUE(used.insert(container).second) << container->gameObject().name() << ", seed " << seed;
            dealt[name] = container->gameObject().name();
            seen[name].insert(dealt[name]);
        }
        std::string why;
        EXPECT_TRUE(EveryDealtItemCanBeReached(dealt, why)) << why << "seed " << seed;
    }
    for (const auto& [item, containers] : seen)  // and the draws spread over the school
        EXPECT_GE(containers.size(), 8u) << item;
}

}  // namespace
}  // namespace compline
