/*
 * Computes the values of the combination codes from formula values already evaluated, and the
 * class counts and value names that go with them. Pattern types 0..13 pair a single-choice and a
 * group-choice form over one family of classes. Single choice writes each formula's class as a
 * digit in base class-count, first formula highest. Group choice ranks the sorted classes among
 * all non-decreasing tuples. pattern_names lists names in that same order, so a name's position
 * equals its value. Three-formula types 14..30 and several_formula_feature give numeric features,
 * wrapped to 32 bits.
 */
#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/indicators/composite_indicator.h"

namespace duzuvad {
namespace {

// The last digit, also of a negative value.
int tail(std::int64_t x) {
    // A worked case: -27 and 27 both give 7.
    return static_cast<int>(std::llabs(x) % 10);
}
int remainder3(std::int64_t x) {
    // Adding 3 lifts C++'s negative remainder into 0..2: -4 % 3 is -1, which becomes 2.
    return static_cast<int>((x % 3 + 3) % 3);
}
int band(std::int64_t x) {
    // Bands by last digit: 0..2 give 0, 3..5 give 1, 6..9 give 2, so 47 falls in band 2.
    return tail(x) <= 2 ? 0 : tail(x) <= 5 ? 1 : 2;
}

// Pattern types 0..13 come in pairs (single choice, group choice) over one family of classes.
enum class Family { odd, prime, high_tail, band, remainder3, repeat, neighbour };

Family family_of(int type) {
    // Types pair up as 0/1 odd, 2/3 prime, 4/5 high_tail, 6/7 band, 8/9 remainder3, 10/11 repeat,
    // 12/13 neighbour; callers keep type within 0..13 before this cast.
    return static_cast<Family>(type / 2);
}
int class_count(Family f) {
    // odd, prime and high_tail have two classes; band, remainder3, repeat and neighbour have
    // three.
    return f == Family::odd || f == Family::prime || f == Family::high_tail ? 2 : 3;
}

template <std::size_t N>
int class_of(Family f, std::int32_t x, const std::array<std::int32_t, N>& back1,
             const std::array<std::int32_t, N>& back2) {
    auto among = [x](const std::array<std::int32_t, N>& values) {
        return std::find(values.begin(), values.end(), x) != values.end();
    };
    switch (f) {
        case Family::odd:
            // Odd negative values also give 1, since C++ integers are two's complement.
            return static_cast<int>(x & 1);
        case Family::prime:
            return is_prime(x) ? 1 : 0;
        case Family::high_tail:
            return tail(x) > 4 ? 1 : 0;
        case Family::band:
            return band(x);
        case Family::remainder3:
            return remainder3(x);
        case Family::repeat:  // 复 0, 隔 1, 中 2
            // x is looked for among all formula values of the earlier draws, not only at its own
            // position; the draw before takes precedence over two draws before.
            return among(back1) ? 0 : among(back2) ? 1 : 2;
        case Family::neighbour:  // 邻 0, 孤 1, 传 2
            // A value repeated from the draw before is class 2 even when it also lies next to one;
            // otherwise any value of the draw before one away makes it class 0.
            if (among(back1)) return 2;
            for (std::int32_t b : back1)
                if (std::llabs(std::int64_t{x} - b) == 1) return 0;
            return 1;
    }
    // Not reached for the enumerators; it keeps every path returning.
    return 0;
}

// The sorted classes' position among all non-decreasing class tuples in lexicographic order:
// for two values and three classes the list 0, 1, 2, 11, 12, 22.
template <std::size_t N>
int group_index(std::array<int, N> classes, int count) {
    // Sorting makes group choice ignore which formula had which class.
    std::sort(classes.begin(), classes.end());
    std::array<int, N> t{};
    // Tuples are walked from all zeros; classes (2,0) sort to (0,2) and are reached at index 2,
    // after 00 and 01.
    for (int index = 0;; ++index) {
        if (t == classes) return index;
        // The next non-decreasing tuple.
        std::size_t i = N;
        // The rightmost position below the top class is raised and every later position copies it,
        // so 02 becomes 11.
        while (i > 0 && t[i - 1] == count - 1)
            --i;
        // Every in-range tuple is met before this point, so 0 here means a class outside
        // 0..count-1.
        if (i == 0) return 0;
        ++t[i - 1];
        for (std::size_t j = i; j < N; ++j)
            t[j] = t[i - 1];
    }
}

template <std::size_t N>
std::int32_t small_pattern(int type, const std::array<std::int32_t, N>& now,
                           const std::array<std::int32_t, N>& back1,
                           const std::array<std::int32_t, N>& back2) {
    // Types outside 0..13 give 0.
    if (type < 0 || type > 13) return 0;
    const Family f = family_of(type);
    const int count = class_count(f);
    std::array<int, N> classes{};
    for (std::size_t i = 0; i < N; ++i)
        classes[i] = class_of(f, now[i], back1, back2);
    // Odd types are the group-choice forms.
    if (type % 2 == 1) return group_index(classes, count);
    int value = 0;
    // For the odd family with values 3 and 4 the classes are 1 and 0, giving 1 * 2 + 0 = 2.
    for (int c : classes)
        value = value * count + c;
    return value;
}

// Exact "nearest to the mean rounded to one decimal" in tenths, halves to even.
std::int64_t mean_in_tenths(std::int64_t sum, std::int64_t k) {
    // Division truncates toward zero, so for negative sums the next step moves to the floor.
    std::int64_t tenths = sum * 10 / k;
    std::int64_t rest = sum * 10 % k;
    // With sum -1 and k 3: -10 / 3 is -3 with rest -1, which becomes -4 with rest 2, so rest
    // always lies in 0..k-1.
    if (rest < 0) {
        --tenths;
        rest += k;
    }
    // With sum 5 and k 3: 16 with rest 2, and 4 > 3 rounds up to 17, which is 1.7.
    if (2 * rest > k || (2 * rest == k && (tenths & 1) != 0)) ++tenths;
    return tenths;
}

std::int32_t wrap(std::int64_t v) {
    // The conversion keeps the low 32 bits (modulo 2^32 since C++20).
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t two_formula_pattern(int type, const std::array<std::int32_t, 2>& now,
                                 const std::array<std::int32_t, 2>& back1,
                                 const std::array<std::int32_t, 2>& back2) {
    // With two formulas, only types 0..13 give non-zero values.
    return small_pattern(type, now, back1, back2);
}

std::int32_t three_formula_pattern(int type, const std::array<std::int32_t, 3>& now,
                                   const std::array<std::int32_t, 3>& back1,
                                   const std::array<std::int32_t, 3>& back2) {
    if (type <= 13) return small_pattern(type, now, back1, back2);
    const std::int64_t a = now[0], b = now[1], c = now[2];
    // Gaps between neighbouring formulas in formula order, and between the outer two.
    const std::int64_t ab = std::llabs(a - b), bc = std::llabs(b - c), ac = std::llabs(a - c);
    auto same_class = [&](auto class_of_value) {
        int n = 0;
        for (std::size_t i = 0; i < 3; ++i)
            n += class_of_value(now[i]) == class_of_value(back1[i]);
        return n;
    };
    switch (type) {
        case 14:
            return wrap(std::llabs(ab - bc));
        case 15:
            return wrap(a + 2 * b + 3 * c);
        case 16: {
            // Equal gaps are transitive, so equal_pairs is 0, 1 or 3: all gaps equal gives 1,
            // exactly one equal pair gives 2, none gives 3.
            const int equal_pairs = (ab == bc) + (bc == ac) + (ab == ac);
            return equal_pairs == 3 ? 1 : equal_pairs == 1 ? 2 : 3;
        }
        case 17: {
            int n = 0;
            for (std::int32_t x : now)
                n += std::find(back1.begin(), back1.end(), x) != back1.end();
            return n;
        }
        case 18:
            return wrap(std::max({a - c + 9, ab, bc}));
        case 19:
            return wrap(std::max({a, b, c}) - std::min({a, b, c}));
        case 20:
            // Truncates toward zero, so a sum of -4 gives -1.
            return wrap((a + b + c) / 3);
        case 21:
            return wrap(std::max({a, b, c}));
        case 22: {
            const std::int64_t m = mean_in_tenths(a + b + c, 3);
            const std::int64_t da = std::llabs(10 * a - m), db = std::llabs(10 * b - m),
                               dc = std::llabs(10 * c - m);
            // Distances are in tenths to the rounded mean; a wins only when strictly nearest, and
            // a tie between b and c goes to c. Values 1, 2, 3: mean 20, distances 10, 0, 10,
            // result 2.
            if (da < db && da < dc) return wrap(a);
            return wrap(db < dc ? b : c);
        }
        case 23:
            return wrap(std::min({a, b, c}));
        case 24:
            return wrap(a + b + c);
        case 25:
            return tail(a + b + c);
        case 26:
            // Types 26..30 count positions whose class matches the class at the same position one
            // draw back; type 30 counts equal values.
            return same_class([](std::int32_t x) { return x & 1; });
        case 27:
            return same_class([](std::int32_t x) { return is_prime(x); });
        case 28:
            return same_class([](std::int32_t x) { return remainder3(x); });
        case 29:
            return same_class([](std::int32_t x) { return tail(x) < 5; });
        case 30:
            return same_class([](std::int32_t x) { return x; });
        default:
            return 0;
    }
}

std::int32_t several_formula_feature(int type, const std::vector<std::int32_t>& v,
                                     const std::vector<std::int32_t>& back1) {
    const auto k = static_cast<std::int64_t>(v.size());
    auto count_if = [&](auto pred) {
        return static_cast<std::int32_t>(std::count_if(v.begin(), v.end(), pred));
    };
    std::int64_t sum = 0;
    for (std::int32_t x : v)
        sum += x;
    std::vector<std::int64_t> gaps;
    for (std::size_t i = 1; i < v.size(); ++i)
        gaps.push_back(std::llabs(std::int64_t{v[i]} - v[i - 1]));
    if (type >= 15 && type <= 26) {
        // Types 15..17 count values with remainder 0..2 by 3, 18..21 remainder 0..3 by 4, 22..26
        // remainder 0..4 by 5; type 20 counts x % 4 == 2.
        const int divisor = type <= 17 ? 3 : type <= 21 ? 4 : 5;
        const int remainder = type - (type <= 17 ? 15 : type <= 21 ? 18 : 22);
        return count_if([&](std::int32_t x) { return x % divisor == remainder; });
    }
    switch (type) {
        case 0:
            return count_if([](std::int32_t x) { return (x & 1) != 0; });
        case 1:
            return count_if([](std::int32_t x) { return is_prime(x); });
        case 2:
            // For v = {1, 2}: (6 + 2) / 4 = 2.
            return wrap((2 * sum + k) / (2 * k));  // truncate(sum / k + 0.5)
        case 3: {
            std::set<int> tails;
            for (std::int32_t x : v)
                tails.insert(tail(x));
            return static_cast<std::int32_t>(tails.size());
        }
        case 4:
            return static_cast<std::int32_t>(std::set<std::int32_t>(v.begin(), v.end()).size());
        case 5:
            return count_if([&](std::int32_t x) {
                return std::find(back1.begin(), back1.end(), x) != back1.end();
            });
        case 6: {
            std::int32_t n = 0;
            // Compares position by position over the shorter of the two lists, so an empty back1
            // gives 0.
            for (std::size_t i = 0; i < v.size() && i < back1.size(); ++i)
                n += v[i] == back1[i];
            return n;
        }
        case 7:
            return wrap(std::int64_t{*std::max_element(v.begin(), v.end())} -
                        *std::min_element(v.begin(), v.end()));
        case 8:
            // Gaps follow formula order, unsorted; fewer than two values give -1 here and 999999
            // for the smallest gap.
            return gaps.empty() ? -1 : wrap(*std::max_element(gaps.begin(), gaps.end()));
        case 9:
            return gaps.empty() ? 999999 : wrap(*std::min_element(gaps.begin(), gaps.end()));
        case 10:
            return static_cast<std::int32_t>(
                std::set<std::int64_t>(gaps.begin(), gaps.end()).size());
        case 11:
            return count_if([](std::int32_t x) { return tail(x) >= 5; });
        case 12:
            return count_if([](std::int32_t x) { return tail(x) >= 6; });
        case 13:
            return count_if([](std::int32_t x) { return tail(x) >= 3 && tail(x) <= 5; });
        case 14:
            return count_if([](std::int32_t x) { return tail(x) <= 2; });
        case 27:
            return wrap(sum);
        case 28:
            return tail(sum);
        case 29: {
            std::int64_t tails = 0;
            for (std::int32_t x : v)
                tails += tail(x);
            return wrap(tails);
        }
        default:
            return 0;
    }
}

int pattern_value_class(int type, std::int32_t x) {
    if (type < 0 || type > 9) return 0;
    // Families 0..4 never read the earlier draws, so zero-filled arrays suffice.
    return class_of(family_of(type), x, std::array<std::int32_t, 1>{},
                    std::array<std::int32_t, 1>{});
}

int pattern_class_count(int type) {
    return type < 0 || type > 13 ? 0 : class_count(family_of(type));
}

std::vector<std::string> pattern_names(int formula_count, int type) {
    // Names exist only for pattern types and for two or three formulas.
    if ((formula_count != 2 && formula_count != 3) || type < 0 || type > 13) return {};
    const Family f = family_of(type);
    const bool group = type % 2 == 1;
    static const std::vector<std::string> kClassNames[] = {
        {"偶", "奇"},       {"合", "质"},       {"小", "大"},       {"小", "中", "大"},
        {"零", "壹", "贰"}, {"复", "隔", "中"}, {"邻", "孤", "传"},
    };
    std::vector<std::string> classes = kClassNames[static_cast<int>(f)];
    // The group form of the remainder family uses its own class labels.
    if (group && f == Family::remainder3) classes = {"0路", "1路", "2路"};
    const int count = class_count(f);
    std::vector<std::string> names;
    if (!group) {
        int total = 1;
        for (int i = 0; i < formula_count; ++i)
            total *= count;
        for (int value = 0; value < total; ++value) {
            std::string name;
            // Digits are taken highest first, as in small_pattern; type 0 with two formulas yields
            // 偶偶, 偶奇, 奇偶, 奇奇 for values 0..3.
            for (int i = formula_count - 1; i >= 0; --i) {
                int digit = value;
                for (int j = 0; j < i; ++j)
                    digit /= count;
                name += classes[static_cast<std::size_t>(digit % count)];
            }
            names.push_back(name);
        }
        return names;
    }
    // Indexed by how often a class occurs; at most three formulas keep the index within range.
    static const char* kCounts[] = {"", "一", "两", "三"};
    // Non-decreasing class tuples in lexicographic order, named by how many of each class.
    std::vector<int> t(static_cast<std::size_t>(formula_count), 0);
    for (;;) {
        std::string name;
        for (int c = 0; c < count; ++c) {
            const auto n = std::count(t.begin(), t.end(), c);
            // For the odd family, tuple (0,1) gives 一偶一奇 and tuple (1,1) gives 两奇; the walk
            // matches group_index, so a name's position equals its value.
            if (n > 0) name += std::string(kCounts[n]) + classes[static_cast<std::size_t>(c)];
        }
        names.push_back(name);
        std::size_t i = t.size();
        // The same successor step as in group_index.
        while (i > 0 && t[i - 1] == count - 1)
            --i;
        if (i == 0) return names;
        ++t[i - 1];
        for (std::size_t j = i; j < t.size(); ++j)
            t[j] = t[i - 1];
    }
}

}  // namespace duzuvad
