/*
 * Deals cards by kind from shuffled bags of pointers into _rows, which is filled only in the
 * constructor, so those pointers keep pointing at the same rows. Draw empties a kind's bag from
 * the back and calls Refill at most once when it runs short. Select and Release change the shared
 * _selected set, which is checked while dealing, so neither has to touch the bags. All kinds share
 * one random generator, so the order of refills across kinds affects every later shuffle.
 */
#include "run/AugmentRotation.h"

#include <algorithm>
#include <utility>

namespace plimo {

AugmentRotation::AugmentRotation(std::vector<AugmentRow> rows, int seed)
    : _random(static_cast<uint64_t>(seed)) {
    IdSet taken;
    for (AugmentRow& row : rows) {
        // The id is copied into taken before the row is moved, and the first row with an id wins.
        if (row.id.empty() || !taken.insert(row.id).second) continue;
        _rows.push_back(std::move(row));
    }
}

int AugmentRotation::Remaining(std::string_view kind) const {
    return CountAvailable(kind, {});
}

int AugmentRotation::Total(std::string_view kind) const {
    return static_cast<int>(std::count_if(_rows.begin(), _rows.end(),
                                          [&](const AugmentRow& row) { return row.kind == kind; }));
}

AugmentRotation::Pool& AugmentRotation::GetPool(std::string_view kind) {
    auto it = _pools.find(kind);
    // Only an unknown kind builds a string and an empty pool; map references survive later
    // insertions.
    if (it == _pools.end()) it = _pools.emplace(std::string(kind), Pool{}).first;
    return it->second;
}

bool AugmentRotation::HasSelected(std::string_view id) const {
    return _selected.contains(id);
}

bool AugmentRotation::IsOwnRow(const AugmentRow* row) const {
    return std::any_of(_rows.begin(), _rows.end(),
                       [row](const AugmentRow& own) { return &own == row; });
}

bool AugmentRotation::Select(const AugmentRow* row) {
    // The address check comes before row->id is read, so a pointer from outside the deck is never
    // followed.
    if (!row || !IsOwnRow(row) || HasSelected(row->id)) return false;
    _selected.insert(row->id);
    // Release leaves this entry alone, which is how Draw still knows the card to hold back.
    _lastPick[row->kind] = row->id;
    return true;
}

void AugmentRotation::Release(std::string_view kind) {
    for (const AugmentRow& row : _rows) {
        if (row.kind == kind) _selected.erase(row.id);
    }
}

int AugmentRotation::CountAvailable(std::string_view kind, const IdSet& blocked) const {
    return static_cast<int>(std::count_if(_rows.begin(), _rows.end(), [&](const AugmentRow& row) {
        return row.kind == kind && !_selected.contains(row.id) && !blocked.contains(row.id);
    }));
}

const AugmentRow* AugmentRotation::TakeFromBag(Pool& pool, const IdSet& blocked) const {
    std::vector<const AugmentRow*>& bag = pool.bag;
    // Walking backwards means an erase shifts only entries already looked at.
    for (size_t i = bag.size(); i-- > 0;) {
        const AugmentRow* row = bag[i];
        if (_selected.contains(row->id)) {
            // A chosen card never comes back through this bag.
            bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A blocked card stays in the bag for a later draw.
        if (blocked.contains(row->id)) continue;
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(i));
        return row;
    }
    return nullptr;
}

void AugmentRotation::Refill(Pool& pool, std::string_view kind, const IdSet& blocked) {
    std::vector<const AugmentRow*>& bag = pool.bag;
    bag.clear();
    for (const AugmentRow& row : _rows) {
        if (row.kind == kind && !_selected.contains(row.id) && !blocked.contains(row.id)) {
            bag.push_back(&row);
        }
    }
    // Fisher-Yates: with four cards i runs 3, 2, 1, and j is picked from 0 to i.
    for (size_t i = bag.size(); i-- > 1;) {
        size_t j = static_cast<size_t>(_random.Next(0, static_cast<int>(i) + 1));
        std::swap(bag[i], bag[j]);
    }
    // The previous draw goes to the front, so it is dealt last.
    std::stable_partition(bag.begin(), bag.end(),
                          [&](const AugmentRow* row) { return pool.previous.contains(row->id); });
    if (!bag.empty()) pool.cycle += 1;
}

std::vector<const AugmentRow*> AugmentRotation::Draw(
    std::string_view kind, int count, const std::vector<const AugmentRow*>* exclude) {
    std::vector<const AugmentRow*> result;
    if (count <= 0) return result;
    IdSet blocked;
    if (exclude) {
        for (const AugmentRow* row : *exclude) {
            if (row) blocked.insert(row->id);
        }
    }
    // Right after a release the card just chosen would be back at once; it waits one draw
    // while enough others remain.
    if (auto last = _lastPick.find(kind);
        last != _lastPick.end() && !blocked.contains(last->second)) {
        IdSet withLast = blocked;
        withLast.insert(last->second);
        // With three cards available and three wanted, holding one back would leave two, so the
        // last pick stays drawable.
        if (CountAvailable(kind, withLast) >= count) blocked = std::move(withLast);
    }

    Pool& pool = GetPool(kind);
    bool refilled = false;
    // If the bag holds one card and three are wanted, that card is dealt and blocked, the refill
    // leaves it out, and two more follow.
    while (static_cast<int>(result.size()) < count) {
        if (const AugmentRow* row = TakeFromBag(pool, blocked)) {
            result.push_back(row);
            blocked.insert(row->id);
            continue;
        }
        // The refill already offered every card still allowed, so a second shortage ends the draw
        // with fewer than count.
        if (refilled) break;
        Refill(pool, kind, blocked);
        refilled = true;
    }

    // Replaced only after the loop, because Refill reads the old set.
    pool.previous.clear();
    for (const AugmentRow* row : result)
        pool.previous.insert(row->id);
    return result;
}

}  // namespace plimo
