#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/draw_store.h"
#include "engine/data/lottery_type.h"
#include "engine/indicators/cold_hot.h"
#include "engine/indicators/indicator_catalogue.h"
#include "engine/indicators/indicator_values.h"
#include "engine/indicators/partition.h"
#include "engine/trends/matrix_order.h"

namespace duzuvad {

// Everything the program keeps for the whole run. main() builds one; a test may build many, each
// over its own data folder.
class Workspace {
public:
    explicit Workspace(std::filesystem::path app_dir);

    // Loads the type table (writing the default when missing), makes type 0 current and loads its
    // history (writing the default draw when missing). Problems that still let the program run
    // (a short type file, a trailing partial record) are collected in warnings(); false when the
    // history cannot be loaded at all.
    bool open();
    const std::vector<std::string>& warnings() const { return warnings_; }

    std::filesystem::path data_path(const std::string& relative) const;
    std::filesystem::path history_path(int type_index) const;

    // The accepted type switch: current variables, partitions, history of the new type with any
    // predict draw removed (and saved), cursor 9 draws before the last.
    bool switch_type(int index);
    // Copies the current row into the current-type variables after the label rule.
    void refresh_current(bool after_switch);

    // Removes a stored predict draw from memory; true when there was one.
    bool remove_predict_draw();

    // Writes the type table; empty on success, else the reason.
    std::string save_types();

    // What indicator values need besides the draws, for the current type and settings.
    IndicatorContext indicator_context() const;
    // Fills coldhot_lists over the window ending at the draw with this issue (at the current draw
    // of s_dm when no draw has it); false when the issue was not found.
    bool classify_cold_hot(std::int32_t issue);
    // The order the filter's matrix conditions read, kept in save\filterhns.jz so that a saved
    // condition means the same matrix after a restart; cells beyond C × R are empty. Empty on
    // success, else the reason (the order is then unchanged).
    std::string set_filter_matrix(const MatrixOrder& order);
    // Takes the order for this run only.
    void use_filter_matrix(const MatrixOrder& order);
    const MatrixOrder& filter_matrix() const { return filter_matrix_; }

    // Sets the current descriptor; false (name and range unchanged) for a code not catalogued.
    bool describe(std::string_view code) { return duzuvad::describe(cur, code, descriptor); }

    std::filesystem::path app_dir;
    TypeTable types;
    std::uint8_t cur_cpstyle = 0;
    CurrentType cur;
    t_s_dm s_dm, s_dm2, s_dm3, s_dm4;
    PartitionTables partitions;
    ColdHotSettings coldhot;
    ColdHotLists coldhot_lists;
    IndicatorDescriptor descriptor;
    int transform_style = 0;  // 0: untransformed draws

    tcpstyle& current_row() { return types.cpstyles[cur_cpstyle]; }
    const tcpstyle& current_row() const { return types.cpstyles[cur_cpstyle]; }

private:
    bool load_history();
    void load_filter_matrix();

    MatrixOrder filter_matrix_;
    std::vector<std::string> warnings_;
};

}  // namespace duzuvad
