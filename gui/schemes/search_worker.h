#pragma once

#include <QObject>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/draw_view.h"
#include "engine/indicators/indicator_values.h"
#include "engine/workspace.h"
#include "gui/services/prompter.h"

class QComboBox;
class QLineEdit;
class QThread;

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
// An issue chosen in a stretch list; 0 when the list is empty (the scorer then refuses).
std::int32_t chosen_issue(const QComboBox* box);

}  // namespace duzuvad::gui
