#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SeededRandom.h"
#include "services/AugmentRow.h"

namespace plimo {

// The run's card dealer. Each kind is dealt from a shuffled bag, so a run sees the whole deck of
// a kind before cards repeat; one draw never holds a card twice; the card chosen last is held
// back for one draw after its kind comes back; and the cards of the kind's previous draw go to
// the bottom of a refilled bag.
class AugmentRotation {
  public:
    using IdSet = std::set<std::string, std::less<>>;

    struct Pool {
        // Dealt from the back.
        std::vector<const AugmentRow*> bag;
        // The ids of the kind's last draw.
        IdSet previous;
        // How many times the bag was refilled with at least one card.
        int cycle = 0;
    };

    // Rows with an empty id and later rows repeating an id are left out of the deck.
    AugmentRotation(std::vector<AugmentRow> rows, int seed);

    // The deck; draws hand out pointers into it, stable for the dealer's life.
    const std::vector<AugmentRow>& Rows() const { return _rows; }
    // Rows of the kind not selected.
    int Remaining(std::string_view kind) const;
    int Total(std::string_view kind) const;
    int Cycle(std::string_view kind) { return GetPool(kind).cycle; }
    Pool& GetPool(std::string_view kind);
    bool HasSelected(std::string_view id) const;
    // False for a row that is not one of the deck's own, or one already selected.
    bool Select(const AugmentRow* row);
    // The kind's selected cards become available again.
    void Release(std::string_view kind);
    // Up to count rows of the kind, none of them in exclude.
    std::vector<const AugmentRow*> Draw(std::string_view kind, int count,
                                        const std::vector<const AugmentRow*>* exclude);

  private:
    bool IsOwnRow(const AugmentRow* row) const;
    int CountAvailable(std::string_view kind, const IdSet& blocked) const;
    const AugmentRow* TakeFromBag(Pool& pool, const IdSet& blocked) const;
    void Refill(Pool& pool, std::string_view kind, const IdSet& blocked);

    std::vector<AugmentRow> _rows;
    std::map<std::string, Pool, std::less<>> _pools;
    IdSet _selected;
    std::map<std::string, std::string, std::less<>> _lastPick;
    engine::SeededRandom _random;
};

}  // namespace plimo
