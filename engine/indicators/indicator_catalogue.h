#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/lottery_type.h"

namespace duzuvad {

// The quantity an indicator code measures on one draw. Parameters (position, divisor, part ...)
// travel beside it in CatalogueEntry::a and ::b.
enum class Base : std::uint8_t {
    // main area
    num,    // Na (a = position 1..7)
    num_w,  // Na mod 10
    xh,     // Na + Nb
    xc,     // Na - Nb
    hz,
    hw,
    wh,
    jshe,
    oshe,
    zshe,
    hshe,
    dxqdshe,
    dxqxshe,
    dzxqdshe,
    dzxqzshe,
    dzxqxshe,
    cyshe,  // sum of x mod a
    lhe,    // sum of x with x mod 3 = a
    gwhe,
    xjhe,
    djhe,
    xohe,
    dohe,
    xzhe,
    dzhe,
    xhhe,
    dhhe,
    gwgs,
    aver,
    dsgs,
    jsgs,
    zsgs,
    cy,   // count of x with x mod a = b
    fq3,  // count of x in part a of the three-part table
    cmgs,
    nmzs,
    pd,
    sd,
    wzgs,
    lmzs,
    ac,
    zdjj,
    zxjj,
    jjgs,
    jhlx,
    ohlx,
    zhlx,
    hhlx,
    maxlh,
    lwr,   // a = 0 cold, 1 warm, 2 hot
    ylhz,  // sum of the global omissions of the main numbers
    // special area
    f_num,  // Sa
    f_hz,
    f_cz,
    f_aver,
    f_pd,
    f_sd,
    // working field 10, through which derived series reach the indicator analysis
    test,
};

// How a code derives its value from the base.
enum class Series : std::uint8_t {
    plain,
    amplitude,           // "zf"
    omission,            // "yl"
    omission_amplitude,  // "ylzf"
    global_omission,     // "yl_toall", main-number positions only
};

// A range bound that may follow the current type: the value is offset + the chosen quantity.
struct RangeBound {
    enum Kind : std::uint8_t { fixed, zhgs, zh_to, spec_to, zh_to_times_zhgs };
    Kind kind = fixed;
    std::int32_t offset = 0;

    std::int32_t resolve(const CurrentType& type) const;
};

struct CatalogueEntry {
    std::string code;
    std::string name;  // f_num1 takes its name from the type; see describe()
    RangeBound low;
    RangeBound high;
    Base base = Base::hz;
    Series series = Series::plain;
    std::int8_t a = 0;
    std::int8_t b = 0;
};

// Every code with a name and a default range, in the order the windows list them. "test" and
// the composite codes are not among them.
const std::vector<CatalogueEntry>& indicator_catalogue();

// The entry of a catalogue code (exact match), or nullptr.
const CatalogueEntry* find_catalogue_entry(std::string_view code);

// The one current descriptor the value pickers and trend windows read.
struct IndicatorDescriptor {
    std::string code;
    std::string name;
    std::int32_t low = 0;
    std::int32_t high = 0;
};

// Sets all three values for a catalogue code and returns true. Any other code only becomes the
// current code: name and range keep what the previous describe left.
bool describe(const CurrentType& type, std::string_view code, IndicatorDescriptor& current);

}  // namespace duzuvad
