/*
 * Pins the behaviour of the fixed-capacity indicator containers: a sequence list read by one-based
 * position, a list of keyed entries that sorts, a small stack and a probing hash. Each test drives
 * one container through add, read and clear calls. It then checks the sentinel values returned
 * past the end, on an empty container and at capacity. The hash tests pin linear probing from a
 * caller-given start slot, the wrap past the last slot and the distinct answers for absent,
 * present, marked and full.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/indicators/hash_set.h"
#include "engine/indicators/seq_list.h"
#include "engine/indicators/small_stack.h"
#include "engine/indicators/sorted_seq_list.h"

namespace duzuvad {
namespace {

TEST(Containers, SeqListPositionsCountFromOne) {
    tseqlist list;
    list.add(5);
    list.add(9);
    EXPECT_EQ(list.get(1), 5);
    // get outside 1 … count answers -1, both past the end and at position 0.
    EXPECT_EQ(list.get(3), -1);
    EXPECT_EQ(list.get(0), -1);
    list.clear();
    list.add(7);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(1), 7);
    EXPECT_EQ(list.get(2), -1);  // the old 9 is no longer part of the list
}

TEST(Containers, SortedListKeepsEqualKeysInOrder) {
    tsortseqlist list;
    for (float key : {2.0f, 5.0f, 5.0f, 1.0f})
        list.add(key);
    // seq is the one-based add order; sort(true) orders by key descending and keeps add order
    // among equal keys, so the two 5.0 entries stay seq 2 then seq 3.
    list.sort(true);
    using E = tsortseqlist::Entry;
    EXPECT_EQ(list.get(1), (E{2, 5.0f, 0}));
    EXPECT_EQ(list.get(2), (E{3, 5.0f, 0}));
    EXPECT_EQ(list.get(3), (E{1, 2.0f, 0}));
    EXPECT_EQ(list.get(4), (E{4, 1.0f, 0}));
    // A position past count yields the all-sentinel entry {-1, -1.0, 0}.
    EXPECT_EQ(list.get(5), (E{-1, -1.0f, 0}));
    list.sort(false);
    EXPECT_EQ(list.get(1).seq, 4);
    EXPECT_EQ(list.get(4).key, 5.0f);
}

TEST(Containers, SortedListAddKeepsTheDatumTheSlotHeld) {
    tsortseqlist list;
    list.add_with_data(42, 1.5f);
    list.clear();
    list.add(3.0f);
    // clear followed by add leaves the slot's third field as it was, so the entry still carries 42
    // from the earlier add_with_data while seq and key are new.
    EXPECT_EQ(list.get(1), (tsortseqlist::Entry{1, 3.0f, 42}));
}

// Overruns are refused without writing anything.
TEST(Containers, CapacityOverrunsAreRefused) {
    tseqlist list;
    for (int k = 1; k <= tseqlist::kCapacity; ++k)
        ASSERT_TRUE(list.add(k));
    EXPECT_FALSE(list.add(-5));
    EXPECT_EQ(list.count(), tseqlist::kCapacity);
    EXPECT_EQ(list.get(tseqlist::kCapacity), tseqlist::kCapacity);

    tsortseqlist sorted;
    for (int k = 1; k <= tsortseqlist::kCapacity; ++k)
        ASSERT_TRUE(sorted.add_with_data(k, static_cast<float>(k)));
    EXPECT_FALSE(sorted.add(0.5f));
    EXPECT_FALSE(sorted.add_with_data(1, 0.5f));
    EXPECT_EQ(sorted.count(), tsortseqlist::kCapacity);

    tmystack stack;
    for (int k = 0; k < tmystack::kCapacity; ++k)
        ASSERT_TRUE(stack.push(k));
    EXPECT_FALSE(stack.push(99));
    // The stack holds 11, so the refused push leaves 10 on top.
    EXPECT_EQ(stack.count(), 11);
    EXPECT_EQ(stack.pop(), 10);
    stack.reset();
    EXPECT_EQ(stack.pop(), 0);  // empty: nothing to read
    EXPECT_EQ(stack.count(), 0);
}

TEST(Containers, HashInsertAndMarkOnce) {
    auto hash = std::make_unique<thash>();
    EXPECT_TRUE(hash->insert(17, 1234));
    EXPECT_FALSE(hash->insert(17, 1234));
    // find answers 0 when absent, 1 when present and 2 once marked; mark succeeds only on the
    // first call for a stored value.
    EXPECT_EQ(hash->find(17, 1234), 1);
    EXPECT_TRUE(hash->mark(17, 1234));
    EXPECT_FALSE(hash->mark(17, 1234));
    EXPECT_EQ(hash->find(17, 1234), 2);
    EXPECT_FALSE(hash->mark(17, 999));
    EXPECT_EQ(hash->find(17, 999), 0);
}

TEST(Containers, HashProbesPastCollisionsAndWraps) {
    auto hash = std::make_unique<thash>();
    const std::int32_t last = thash::kSlots - 1;
    EXPECT_TRUE(hash->insert(last, 1));
    EXPECT_TRUE(hash->insert(last, 2));  // wraps to slot 0
    EXPECT_TRUE(hash->insert(0, 3));     // slot 0 taken: goes to slot 1
    // find walks the same probe path: from the last slot (holding 1) through slot 0 (holding 2) to
    // slot 1, where 3 sits.
    EXPECT_EQ(hash->find(last, 3), 1);
    EXPECT_EQ(hash->find(0, 2), 1);
    // A negative start slot and the empty marker are handled, not written out of bounds.
    EXPECT_TRUE(hash->insert(-5, 8));
    EXPECT_EQ(hash->find(-5, 8), 1);
    // -1 is the empty marker, so it can be neither stored nor marked.
    EXPECT_FALSE(hash->insert(3, -1));
    EXPECT_FALSE(hash->mark(3, -1));
    hash->clear();
    EXPECT_EQ(hash->find(last, 1), 0);
}

TEST(Containers, FullHashReportsIt) {
    auto hash = std::make_unique<thash>();
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(thash::kSlots); ++k)
        ASSERT_TRUE(hash->insert(k, k));
    // With every slot taken the probe meets no empty slot to stop at, so find answers -1 rather
    // than 0 and insert fails, while stored values stay findable.
    EXPECT_EQ(hash->find(0, -7), -1);
    EXPECT_FALSE(hash->insert(0, -7));
    EXPECT_EQ(hash->find(5, 5), 1);
}

}  // namespace
}  // namespace duzuvad
