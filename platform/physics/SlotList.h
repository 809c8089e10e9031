#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace compline {

// The components registered with the physics world, in registration order so that every pass over
// them runs in the same order. Removal leaves a hole, so it is cheap even while a scene unloads;
// Compact closes the holes between steps.
template <typename T>
class SlotList {
public:
    void Add(T& item, std::size_t& slot) {
        slot = items_.size();
        items_.push_back(&item);
    }
    void Remove(T& item, const std::size_t slot) {
        if (slot < items_.size() && items_[slot] == &item) {
            items_[slot] = nullptr;
            ++holes_;
        }
    }
    template <typename SlotOf>
    void Compact(SlotOf slotOf) {
        if (holes_ == 0) return;
        std::erase(items_, nullptr);
        for (std::size_t i = 0; i < items_.size(); ++i)
            slotOf(*items_[i]) = i;
        holes_ = 0;
    }

    // Visits every registered item; the list may grow meanwhile, the new items are visited too.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (T* item = items_[i]) visit(*item);
        }
    }
    std::size_t count() const { return items_.size() - holes_; }

private:
    std::vector<T*> items_;
    std::size_t holes_ = 0;
};

}  // namespace compline
