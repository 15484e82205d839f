/*
 * Holds the state for one run over one data folder, with every file path formed under app_dir.
 * open() creates the database and save folders, reads the type table, makes type 0 current, builds
 * the partitions from it, reads the filter matrix order and then loads that type's history.
 * switch_type() repeats the current-type steps for another index and leaves the draw store cursor
 * nine draws before the last. Problems that still let the program run are collected in warnings_
 * rather than stopping it. The filter matrix order is trimmed to its C × R cells by as_stored both
 * before it is written and before it is used.
 */
#include "engine/workspace.h"

#include <system_error>

namespace duzuvad {

Workspace::Workspace(std::filesystem::path dir) : app_dir(std::move(dir)) {}

std::filesystem::path Workspace::data_path(const std::string& relative) const {
    return app_dir / std::filesystem::path(relative);
}

std::filesystem::path Workspace::history_path(int type_index) const {
    // For example, type index 3 gives database/basedata3.rec under app_dir.
    return data_path("database/basedata" + std::to_string(type_index) + ".rec");
}

bool Workspace::open() {
    warnings_.clear();
    std::error_code ec;
    // The error code keeps a failure from throwing; it is not checked afterwards.
    std::filesystem::create_directories(data_path("database"), ec);
    std::filesystem::create_directories(data_path("save"), ec);
    TypeTableRead read = load_type_table(data_path("database/cps.typ"));
    // The table is used even when the read reports an error; that error only becomes a warning.
    types = read.table;
    if (!read.error.empty()) warnings_.push_back(read.error);
    cur_cpstyle = 0;
    // This must come before partitions.build, which reads cur.cur_zh_to as set by refresh_current.
    refresh_current(false);
    partitions.build(cur.cur_zh_to);
    load_filter_matrix();
    // Only the history decides what open() returns; a bad filter matrix file gives just a warning.
    return load_history();
}

namespace {
constexpr const char* kFilterMatrixFile = "save/filterhns.jz";

// The file holds only the C × R cells, so the order in memory holds no more either: a code with a
// larger matrix then reads the same empty cells before and after a restart.
MatrixOrder as_stored(MatrixOrder order) {
    // Cells from cell_count() up to kMatrixCells are blanked; for example, with 20 cells in use,
    // indexes 20 and up become kEmptyMatrixCell.
    for (int k = order.cell_count(); k < kMatrixCells; ++k)
        order.cells[static_cast<std::size_t>(k)] = kEmptyMatrixCell;
    return order;
}
}  // namespace

void Workspace::load_filter_matrix() {
    const std::filesystem::path file = data_path(kFilterMatrixFile);
    std::error_code ec;
    // Resetting first means a missing or unreadable file leaves the default order, not the one
    // from an earlier open().
    filter_matrix_ = MatrixOrder{};
    if (!std::filesystem::exists(file, ec)) return;
    MatrixOrder order;
    const std::string why = read_jz(file, order);
    if (why.empty())
        filter_matrix_ = order;
    else
        warnings_.push_back(why + "，过滤系统的行列式条件改用常规行列式");
}

std::string Workspace::set_filter_matrix(const MatrixOrder& order) {
    // filter_matrix_ changes only when the write succeeds, so memory and file hold the same order.
    const MatrixOrder kept = as_stored(order);
    std::string error = write_jz(data_path(kFilterMatrixFile), kept);
    if (error.empty()) filter_matrix_ = kept;
    return error;
}

void Workspace::use_filter_matrix(const MatrixOrder& order) {
    filter_matrix_ = as_stored(order);
}

IndicatorContext Workspace::indicator_context() const {
    IndicatorContext ctx(cur, coldhot);
    ctx.matrix = filter_matrix_.cells;
    return ctx;
}

bool Workspace::load_history() {
    // The file name follows cur_cpstyle, so the type index must be set before this call.
    s_dm.set_file_name(history_path(cur_cpstyle));
    if (!s_dm.load()) {
        warnings_.push_back("无法读取或创建历史数据文件 " + s_dm.file_name().string() + "：" +
                            s_dm.last_error());
        return false;
    }
    // The history loaded, but the store still reported something; it is kept as a warning.
    if (!s_dm.last_error().empty()) warnings_.push_back(s_dm.last_error());
    return true;
}

void Workspace::refresh_current(bool after_switch) {
    apply_label_rule(current_row());
    cur = current_type_of(current_row(), after_switch);
}

bool Workspace::remove_predict_draw() {
    if (!s_dm.seek_issue(kPredictIssue)) return false;
    s_dm.delete_current(false);
    return true;
}

bool Workspace::switch_type(int index) {
    // An out-of-range index is rejected before any state changes.
    if (index < 0 || index >= kTypeCount) return false;
    cur_cpstyle = static_cast<std::uint8_t>(index);
    transform_style = 0;
    refresh_current(true);
    partitions.build(cur.cur_zh_to);
    // Cleared here so that after a switch only the new type's history warnings remain.
    warnings_.clear();
    if (!load_history()) return false;
    s_dm.last();
    // A predict draw is looked for only at the last record.
    if (s_dm.field(0) == kPredictIssue) {
        s_dm.delete_current(true);
    }
    // Returns to the last record after a possible deletion, then moves nine draws back.
    s_dm.last();
    s_dm.move_by(-9);
    return true;
}

bool Workspace::classify_cold_hot(std::int32_t issue) {
    return duzuvad::classify_cold_hot(cur, coldhot, s_dm.view(), issue, coldhot_lists);
}

std::string Workspace::save_types() {
    return save_type_table(data_path("database/cps.typ"), types);
}

}  // namespace duzuvad
