/*
 * Checks how a dealer hands out cards of one kind from a shuffled bag: which rows it accepts, when
 * a card may come back, and what a refill or a reroll deals. Most tests build a small deck, draw
 * hands of three, and mark a pick with Select, which takes the card out of play until Release
 * returns its kind. Hands hold pointers into the dealer's own rows, so a hand is used only while
 * its dealer lives. Rules about order are run over many seeds, so that one lucky shuffle cannot
 * pass them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/SeededRandom.h"
#include "run/AugmentRotation.h"

namespace plimo::test {
namespace {

using Hand = std::vector<const AugmentRow*>;

constexpr int Seeds = 300;

AugmentRow Card(std::string id, std::string kind = "player") {
    AugmentRow row;
    row.id = std::move(id);
    row.kind = std::move(kind);
    return row;
}

// n cards "p0".."p(n-1)" of the player's kind and two hardship cards.
std::vector<AugmentRow> Deck(int n) {
    // The hardship cards ride along so that a player draw which mixed the kinds would be noticed.
    std::vector<AugmentRow> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(Card(std::string(1, 'p').append(std::to_string(i))));
    rows.push_back(Card("h0", "hardship"));
    rows.push_back(Card("h1", "hardship"));
    return rows;
}

// The set drops repeats, so a result smaller than the hand means a card was dealt twice. It also
// lets two hands be compared without regard to order.
std::set<std::string> Ids(const Hand& hand) {
    std::set<std::string> ids;
    for (const AugmentRow* row : hand)
        ids.insert(row->id);
    return ids;
}

// One offer as the run opens it: the kind comes back when two cards or fewer are left.
Hand Offer(AugmentRotation& dealer) {
    // With three cards left a full offer is still possible and nothing is released; at two the
    // chosen cards come back first.
    if (dealer.Remaining("player") <= 2) dealer.Release("player");
    return dealer.Draw("player", 3, nullptr);
}

// Of the five rows the blank id and the second "a" are dropped, which leaves a, b and c. A
// hardship total of 1 shows that the repeated "a" did not count under its other kind either. An
// empty kind is kept and counted as a kind of its own.
TEST(AugmentRotationTest, TheDeckKeepsTheFirstRowOfEachIdAndRefusesForeignRows) {
    std::vector<AugmentRow> rows = {Card("a"), Card(""), Card("b", "hardship"),
                                    Card("a", "hardship"), Card("c", "")};
    AugmentRotation dealer(rows, 7);
    ASSERT_EQ(dealer.Rows().size(), 3u);
    EXPECT_EQ(dealer.Total("player"), 1);
    EXPECT_EQ(dealer.Total("hardship"), 1);
    EXPECT_EQ(dealer.Total(""), 1);

    // The copy has the same contents at another address, so its refusal shows that Select goes by
    // the row's identity, not by its id.
    AugmentRow copy = dealer.Rows()[0];
    EXPECT_FALSE(dealer.Select(&copy)) << "only the deck's own rows";
    EXPECT_FALSE(dealer.Select(nullptr));
    EXPECT_TRUE(dealer.Select(&dealer.Rows()[0]));
    EXPECT_FALSE(dealer.Select(&dealer.Rows()[0])) << "already selected";
    EXPECT_TRUE(dealer.HasSelected("a"));
    EXPECT_EQ(dealer.Remaining("player"), 0);
    dealer.Release("player");
    EXPECT_EQ(dealer.Remaining("player"), 1);
    EXPECT_TRUE(dealer.Draw("player", 0, nullptr).empty());
}

TEST(AugmentRotationTest, OverManyRunsNoOfferRepeatsACardAndTheWholeDeckComesBeforeRepeats) {
    for (int deckSize : {4, 6, 7, 12}) {
        for (int seed = 0; seed < Seeds; ++seed) {
            SCOPED_TRACE("deck " + std::to_string(deckSize) + " seed " + std::to_string(seed));
            AugmentRotation dealer(Deck(deckSize), seed);
            // The picks come from a generator of their own, seeded from the loop's seed, so a
            // failure can be repeated from the traced deck and seed.
            engine::SeededRandom player(static_cast<uint64_t>(seed) + 99);
            std::vector<std::string> dealt;
            for (int offer = 0; offer < 12; ++offer) {
                Hand hand = Offer(dealer);
                ASSERT_FALSE(hand.empty());
                ASSERT_EQ(Ids(hand).size(), hand.size()) << "a card twice in one offer";
                for (const AugmentRow* row : hand) {
                    EXPECT_EQ(row->kind, "player");
                    dealt.push_back(row->id);
                }
                ASSERT_TRUE(dealer.Select(
                    hand[static_cast<size_t>(player.Next(static_cast<int>(hand.size())))]));
            }
            // Twelve offers of at least one card deal twelve or more, so even the largest deck
            // size stays within the list. With four cards, the first offer shows three and the
            // second must begin with the fourth.
            std::set<std::string> first(dealt.begin(), dealt.begin() + deckSize);
            EXPECT_EQ(first.size(), static_cast<size_t>(deckSize))
                << "the first cards dealt are the whole deck";
        }
    }
}

TEST(AugmentRotationTest, AfterARenewalTheLastPickWaitsOneDrawWhileEnoughOthersRemain) {
    for (int seed = 0; seed < Seeds; ++seed) {
        SCOPED_TRACE(seed);
        AugmentRotation dealer(Deck(6), seed);
        // Choose until the kind is renewed; the card chosen last must not be in the next draw.
        std::string last;
        for (int offer = 0; offer < 20; ++offer) {
            // Read before Offer, which releases the kind and so raises the count. Six cards fall
            // to two after four picks, so the renewals come at offers 4, 8, 12 and 16, and last is
            // already set at the first of them.
            const bool renewing = dealer.Remaining("player") <= 2;
            Hand hand = Offer(dealer);
            if (renewing) {
                EXPECT_FALSE(Ids(hand).contains(last)) << "offer " << offer;
            }
            ASSERT_FALSE(hand.empty());
            last = hand.back()->id;
            ASSERT_TRUE(dealer.Select(hand.back()));
        }
    }
    // With only three cards the last pick has to come back at once.
    AugmentRotation small(Deck(3), 1);
    // The draw takes the whole deck, so after the release a hand of three cannot be filled without
    // the card just picked.
    Hand first = small.Draw("player", 3, nullptr);
    ASSERT_TRUE(small.Select(first[0]));
    small.Release("player");
    EXPECT_TRUE(Ids(small.Draw("player", 3, nullptr)).contains(first[0]->id));
}

TEST(AugmentRotationTest, ARefilledBagDealsThePreviousDrawLast) {
    for (int seed = 0; seed < Seeds; ++seed) {
        SCOPED_TRACE(seed);
        AugmentRotation dealer(Deck(6), seed);
        // Nothing is selected in this test, so all six cards stay in play and two draws of three
        // empty the bag exactly.
        Hand first = dealer.Draw("player", 3, nullptr);
        Hand second = dealer.Draw("player", 3, nullptr);
        EXPECT_EQ(dealer.Cycle("player"), 1);
        // The bag is empty now: the refill holds all six, with the second draw at its bottom.
        Hand third = dealer.Draw("player", 3, nullptr);
        EXPECT_EQ(dealer.Cycle("player"), 2);
        EXPECT_EQ(Ids(third), Ids(first));
        // The refill is used up here: its top three matched the first draw, so its bottom three
        // must be the second.
        EXPECT_EQ(Ids(dealer.Draw("player", 3, nullptr)), Ids(second));
    }
}

// After the pick three cards remain, so the second Offer releases nothing. The bag holds one card,
// and the hand is completed from a refill in the middle of the draw, which raises the cycle to 2.
TEST(AugmentRotationTest, AFourCardDeckDealsTheLeftoverThenRefillsWithTheOfferedOnesLast) {
    for (int seed = 0; seed < Seeds; ++seed) {
        SCOPED_TRACE(seed);
        AugmentRotation dealer(Deck(4), seed);
        Hand first = Offer(dealer);
        ASSERT_EQ(first.size(), 3u);
        std::set<std::string> unchosen = {first[1]->id, first[2]->id};
        ASSERT_TRUE(dealer.Select(first[0]));
        EXPECT_EQ(dealer.Remaining("player"), 3);

        Hand second = Offer(dealer);
        ASSERT_EQ(second.size(), 3u);
        std::set<std::string> all = {"p0", "p1", "p2", "p3"};
        for (const AugmentRow* row : first)
            all.erase(row->id);
        // Taking the three offered ids from the four leaves exactly one, the card never dealt. Its
        // place in the hand matters here, while the two after it may come in either order.
        EXPECT_EQ(second[0]->id, *all.begin()) << "the card left in the bag comes first";
        EXPECT_EQ(Ids(Hand(second.begin() + 1, second.end())), unchosen);
        EXPECT_EQ(dealer.Cycle("player"), 2);
    }
}

TEST(AugmentRotationTest, ARerollNeverShowsTheOfferItReplacesAndMayComeUpShort) {
    for (int seed = 0; seed < Seeds; ++seed) {
        SCOPED_TRACE(seed);
        AugmentRotation dealer(Deck(7), seed);
        Hand offer = dealer.Draw("player", 3, nullptr);
        // Passing the shown hand keeps its cards out of the new one. Seven cards leave four
        // others, enough for three; the deck of five below leaves two, and the hand stays short
        // rather than showing a card again.
        Hand reroll = dealer.Draw("player", 3, &offer);
        ASSERT_EQ(reroll.size(), 3u);
        for (const AugmentRow* row : reroll)
            EXPECT_FALSE(Ids(offer).contains(row->id));

        AugmentRotation five(Deck(5), seed);
        Hand shown = five.Draw("player", 3, nullptr);
        Hand fewer = five.Draw("player", 3, &shown);
        EXPECT_EQ(fewer.size(), 2u) << "only two other cards exist";
        for (const AugmentRow* row : fewer)
            EXPECT_FALSE(Ids(shown).contains(row->id));
    }
}

TEST(AugmentRotationTest, AKindWithNothingLeftGivesAnEmptyDraw) {
    AugmentRotation dealer(Deck(2), 3);
    for (const AugmentRow& row : dealer.Rows()) {
        // The loop goes over the dealer's rows by reference because Select refuses a copy.
        if (row.kind == "hardship") {
            ASSERT_TRUE(dealer.Select(&row));
        }
    }
    EXPECT_TRUE(dealer.Draw("hardship", 3, nullptr).empty());
    EXPECT_EQ(dealer.Cycle("hardship"), 0) << "an empty refill is not a cycle";
    EXPECT_TRUE(dealer.Draw("nothing", 3, nullptr).empty());
    EXPECT_EQ(dealer.Draw("player", 3, nullptr).size(), 2u);
}

}  // namespace
}  // namespace plimo::test
