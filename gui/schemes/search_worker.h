#pragma once

#include <QObject>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/draw_view.h"
#include "engine/indicators/indicator_values.h"
#include "engine/workspace.h"
#include "gui/services/prompter.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QThread;

namespace duzuvad {
struct SearchSettings;
}

namespace duzuvad::gui {

// The drawn records of the store (a predict placeholder left out) and the indicator context,
// copied so that work on another thread never reads the store the windows keep changing.
class SearchHistory {
public:
    explicit SearchHistory(const Workspace& ws);

    DrawView view() const { return DrawView{records_.data(), count(), count()}; }
    int count() const { return static_cast<int>(records_.size()) - 1; }
    const IndicatorContext& context() const { return context_; }
    // Every issue, oldest first, as the stretch lists show them.
    QStringList issues() const;

private:
    std::vector<DrawRecord> records_;  // records_[n] is draw n; records_[0] is unused
    IndicatorContext context_;
};

// One piece of long work on a thread of its own. The work asks stopping() as often as it can and
// says how far it got through report(); the window reads that on its own timer and learns of the
// end through finished().
class SearchWorker : public QObject {
    Q_OBJECT
public:
    explicit SearchWorker(QObject* parent = nullptr);
    // Asks the work to stop and waits for it, so nothing it reads goes away under it.
    ~SearchWorker() override;

    void start(std::function<void(SearchWorker&)> work);
    void stop() { stopping_ = true; }
    bool stopping() const { return stopping_; }

    void report(std::int64_t trials, int accepted) {
        trials_ = trials;
        accepted_ = accepted;
    }
    std::int64_t trials() const { return trials_; }
    int accepted() const { return accepted_; }

Q_SIGNALS:
    // In the window's thread, after the work has returned.
    void finished();

private:
    QThread* thread_ = nullptr;
    std::atomic<bool> stopping_{false};
    std::atomic<std::int64_t> trials_{0};
    std::atomic<int> accepted_{0};
};

// "公式所用指标：": the search catalogue's items, the z_hw one chosen.
void fill_indicator_items(QComboBox* box);
// The stretch lists: every issue in both, the first preset to `start` when it is stored, else to
// the 50th from the end (the first issue of a shorter history), the last to the latest draw.
void fill_stretch(QComboBox* from, QComboBox* to, const QStringList& issues,
                  std::optional<std::int32_t> start);
// A whole number typed into a box (blanks trimmed); otherwise the user is told and nothing.
std::optional<int> read_whole(Prompter& prompter, const QLineEdit* edit);
// Each box's whole number into its field, in turn; false at the first that is not whole (the user
// told), the fields after it left alone.
bool read_wholes(Prompter& prompter,
                 std::initializer_list<std::pair<const QLineEdit*, int*>> boxes);
// An issue chosen in a stretch list; 0 when the list is empty (the scorer then refuses).
std::int32_t chosen_issue(const QComboBox* box);

// The formula settings both search windows take alike: "公式所用指标", "回溯期数", the value
// range with "加速" and the stretch lists, as the window's own members.
struct FormulaControls {
    QComboBox*& indicator;  // cb_gszb
    QLineEdit*& terms;      // e_hsqs
    QLineEdit*& lower;      // e_qzfrom
    QLineEdit*& upper;      // e_qzto
    QCheckBox*& quick;      // cb_quick
    QComboBox*& from;       // cb_ssfw_from
    QComboBox*& to;         // cb_ssfw_to
};
// Creates the controls into the members; the window lays them out and so owns them.
void build_formula_controls(const FormulaControls& c);
// The controls read into `s`; false, the user told, when a number is not whole.
bool read_formula_controls(Prompter& prompter, const FormulaControls& c, SearchSettings& s);

}  // namespace duzuvad::gui
