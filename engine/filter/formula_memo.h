#pragma once

#include <cstdint>
#include <vector>

namespace duzuvad {

// Results of one formula by the values its indicator codes take on the pseudo-draw. With the
// history fixed for a run, those values decide the result completely, so equal keys may share it.
class FormulaMemo {
public:
    struct Result {
        bool ok = false;
        std::int32_t value = 0;
    };

    explicit FormulaMemo(int key_length) : length_(static_cast<std::size_t>(key_length)) {}

    // The stored result for the key (of key_length values), or nullptr.
    const Result* find(const std::int32_t* key) const;
    void insert(const std::int32_t* key, Result result);

private:
    static constexpr std::size_t kMaxEntries = std::size_t{1} << 20;
    std::uint64_t hash(const std::int32_t* key) const;
    void grow();

    std::size_t length_;
    std::size_t used_ = 0;
    std::vector<std::int32_t> keys_;  // capacity × length
    std::vector<Result> results_;
    std::vector<std::uint8_t> filled_;
};

}  // namespace duzuvad
