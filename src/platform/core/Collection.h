#pragma once

#include "Object.h"
#include "Variant.h"

#include <memory>
#include <vector>

// An ordered list of values without keys, counted from 1.
class Collection : public Object {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    void Add(Variant value) { items_.push_back(std::move(value)); }
    // Item 1 to Count(); nil outside.
    Variant Item(int position) const
    {
        if (position < 1 || position > Count())
            return {};
        return items_[static_cast<std::size_t>(position - 1)];
    }

private:
    std::vector<Variant> items_;
};

using CollectionRef = std::shared_ptr<Collection>;
