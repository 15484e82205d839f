#include "engine/indicators/composite_indicator.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

#include "engine/formula/engine_indicator_source.h"
#include "engine/indicators/base_indicators.h"

// Composite codes: the kind is found by its prefix, the numbers follow one separator character,
// split at "_"; the combination codes hold formulas separated by "|" and end in ":" and a type.
namespace duzuvad {
namespace {

using Kind = CompositeIndicator::Kind;

struct Prefix {
    std::string_view text;
    Kind kind;
    int numbers;  // how many numbers follow; 0 for the combination codes
};

// Codes whose formulas may hold any other prefix are recognised at the start first.
constexpr Prefix kCombinations[] = {
    {"c_2zbzh", Kind::zbzh2, 0}, {"c_3zbzh", Kind::zbzh3, 0}, {"c_zhfx", Kind::zhfx, 0}};
// Then every prefix anywhere in the code, in this order.
constexpr Prefix kPrefixes[] = {
    {"c_cz", Kind::cz, 1},           {"c_hz", Kind::hz, 1},           {"c_xw_cz", Kind::xw_cz, 1},
    {"c_xw_hz", Kind::xw_hz, 1},     {"c_ylz", Kind::ylz, 3},         {"c_fq", Kind::fq, 3},
    {"c_hnskhkn", Kind::hnskhkn, 3}, {"c_hnszhxt", Kind::hnszhxt, 3}, {"c_ys", Kind::ys, 3},
    {"c_2zbzh", Kind::zbzh2, 0},     {"c_3zbzh", Kind::zbzh3, 0},     {"c_zhfx", Kind::zhfx, 0},
    {"c_lwr", Kind::lwr, 3},         {"c_same", Kind::same, 3},       {"c_gqch", Kind::gqch, 3},
    {"c_twyc", Kind::twyc, 3},
};

constexpr int kMaxCombinedFormulas = 10;
// Parameters beyond this change nothing (no history or matrix is that large).
constexpr std::int64_t kParameterLimit = 1'000'000'000;

std::optional<std::int64_t> number(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = std::min(v * 10 + (c - '0'), kParameterLimit);
    }
    return negative ? -v : v;
}

// Positions of the separators outside brackets, so that a formula holding getzb(c_zhfx:a|b:1)
// stays whole.
std::vector<std::size_t> top_level(std::string_view text, char separator) {
    std::vector<std::size_t> at;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')') --depth;
        if (text[i] == separator && depth == 0) at.push_back(i);
    }
    return at;
}

// The indicator context does not matter while codes are only resolved.
const IndicatorContext& resolving_context() {
    static const IndicatorContext context;
    return context;
}

std::shared_ptr<const CompositeIndicator> read_combination(Kind kind, std::string_view rest) {
    const std::vector<std::size_t> colons = top_level(rest, ':');
    if (colons.empty()) return nullptr;
    const std::optional<std::int64_t> type = number(rest.substr(colons.back() + 1));
    if (!type) return nullptr;
    const std::string_view formulas = rest.substr(0, colons.back());
    std::vector<std::string_view> texts;
    std::size_t start = 0;
    for (std::size_t bar : top_level(formulas, '|')) {
        texts.push_back(formulas.substr(start, bar - start));
        start = bar + 1;
    }
    texts.push_back(formulas.substr(start));
    const std::size_t wanted = kind == Kind::zbzh2 ? 2 : kind == Kind::zbzh3 ? 3 : 0;
    if (wanted != 0 ? texts.size() != wanted : texts.size() > kMaxCombinedFormulas) return nullptr;
    auto code = std::make_shared<CompositeIndicator>();
    code->kind = kind;
    code->type = static_cast<int>(std::clamp<std::int64_t>(*type, -1, 1000));
    const EngineIndicatorSource source(resolving_context());
    for (std::string_view text : texts)
        code->formulas.emplace_back(text, source);
    return code;
}

// What follows the prefix found at `at` and the one separator after it, whatever that is.
std::string_view after(std::string_view code, std::size_t at, std::string_view prefix) {
    const std::size_t from = at + prefix.size() + 1;
    return from <= code.size() ? code.substr(from) : std::string_view{};
}

std::shared_ptr<const CompositeIndicator> read_composite(std::string_view code) {
    for (const Prefix& p : kCombinations)
        if (code.starts_with(p.text)) return read_combination(p.kind, after(code, 0, p.text));
    for (const Prefix& p : kPrefixes) {
        const std::size_t at = code.find(p.text);
        if (at == std::string_view::npos) continue;
        const std::string_view rest = after(code, at, p.text);
        if (p.numbers == 0) return read_combination(p.kind, rest);
        auto c = std::make_shared<CompositeIndicator>();
        c->kind = p.kind;
        std::size_t start = 0;
        for (int i = 0; i < p.numbers; ++i) {
            const std::size_t end = i + 1 < p.numbers ? rest.find('_', start) : rest.size();
            if (end == std::string_view::npos) return nullptr;
            const std::optional<std::int64_t> v = number(rest.substr(start, end - start));
            if (!v) return nullptr;
            c->p[static_cast<std::size_t>(i)] = *v;
            start = end + 1;
        }
        return c;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<const CompositeIndicator> compile_composite(std::string_view code) {
    // Combination codes hold formulas, which may hold combination codes again.
    thread_local int nesting = 0;
    if (nesting >= kMaxCompositeNesting) return nullptr;
    struct Level {
        Level() { ++nesting; }
        ~Level() { --nesting; }
    } level;
    return read_composite(code);
}

}  // namespace duzuvad
