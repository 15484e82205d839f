// The three chart pages of "更多图表" on the owner-drawn grid, and the field-trend styles.
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

#include "engine/trends/omission_table.h"
#include "gui/analysis/field_trend_dialog.h"
#include "gui/views/more_charts_models.h"
#include "gui/views/more_charts_window.h"
#include "gui/widgets/grid_view.h"

namespace duzuvad::gui {
namespace {

// Fixed colours: white is the default column background and the value-cell font, black is column
// 0's font and the connector colour, and red marks column 1's values on the extend chart.
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kRed = rgb(255, 0, 0);

// Unpacks a 0xRRGGBB value into its three channels, so 0x123456 gives rgb(0x12, 0x34, 0x56); bits
// above the low 24 are ignored.
Colour colour_of(std::uint32_t c) {
    return rgb(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
               static_cast<int>(c & 0xFF));
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// The matrix editor's rows: each row's cells two-digit, 99 for an empty one.
FieldLayout editor_rows(const MatrixOrder& order) {
    // One string per matrix row, with cells joined by single spaces and no trailing space; the
    // editor's submit splits on that same space to read them back.
    FieldLayout rows;
    for (int r = 0; r < order.rows; ++r) {
        std::string line;
        for (int c = 0; c < order.cols; ++c) {
            if (c > 0) line += ' ';
            line += two_digit(order.at(r, c));
        }
        rows.push_back(line);
    }
    return rows;
}

}  // namespace

// Any chart other than whfb or extend falls through to the tyzsd page.
QWidget* Tf_moredb::chart_page(Chart c) const {
    return c == whfb ? ts_whfb : c == extend ? ts_extend : ts_tyzsd;
}

// draw_chart uses this to skip drawing unless the window is visible and this chart's tab is the
// current one.
bool Tf_moredb::page_shown(QWidget* page) const {
    return pc_moredb && isVisible() && pc_moredb->currentWidget() == page;
}

ChartRequest Tf_moredb::chart_request(Chart c) const {
    ChartRequest request;
    if (c == whfb) {
        // Takes the index of the first checked rb_txfb button; with none checked, option 0 (tail)
        // is used.
        const auto at = std::find_if(rb_txfb.begin(), rb_txfb.end(),
                                     [](QRadioButton* rb) { return rb->isChecked(); });
        const int option = at == rb_txfb.end() ? 0 : static_cast<int>(at - rb_txfb.begin());
        // Options 0, 1 and 2 are tail, odd/even and prime; option 3 and every later button mean
        // remainder.
        request.kind = option == 0   ? ChartKind::tail
                       : option == 1 ? ChartKind::odd_even
                       : option == 2 ? ChartKind::prime
                                     : ChartKind::remainder;
        // For remainder, the button index is the divisor, so button 4 divides by 4; the lower
        // options keep 3.
        request.divisor = option >= 3 ? option : 3;
    } else if (c == extend) {
        // The parts count is read from the combo's text, and toInt gives 0 when that text is not a
        // number.
        request.kind = rb_extend_fq->isChecked()   ? ChartKind::parts
                       : rb_extend_hz->isChecked() ? ChartKind::sum
                                                   : ChartKind::counts;
        request.parts = cb_extend_fq->currentText().toInt();
    } else {
        request.kind = ChartKind::field;
        request.style = state_->style;
        request.tails = cb_tyzsd_wh->isChecked();
    }
    return request;
}

// The selection row stands for record count+1. k is its offset from g.first, so with count 100,
// first 90 and 2 fixed rows, k is 11 and the grid row is 13; when k is outside the visible rows it
// returns -1.
int Tf_moredb::selection_row(Chart c) const {
    const t_s_grid& g = chart(c)->grid();
    const int k = ctx_.ws.s_dm.view().count + 1 - g.first;
    return k >= 0 && k < g.visible_rows() ? k + g.fixed_rows : -1;
}

void Tf_moredb::set_up_columns(Chart c, const ChartLayout& layout, bool sum) {
    t_s_grid& g = chart(c)->grid();
    // Zeroing zone_count makes add_zone rebuild the zones from this layout rather than append to
    // the previous chart's zones.
    g.zone_count = 0;
    for (const ChartZone& z : layout.zones)
        g.add_zone(z.first, z.last());
    g.fixed_rows = layout.fixed_rows;
    g.fixed_cols = layout.fixed_columns;
    g.used_cols = layout.used_columns();
    const Colour border = colour_of(kChartBorderColour);
    t_s_font value_font;
    value_font.size = 10;
    const QFontMetrics fm(to_qfont(value_font));
    for (int col = 0; col < layout.used_columns(); ++col) {
        const auto i = static_cast<std::size_t>(col);
        int width = layout.widths[i];
        // A zero width for a fixed column (columns 1 to fixed.size()) is measured from that
        // column's width_text in the 10-point value font; fixed[i-1] is used because column 0
        // holds the issue.
        if (width == 0 && col >= 1 && col - 1 < static_cast<int>(layout.fixed.size()))
            width = fm.horizontalAdvance(text(layout.fixed[i - 1].width_text));
        g.SetColWidth(col, width);
        g.SetColVisible(col, layout.visible[i]);
        // Column 0, the issue column, is the only one without a border.
        g.SetColBordered(col, col != 0);
        g.SetColBorders(col, border, 2, pen_solid);
        const int zone = layout.zone_of(col);
        Colour background = kWhite;
        // Zone columns cycle through the grid palette by zone index. On the sum chart they stay
        // white, and only column 2 takes the second header colour.
        if (zone >= 0 && !sum)
            background =
                t_s_grid::kPalette[static_cast<std::size_t>(zone) % t_s_grid::kPalette.size()];
        if (sum && col == 2) background = colour_of(kHeaderRow1Colour);
        g.SetColColor(col, background);
        // Every allocated row is reset, spare rows included. Column 0 keeps the default font in
        // black, and header cells get their backgrounds.
        for (int row = 0; row < g.allocated_rows(); ++row) {
            t_s_cell& cell = g.cell(col, row);
            cell.merged = false;
            cell.font = t_s_font{};
            if (col == 0) {
                cell.font.colour = kBlack;
                continue;
            }
            cell.font.size = 10;
            cell.font.colour = kWhite;
            // Header row 0 and the later fixed rows use different colours; on the extend chart,
            // column 1's value cells below the headers are red.
            if (row < layout.fixed_rows)
                cell.background = colour_of(row == 0 ? kHeaderRow0Colour : kHeaderRow1Colour);
            else if (c == extend && col == 1)
                cell.font.colour = kRed;
        }
    }
    // Each zone's name is merged across row 0 of its columns; labels line r goes into row r+1,
    // starting at the zone's first column.
    for (const ChartZone& z : layout.zones) {
        if (z.last() > z.first) g.MergeRight(0, z.first, z.last());
        g.SetText(z.first, 0, text(z.name));
        for (std::size_t r = 0; r < z.labels.size(); ++r)
            for (std::size_t k = 0; k < z.labels[r].size(); ++k)
                g.SetText(z.first + static_cast<int>(k), static_cast<int>(r) + 1,
                          text(z.labels[r][k]));
    }
    // Fixed-column headings go into row 0, starting at column 1.
    for (std::size_t f = 0; f < layout.fixed.size(); ++f)
        g.SetText(static_cast<int>(f) + 1, 0, text(layout.fixed[f].heading));
}

void Tf_moredb::draw_chart(Chart c) {
    if (!page_shown(chart_page(c))) return;
    GridView* view = chart(c);
    t_s_grid& g = view->grid();
    const QSize size = view->size();
    view->set_image_size(size);
    const CurrentType& type = ctx_.ws.cur;
    const ChartRequest request = chart_request(c);
    ChartLayout& layout = state_->layouts[static_cast<std::size_t>(c)];
    // The layout is kept in state_ so that chart_click reads the same zones that were drawn.
    layout = chart_layout(type, request);
    g.ClearCells();
    set_up_columns(c, layout, request.kind == ChartKind::sum);
    g.SetArea({10, 10, size.width() - 10, size.height() - 10});

    const DrawView history = ctx_.ws.s_dm.view();
    const int count = history.count;
    g.record_count = count;
    const int visible = g.visible_rows();
    // A first of 0 means not yet placed. All records start at 1 if they fit; otherwise placement
    // keeps one row free for the selection row. For example, count 100 with 20 visible rows gives
    // first 82: records 82–100 fill 19 rows, and record 101 takes the 20th.
    if (g.first == 0) g.first = count < visible ? 1 : count - (visible - 2);
    // Clamping keeps first within 1..count, and at 1 when the history is empty.
    g.first = std::clamp(g.first, 1, std::max(count, 1));
    if (count > 0 && visible > 0) {
        // The span stops at the last record; the selection row is not part of it.
        const RecordSpan span{g.first, std::min(count, g.first + visible - 1)};
        const std::vector<ChartRow> rows =
            chart_rows(ctx_.ws.indicator_context(), history, span, request, layout);
        for (const ChartRow& r : rows) {
            const int row = r.record - g.first + g.fixed_rows;
            g.SetText(0, row, text(issue_text(r.issue)));
            for (std::size_t f = 0; f < r.fixed.size(); ++f)
                g.SetText(static_cast<int>(f) + 1, row, text(r.fixed[f]));
            for (const ChartMark& m : r.marks) {
                // Marks with a negative column are skipped.
                if (m.column < 0) continue;
                t_s_cell& cell = g.cell(m.column, row);
                // The selected flag is what the connector pass and chart_click read to find marks.
                cell.selected = true;
                cell.shape.kind = shape_ball;
                cell.shape.ball_masked = true;
                cell.shape.ball_colour = static_cast<std::uint8_t>(m.colour);
                cell.text = text(m.text);
            }
        }
    }
    const int pick_row = selection_row(c);
    if (pick_row >= 0) {
        // ClearCells wiped the selection row, so the picks kept in the spare row by chart_click or
        // clear_picks are put back here.
        g.RestoreRowFromSpare(pick_row);
        g.SetText(0, pick_row, QStringLiteral("选号区"));
    }
    // Each mark joins the next row's mark of its zone.
    const int last_row =
        pick_row >= 0 ? pick_row : g.fixed_rows + std::min(visible, count - g.first + 1) - 1;
    for (int row = g.fixed_rows; row < last_row; ++row)
        for (const ChartZone& z : layout.zones) {
            int from = -1;
            int to = -1;
            // Only the leftmost selected cell of a zone in each row is joined, and a zone that is
            // empty in either row gets no line.
            for (int col = z.first; col <= z.last(); ++col) {
                if (from < 0 && g.cell(col, row).selected) from = col;
                if (to < 0 && g.cell(col, row + 1).selected) to = col;
            }
            if (from < 0 || to < 0) continue;
            t_s_cell& cell = g.cell(from, row);
            cell.connector_on = true;
            cell.connector_target = {to, row + 1};
            cell.connector_colour = kBlack;
            cell.connector_width = 1;
        }
    view->render();
    set_chart_bars(c);
}

// A click on a record row highlights that record and redraws. A left click on the selection row
// (record count+1) changes the picks, and a right click anywhere also opens pm_zsd at the cursor.
void Tf_moredb::chart_click(Chart c, int col, int row, Qt::MouseButton button) {
    t_s_grid& g = chart(c)->grid();
    const int count = ctx_.ws.s_dm.view().count;
    if (row >= g.fixed_rows && col >= 0) {
        const int record = g.first + row - g.fixed_rows;
        if (record <= count) {
            g.highlighted = record;
            draw_chart(c);
        } else if (record == count + 1 && button == Qt::LeftButton) {
            const ChartLayout& layout = state_->layouts[static_cast<std::size_t>(c)];
            ChartPicks picks(layout);
            // Scanning each zone from its last column down leaves the leftmost selected column in
            // picks.columns.
            for (std::size_t z = 0; z < layout.zones.size(); ++z)
                for (int k = layout.zones[z].last(); k >= layout.zones[z].first; --k)
                    if (g.cell(k, row).selected) picks.columns[z] = k;
            // The grid is changed only when click reports a change.
            if (picks.click(layout, col)) {
                for (std::size_t z = 0; z < layout.zones.size(); ++z) {
                    const ChartZone& zone = layout.zones[z];
                    for (int k = zone.first; k <= zone.last(); ++k) {
                        t_s_cell& cell = g.cell(k, row);
                        const bool on = picks.columns[z] == k;
                        // Unchanged cells keep their shape. Changed cells are cleared, and newly
                        // picked ones get a ball coloured by zone index plus the zone's pick
                        // label, if it has one for that offset.
                        if (on == cell.selected) continue;
                        cell.selected = on;
                        cell.shape = CellShape{};
                        cell.text.clear();
                        if (!on) continue;
                        cell.shape.kind = shape_ball;
                        cell.shape.ball_masked = true;
                        cell.shape.ball_colour =
                            static_cast<std::uint8_t>(static_cast<int>(z) % kMoreChartBallColours);
                        const auto label = static_cast<std::size_t>(k - zone.first);
                        if (label < zone.pick_labels.size())
                            cell.text = text(zone.pick_labels[label]);
                    }
                }
                // Saving to the spare row is what lets draw_chart restore these picks after it
                // clears the cells.
                g.SaveRowToSpare(row);
                draw_chart(c);
            }
        }
    }
    if (button == Qt::RightButton) pm_zsd->popup(QCursor::pos());
}

void Tf_moredb::clear_picks(Chart c) {
    t_s_grid& g = chart(c)->grid();
    const int row = g.allocated_rows() - 1;  // scratch: the spare row is rebuilt from an empty one
    // Only text, selection and shape are blanked before the empty row is saved as the spare.
    for (int col = 0; col < g.allocated_cols(); ++col) {
        t_s_cell& cell = g.cell(col, row);
        cell.text.clear();
        cell.selected = false;
        cell.shape = CellShape{};
    }
    g.SaveRowToSpare(row);
    draw_chart(c);
}

void Tf_moredb::load_styles() {
    std::vector<std::string> names;
    const std::string error =
        read_field_style_names(ctx_.ws.data_path(field_style_list_file()), names);
    // On a read error the message is shown, but whatever names were read are still used.
    if (!error.empty()) ctx_.prompter.message(text(error));
    state_->style_names = names;
    // The blocker keeps tyzsd_style_chosen from firing while the combo is cleared and refilled.
    const QSignalBlocker quiet(cb_tyzsd_style);
    cb_tyzsd_style->clear();
    for (const std::string& n : names)
        cb_tyzsd_style->addItem(text(n));
    // The kept index is clamped to the new list, so an empty list leaves it at 0.
    state_->style_index =
        std::clamp(state_->style_index, 0, std::max(0, cb_tyzsd_style->count() - 1));
    cb_tyzsd_style->setCurrentIndex(state_->style_index);
}

void Tf_moredb::show_style() {
    const int k = state_->style_index;
    // Past the end of the read names, the default names are indexed by the same k.
    const std::string name = k < static_cast<int>(state_->style_names.size())
                                 ? state_->style_names[static_cast<std::size_t>(k)]
                                 : default_field_style_names()[static_cast<std::size_t>(k)];
    FieldStyleLoad loaded = load_field_style(ctx_.ws.data_path(field_style_file(k)), name);
    // A load message is shown, but the loaded order is used either way.
    if (!loaded.message.empty()) ctx_.prompter.message(text(loaded.message));
    state_->style = std::move(loaded.order);
    show_style_size();
}

void Tf_moredb::show_style_size() {
    e_tyzsd_qm->setText(text(state_->style.name));
    // Blocked so that setting the shown size triggers no change handlers.
    const QSignalBlocker quiet_c(cb_tyzsd_jz_c);
    const QSignalBlocker quiet_r(cb_tyzsd_jz_r);
    cb_tyzsd_jz_c->setCurrentText(QString::number(state_->style.cols));
    cb_tyzsd_jz_r->setCurrentText(QString::number(state_->style.rows));
}

void Tf_moredb::tyzsd_style_chosen(int index) {
    // An index of -1 arrives when the combo is cleared or empty, and is ignored.
    if (index < 0) return;
    state_->style_index = index;
    show_style();
    draw_chart(tyzsd);
}

// Writes to the current style's file, and updates the kept style and the shown size only on
// success. It returns the error text, which is empty on success.
std::string Tf_moredb::save_style(const MatrixOrder& order) {
    const std::string error =
        save_field_style(ctx_.ws.data_path(field_style_file(state_->style_index)), order);
    if (error.empty()) {
        state_->style = order;
        show_style_size();
    }
    return error;
}

void Tf_moredb::b_tyzsd_modifyClick() {
    // The size comes from the combos, not from the stored style, so the editor opens with the size
    // the user picked, once check_field_style accepts it.
    const int cols = cb_tyzsd_jz_c->currentText().toInt();
    const int rows = cb_tyzsd_jz_r->currentText().toInt();
    MatrixOrder shown = state_->style;
    shown.cols = cols;
    shown.rows = rows;
    if (const std::string why = check_field_style(shown); !why.empty()) {
        ctx_.prompter.message(text(why));
        return;
    }
    Tf_tyzsd_modify dialog(this);
    dialog.set_rows(editor_rows(shown));
    // Submitting rebuilds the style as jz text (name, columns, rows, then one line per row) and
    // parses it with parse_jz before saving. Any refusal is shown, and submit returns false
    // without saving.
    dialog.submit = [this, cols, rows](const FieldLayout& lines) {
        // The rows as a matrix file's text, each row filled up to the columns with empty cells.
        std::string jz =
            state_->style.name + "\n" + std::to_string(cols) + "\n" + std::to_string(rows) + "\n";
        for (std::size_t r = 0; r < lines.size(); ++r) {
            const QStringList cells = text(lines[r]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (cells.size() > cols) {
                ctx_.prompter.message(QStringLiteral("第%1行的格子多于%2个").arg(r + 1).arg(cols));
                return false;
            }
            QStringList filled = cells;
            // Short rows are padded with 99, so with 4 columns "01 02" becomes "01 02 99 99".
            while (filled.size() < cols)
                filled << QStringLiteral("99");
            jz += filled.join(QLatin1Char(' ')).toStdString() + "\n";
        }
        MatrixOrder order;
        if (const std::string why = parse_jz(jz, order); !why.empty()) {
            ctx_.prompter.message(text(why));
            return false;
        }
        if (const std::string error = save_style(order); !error.empty()) {
            ctx_.prompter.message(text(error));
            return false;
        }
        return true;
    };
    // The chart is redrawn only when the dialog was accepted.
    if (dialog.exec() == QDialog::Accepted) draw_chart(tyzsd);
}

void Tf_moredb::b_tyzsd_saveasClick() {
    Prompter::FileRequest request;
    request.title = QStringLiteral("另存为");
    request.filter = QStringLiteral("田野走势图样式(*.jz)|*.jz");
    request.folder = QString::fromStdString(ctx_.ws.data_path("save").string());
    const QString chosen = ctx_.prompter.save_file(request);
    // An empty choice means the user cancelled.
    if (chosen.isEmpty()) return;
    const std::filesystem::path file(
        QString::fromStdString(jz_file_name(chosen.toStdString())).toStdU16String());
    if (const std::string error = write_jz(file, state_->style); !error.empty())
        ctx_.prompter.message(text(error));
}

void Tf_moredb::b_tyzsd_loadClick() {
    Prompter::FileRequest request;
    request.title = QStringLiteral("载入");
    request.filter = QStringLiteral("田野走势图样式(*.jz)|*.jz");
    request.folder = QString::fromStdString(ctx_.ws.data_path("save").string());
    const QString chosen = ctx_.prompter.open_file(request);
    if (chosen.isEmpty()) return;
    MatrixOrder order;
    if (const std::string error =
            read_field_style(std::filesystem::path(chosen.toStdU16String()), order);
        !error.empty()) {
        ctx_.prompter.message(text(error));
        return;
    }
    // The loaded matrix replaces the chosen style's file: only when the user says so, and under
    // the style's own name so that the name shown agrees with the list.
    const int k = state_->style_index;
    // When the index is past the name list, the current style's own name is used.
    const std::string style = k < static_cast<int>(state_->style_names.size())
                                  ? state_->style_names[static_cast<std::size_t>(k)]
                                  : state_->style.name;
    if (ctx_.prompter.ask(QStringLiteral("提示"),
                          QStringLiteral("载入的样式将替换样式“%1”，是否继续？").arg(text(style)),
                          Prompter::Buttons::yes_no) != Prompter::Answer::yes)
        return;
    order.name = style;
    if (const std::string error = save_style(order); !error.empty()) {
        ctx_.prompter.message(text(error));
        return;
    }
    draw_chart(tyzsd);
}

}  // namespace duzuvad::gui
