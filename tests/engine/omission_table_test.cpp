/*
 * Tests build_omission_table and its helpers on small histories written here in History, whose
 * slot 0 is a spare so draws sit in rows from 1. Each table test builds a table from a game type,
 * a view, a row range and options, then reads cells and footers by display column, found by
 * searching layout.columns. Separate tests cover column ordering and grouping, mapping issues and
 * counts to row ranges, and the predict row. A final test rebuilds every cell and footer of a
 * random history by walking back from each row to the number's previous hit.
 */
#include "engine/trends/omission_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "engine/data/shipped_types.h"

namespace duzuvad {
namespace {

// A history written in the test: slot 0 is the spare, as in the store.
struct History {
    // Starting with one default record makes the first added draw slot 1, matching the 1-based row
    // ranges that all(), issue_row_range and last_rows return.
    std::vector<DrawRecord> slots = std::vector<DrawRecord>(1);

    void add(std::int32_t issue, const std::vector<int>& main, const std::vector<int>& special) {
        // Value-initialised, so fields past the last special read as zero.
        DrawRecord r{};
        // Field 0 holds the issue; numbers follow from field 1, mains first and then specials, in
        // the order given.
        r[0] = issue;
        std::size_t f = 1;
        for (int n : main)
            r[f++] = n;
        for (int n : special)
            r[f++] = n;
        slots.push_back(r);
    }
    // The spare slot is not a draw.
    int count() const { return static_cast<int>(slots.size()) - 1; }
    DrawView view() const { return DrawView{slots.data(), count(), count()}; }
    // Every draw, inclusive: {1, 5} for five_draws.
    RowRange all() const { return {1, count()}; }
};

// Five draws of the home game (5 of 1-35 + 2 of 1-12), each column below exercising one rule.
History five_draws() {
    History h;
    // Across these draws main 1 falls in draws 1, 2 and 4, main 3 in draws 1 and 5, and main 35
    // never; special 7 falls in draws 1 and 4, and special 3 only in draw 1.
    h.add(2024001, {1, 2, 3, 4, 5}, {3, 7});
    h.add(2024002, {1, 6, 8, 9, 10}, {1, 2});
    h.add(2024003, {2, 6, 11, 12, 13}, {4, 5});
    h.add(2024004, {1, 14, 15, 16, 17}, {6, 7});
    h.add(2024005, {3, 18, 19, 20, 21}, {8, 9});
    return h;
}

int display_column(const OmissionTable& t, int number) {
    // Columns can be reordered, so the display index comes from a search of the layout; a number
    // not in it gives columns.size().
    const auto it = std::find(t.layout.columns.begin(), t.layout.columns.end(), number);
    return static_cast<int>(it - t.layout.columns.begin());
}

// A row of cells as the table shows them: "H" for a hit, "S" for a special hit, else the
// running omission.
std::string column_cells(const OmissionTable& t, int number) {
    const int c = display_column(t, number);
    std::string out;
    // Rows run top to bottom, one cell each, separated by single spaces.
    for (int r = 0; r < t.rows(); ++r) {
        const OmissionCell& cell = t.cell(r, c);
        if (!out.empty()) out += ' ';
        out += cell.kind == CellKind::hit           ? "H"
               : cell.kind == CellKind::special_hit ? "S"
                                                    : std::to_string(cell.omission);
    }
    return out;
}

TEST(OmissionTable, CellsAndFootersFollowEachNumber) {
    const History h = five_draws();
    // Default options build the main area, one column per main number: 35 for this game.
    const OmissionTable t = build_omission_table(home_game_type(), h.view(), h.all(), {});
    ASSERT_EQ(t.rows(), 5);
    ASSERT_EQ(t.columns(), 35);
    struct Case {
        int number;
        const char* cells;
        OmissionFooter footer;  // count, max, min, average, last, current
    };
    // Number 6 shows that a first hit after leading misses closes an omission counted from the
    // range's first row. Its omissions are 1 and then 0, so the sum is 1 over a count of 2, which
    // is 0.5 and rounds to 0.
    const Case cases[] = {
        // Successive hits end an omission of 0 and the running value restarts at 1; every hit,
        // the first row's too, counts: (0 + 1) / 3 rounds to 0.
        {1, "H H 1 H 1", {3, 1, 0, 0, 1, 1}},
        // 1 / 2 and 3 / 2: ties go to the even neighbour.
        {2, "H 1 H 1 2", {2, 1, 1, 0, 1, 2}},
        {3, "H 1 2 3 H", {2, 3, 3, 2, 3, 0}},
        {6, "1 H H 1 2", {2, 1, 0, 0, 0, 2}},
        // A hit in the first row only completes nothing.
        {5, "H 1 2 3 4", {1, kNoOmission, kNoOmission, kNoOmission, kNoOmission, 4}},
        // Never drawn: 9999 three times and the running value as the current omission.
        {35, "1 2 3 4 5", {0, kNoOmission, kNoOmission, kNoOmission, kNoOmission, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(column_cells(t, c.number), c.cells);
        // Footers are indexed like columns, by display position rather than by number.
        const OmissionFooter& f = t.footers[static_cast<std::size_t>(display_column(t, c.number))];
        EXPECT_EQ(f.count, c.footer.count);
        EXPECT_EQ(f.max, c.footer.max);
        EXPECT_EQ(f.min, c.footer.min);
        EXPECT_EQ(f.average, c.footer.average);
        EXPECT_EQ(f.last, c.footer.last);
        EXPECT_EQ(f.current, c.footer.current);
    }
    // Issues and texts hold one entry per row; a main-area row's text is each main number in two
    // digits, each followed by a space.
    EXPECT_EQ(t.issues.front(), 2024001);
    EXPECT_EQ(t.texts.front(), "01 02 03 04 05 ");
}

TEST(OmissionTable, DrawTextChoosesTheHitsAndTheText) {
    const History h = five_draws();
    struct Case {
        OmissionArea area;
        DrawTextShow show;
        int number;
        const char* cells;
        const char* first_text;
    };
    // With show special, main-area hits come from the specials alone, so column 7 hits in draws 1
    // and 4 and the text lists only the specials. With show both, the specials are added as
    // special hits and the text joins the mains, a bar and the comma-ended specials.
    const Case cases[] = {
        {OmissionArea::main, DrawTextShow::special, 7, "H 1 2 H 1", "03 07 "},
        {OmissionArea::main, DrawTextShow::special, 1, "1 H 1 2 3", "03 07 "},
        // Special 07 is a special hit in column 07; 03, both a main and a special number of the
        // first draw, is found before the "| " and stays a main hit.
        {OmissionArea::main, DrawTextShow::both, 7, "S 1 2 S 1", "01 02 03 04 05 | 03,07,"},
        {OmissionArea::main, DrawTextShow::both, 3, "H 1 2 3 H", "01 02 03 04 05 | 03,07,"},
        {OmissionArea::main, DrawTextShow::both, 8, "1 H 1 2 S", "01 02 03 04 05 | 03,07,"},
        // The special table ignores the draw text choice.
        {OmissionArea::special, DrawTextShow::main, 7, "H 1 2 H 1", "03 07 "},
        {OmissionArea::special, DrawTextShow::both, 12, "1 2 3 4 5", "03 07 "},
        // Tails: 10 hits 0, and 01 and 21 the same tail.
        {OmissionArea::tail, DrawTextShow::main, 0, "1 H 1 2 H", "1 2 3 4 5 "},
        {OmissionArea::tail, DrawTextShow::main, 1, "H H H H H", "1 2 3 4 5 "},
        {OmissionArea::tail, DrawTextShow::both, 7, "S 1 2 H 1", "1 2 3 4 5 | 3,7,"},
        {OmissionArea::tail, DrawTextShow::both, 4, "H 1 S H 1", "1 2 3 4 5 | 3,7,"},
        {OmissionArea::tail, DrawTextShow::special, 3, "H 1 2 3 4", "3 7 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.area) << "/"
                                          << static_cast<int>(c.show) << "/" << c.number);
        OmissionTableOptions o;
        o.area = c.area;
        o.show = c.show;
        // Each case builds its own table from the same history, since area and show change both
        // the columns and the hits.
        const OmissionTable t = build_omission_table(home_game_type(), h.view(), h.all(), o);
        EXPECT_EQ(column_cells(t, c.number), c.cells);
        EXPECT_EQ(t.texts.front(), c.first_text);
    }
}

TEST(OmissionTable, ColumnsOfEachArea) {
    const History h = five_draws();
    OmissionTableOptions o;
    o.area = OmissionArea::special;
    // The special area spans the type's specials, 1 to 12 here; the tail area spans the ten last
    // digits.
    const OmissionTable special = build_omission_table(home_game_type(), h.view(), h.all(), o);
    std::vector<int> expected(12);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(special.layout.columns, expected);
    o.area = OmissionArea::tail;
    const OmissionTable tail = build_omission_table(home_game_type(), h.view(), h.all(), o);
    EXPECT_EQ(tail.layout.columns, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Column headings pad main and special numbers to two digits but show a tail as one digit.
    EXPECT_EQ(column_text(OmissionArea::main, 7), "07");
    EXPECT_EQ(column_text(OmissionArea::special, 12), "12");
    EXPECT_EQ(column_text(OmissionArea::tail, 7), "7");
}

TEST(OmissionTable, PredictDrawRowAndItsText) {
    History h = five_draws();
    // The predict row is a record with issue kPredictIssue, appended after the last drawn one.
    h.add(kPredictIssue, {2, 9, 17, 30, 35}, {1, 2});
    // Two drawn rows plus the predict row: draws 4 and 5, then the predicted numbers.
    const OmissionTable t =
        build_omission_table(home_game_type(), h.view(), last_drawn_rows(h.view(), 2), {});
    ASSERT_EQ(t.rows(), 3);
    // issue_text shows the predict row by a label instead of its issue number.
    EXPECT_EQ(issue_text(t.issues.back()), "预测区");
    EXPECT_EQ(issue_text(t.issues.front()), "2024004");
    EXPECT_EQ(t.texts.back(), "02 09 17 30 35 ");
    // 35 is absent from draws 4 and 5, so its omission runs 1, 2, and the predicted pick makes a
    // hit.
    EXPECT_EQ(column_cells(t, 35), "1 2 H");
}

struct OrderCase {
    // Input numbers in ascending order, then the order code, the part count, and the expected
    // display columns with the group index of each.
    std::vector<int> ascending;
    int order;
    int parts;
    std::vector<int> columns;
    std::vector<int> group;
};

std::vector<int> range_of(int from, int to) {
    // Inclusive at both ends: range_of(1, 3) is {1, 2, 3}.
    std::vector<int> v(static_cast<std::size_t>(to - from + 1));
    std::iota(v.begin(), v.end(), from);
    return v;
}

// Group sizes of a layout, in order.
std::vector<int> group_sizes(const std::vector<int>& group) {
    std::vector<int> sizes;
    // Counts runs of equal group ids, so {0, 0, 1} gives {2, 1}; this relies on each group's
    // columns being adjacent.
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (i == 0 || group[i] != group[i - 1]) sizes.push_back(0);
        ++sizes.back();
    }
    return sizes;
}

TEST(OmissionColumns, EachOrderGivesItsColumnsAndGroups) {
    // Prime order puts 1 with the primes ahead of the composites, and parity order puts evens
    // first. An order from 3 to 20 groups by remainder in ascending remainder order, so order 3 on
    // 1..10 gives remainders 0, 1 and 2. In these cases the part count shapes only the regular
    // order.
    const OrderCase cases[] = {
        {range_of(1, 12),
         kPrimeOrder,
         3,
         {1, 2, 3, 5, 7, 11, 4, 6, 8, 9, 10, 12},
         {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}},
        {range_of(1, 9), kParityOrder, 3, {2, 4, 6, 8, 1, 3, 5, 7, 9}, {0, 0, 0, 0, 1, 1, 1, 1, 1}},
        {range_of(1, 10), 3, 3, {3, 6, 9, 1, 4, 7, 10, 2, 5, 8}, {0, 0, 0, 1, 1, 1, 1, 2, 2, 2}},
        // No number leaves remainder 0: the groups count only those that hold a column.
        {range_of(1, 5), 20, 3, {1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}},
        // Tail digits: 0 counts as composite.
        {range_of(0, 9),
         kPrimeOrder,
         2,
         {1, 2, 3, 5, 7, 0, 4, 6, 8, 9},
         {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
        {range_of(1, 7), kRegularOrder, 3, {1, 2, 3, 4, 5, 6, 7}, {0, 0, 1, 1, 2, 2, 2}},
        // More parts than columns: empty parts are skipped.
        {range_of(0, 3), kRegularOrder, 6, {0, 1, 2, 3}, {0, 1, 2, 3}},
        // An unknown order is the regular one.
        {range_of(1, 4), 21, 2, {1, 2, 3, 4}, {0, 0, 1, 1}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "order " << c.order << " of " << c.columns.size());
        const ColumnLayout layout = order_columns(c.ascending, c.order, c.parts);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.group, c.group);
    }
}

TEST(OmissionColumns, RegularPartsAreCountDivPartsTheLastOneLonger) {
    struct Case {
        int count;
        int parts;
        std::vector<int> sizes;
    };
    // Each part gets count / parts numbers, and the last count % parts parts get one more. 35 in 3
    // is 11 remainder 2, giving 11, 12, 12; 33 in 15 is 2 remainder 3, giving twelve 2s then three
    // 3s.
    const Case cases[] = {{35, 3, {11, 12, 12}},
                          {35, 5, {7, 7, 7, 7, 7}},
                          {33, 15, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3}},
                          {35, 1, {17, 18}},                                // clamped to 2 parts
                          {12, 40, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}};  // clamped to 15
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " in " << c.parts);
        // The regular order never moves a number; only the group boundaries change.
        const ColumnLayout layout = order_columns(range_of(1, c.count), kRegularOrder, c.parts);
        EXPECT_EQ(layout.columns, range_of(1, c.count));
        EXPECT_EQ(group_sizes(layout.group), c.sizes);
    }
}

TEST(OmissionColumns, OrderNamesAndFilters) {
    // Names are indexed by order code: three codes for regular, prime and parity, then one
    // remainder order for each divisor from 3 to 20, 21 names in all.
    const std::vector<std::string> names = column_order_names();
    ASSERT_EQ(names.size(), 21u);
    EXPECT_EQ(names[kRegularOrder], "常规顺序");
    EXPECT_EQ(names[kPrimeOrder], "按质合");
    EXPECT_EQ(names[kParityOrder], "按奇偶");
    EXPECT_EQ(names[3], "按除3余数");
    EXPECT_EQ(names[20], "按除20余数");
    ASSERT_EQ(column_filter_names().size(), 8u);
    EXPECT_EQ(column_filter_names()[5], "显示0路号");

    // Numbers 0..9 each filter shows.
    const std::vector<std::vector<int>> shown = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                                 {1, 3, 5, 7, 9},
                                                 {0, 2, 4, 6, 8},
                                                 {1, 2, 3, 5, 7},
                                                 {0, 4, 6, 8, 9},
                                                 {0, 3, 6, 9},
                                                 {1, 4, 7},
                                                 {2, 5, 8}};
    // Filters in order: all, odd, even, prime with 1, composite with 0, then remainder 0, 1 and 2
    // on division by 3.
    for (int filter = 0; filter < 8; ++filter) {
        std::vector<int> got;
        for (int n = 0; n <= 9; ++n)
            if (column_shown(filter, n)) got.push_back(n);
        EXPECT_EQ(got, shown[static_cast<std::size_t>(filter)]) << filter;
    }
    // An unknown filter index hides nothing.
    EXPECT_TRUE(column_shown(99, 4));
}

TEST(OmissionRows, IssueRangesAndLastRows) {
    History h;
    // Six draws, issues 2024001 to 2024006, in rows 1 to 6.
    for (int i = 1; i <= 6; ++i)
        h.add(2024000 + i, {1, 2, 3, 4, 5}, {1, 2});
    struct Case {
        std::int32_t from;
        std::int32_t to;
        int first;
        int last;
    };
    // Rows are found by issue: a reversed pair is swapped, and a bound outside the stored issues
    // clamps to the first or last row.
    const Case cases[] = {
        {2024002, 2024004, 2, 4}, {2024003, 2024003, 3, 3},
        {2024005, 2024002, 2, 5},  // "from" after "to": the draws between
        {2024003, 2025001, 3, 6},  // a "to" no longer stored: to the last draw
        {2023001, 2024002, 1, 2},  // a "from" no longer stored: from the first draw
        {2023001, 2025001, 1, 6},
    };
    for (const Case& c : cases) {
        const RowRange r = issue_row_range(h.view(), c.from, c.to);
        EXPECT_EQ(r.from, c.first) << c.from << ".." << c.to;
        EXPECT_EQ(r.to, c.last) << c.from << ".." << c.to;
    }
    // An empty history gives an empty range.
    EXPECT_EQ(issue_row_range(History{}.view(), 2024001, 2024002).rows(), 0);

    // The last 4 of six rows start at row 3; a count of 0, or one above the history, takes every
    // row.
    EXPECT_EQ(last_rows(h.view(), 4).from, 3);
    EXPECT_EQ(last_rows(h.view(), 0).rows(), 6);
    EXPECT_EQ(last_rows(h.view(), 100).rows(), 6);
    h.add(kPredictIssue, {1, 2, 3, 4, 5}, {1, 2});
    // Once the predict row is appended it counts as one of the last rows, so the last four now
    // start at row 4.
    EXPECT_EQ(last_rows(h.view(), 4).from, 4);
    // last_drawn_rows counts only drawn rows and adds the predict row on top: drawn rows 3 to 6
    // plus row 7.
    const RowRange drawn = last_drawn_rows(h.view(), 4);
    EXPECT_EQ(drawn.from, 3);
    EXPECT_EQ(drawn.to, 7);
    EXPECT_EQ(last_drawn_rows(h.view(), 0).rows(), 7);
    EXPECT_EQ(last_drawn_rows(History{}.view(), 4).rows(), 0);

    // Rows beyond the history are dropped rather than read.
    const OmissionTable t = build_omission_table(home_game_type(), h.view(), {5, 900}, {});
    // Rows 5 to 900 clamp to rows 5 to 7 of the seven stored; a default-constructed range builds
    // no rows.
    EXPECT_EQ(t.rows(), 3);
    EXPECT_EQ(build_omission_table(home_game_type(), h.view(), {}, {}).rows(), 0);
}

// Omissions above 255 must not wrap.
TEST(OmissionTable, LongOmissionsKeepTheirValue) {
    // Main 35 falls only in draws 1 and 400 of 600. Row index 398 is draw 399, which is 398 rows
    // after draw 1. The one closed omission is 398, averaged over both hits to 199, and draws 401
    // to 600 leave a current omission of 200.
    History h;
    for (int i = 1; i <= 600; ++i)
        h.add(
            i,
            i == 1 || i == 400 ? std::vector<int>{35, 2, 3, 4, 5} : std::vector<int>{1, 2, 3, 4, 5},
            {1, 2});
    const OmissionTable t = build_omission_table(home_game_type(), h.view(), h.all(), {});
    const int c = display_column(t, 35);
    EXPECT_EQ(t.cell(398, c).omission, 398);
    const OmissionFooter& f = t.footers[static_cast<std::size_t>(c)];
    EXPECT_EQ(f.max, 398);
    EXPECT_EQ(f.last, 398);
    EXPECT_EQ(f.average, 199);
    EXPECT_EQ(f.current, 200);
}

// Cells and footers against a walk back from each row to the number's previous hit.
TEST(OmissionTable, AgreesWithAWalkBackOverARandomHistory) {
    // A fixed seed keeps the history, and so any failure, reproducible.
    std::mt19937 rng(20241213);
    History h;
    std::vector<int> pool = range_of(1, 35);
    std::vector<int> spool = range_of(1, 12);
    for (int i = 1; i <= 500; ++i) {
        // Shuffling each pool and taking its head gives five distinct mains and two distinct
        // specials per draw.
        std::shuffle(pool.begin(), pool.end(), rng);
        std::shuffle(spool.begin(), spool.end(), rng);
        std::vector<int> main(pool.begin(), pool.begin() + 5);
        std::vector<int> special(spool.begin(), spool.begin() + 2);
        std::sort(main.begin(), main.end());
        std::sort(special.begin(), special.end());
        h.add(2000000 + i, main, special);
    }
    const CurrentType type = home_game_type();
    for (const DrawTextShow show : {DrawTextShow::main, DrawTextShow::both}) {
        for (const OmissionArea area : {OmissionArea::main, OmissionArea::tail}) {
            OmissionTableOptions o;
            o.area = area;
            o.show = show;
            // Order 7 groups columns by remainder, so display index and number differ and every
            // lookup must go through the layout.
            o.order = 7;
            // Starting at row 37 leaves earlier draws outside the range; hits before it must not
            // shorten the first omissions.
            const RowRange range{37, 480};
            const OmissionTable t = build_omission_table(type, h.view(), range, o);
            ASSERT_EQ(t.rows(), range.rows());
            for (int c = 0; c < t.columns(); ++c) {
                const int number = t.layout.columns[static_cast<std::size_t>(c)];
                // A hit is any of the first 5 fields, or 7 when specials are shown, matched by
                // value or, in the tail area, by last digit. It does not tell a hit from a special
                // hit, so only "not a miss" is asserted.
                const auto hit_in = [&](int row) {
                    const DrawRecord& r = h.slots[static_cast<std::size_t>(range.from + row)];
                    const int fields = show == DrawTextShow::both ? 7 : 5;
                    for (int f = 1; f <= fields; ++f) {
                        const int n = r[static_cast<std::size_t>(f)];
                        if ((area == OmissionArea::tail ? n % 10 : n) == number) return true;
                    }
                    return false;
                };
                std::int64_t count = 0, sum = 0, max = -1, min = -1, last = -1, current = 0;
                for (int row = 0; row < t.rows(); ++row) {
                    int back = 0;  // rows since the previous hit within the range
                    // With no earlier hit in the range, back stops at row, so it counts from the
                    // range's first row.
                    while (back < row && !hit_in(row - back - 1))
                        ++back;
                    if (hit_in(row)) {
                        ASSERT_NE(t.cell(row, c).kind, CellKind::miss) << number << "@" << row;
                        ++count;
                        // A first-row hit counts but closes no omission, as in the hand-made
                        // cases.
                        if (row == 0) continue;
                        sum += back;
                        max = std::max(max, std::int64_t{back});
                        // -1 marks "no minimum yet"; omissions themselves are never negative.
                        min = min < 0 ? back : std::min(min, std::int64_t{back});
                        last = back;
                        current = 0;
                    } else {
                        // A miss's running value is one more than the rows already missed.
                        const int running = back + 1;
                        ASSERT_EQ(t.cell(row, c).kind, CellKind::miss) << number << "@" << row;
                        ASSERT_EQ(t.cell(row, c).omission, running) << number << "@" << row;
                        current = running;
                    }
                }
                const OmissionFooter& f = t.footers[static_cast<std::size_t>(c)];
                EXPECT_EQ(f.count, count) << number;
                // With no closed omission, max, min, last and average all read kNoOmission.
                const bool none = last < 0;
                EXPECT_EQ(f.max, none ? kNoOmission : max) << number;
                EXPECT_EQ(f.min, none ? kNoOmission : min) << number;
                EXPECT_EQ(f.last, none ? kNoOmission : last) << number;
                // Under the default rounding mode this rounds half to even, as the table does. It
                // is used only when an omission has closed, so count is then non-zero.
                const double average = std::nearbyint(static_cast<double>(sum) / count);
                EXPECT_EQ(f.average, none ? kNoOmission : static_cast<std::int32_t>(average))
                    << number;
                EXPECT_EQ(f.current, current) << number;
            }
        }
    }
}

}  // namespace
}  // namespace duzuvad
