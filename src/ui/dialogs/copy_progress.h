#pragma once
// The copy progress window: the file in hand and a bar for its bytes. Between the pieces of a
// copy it repaints itself and lets pending events through every few hundredths of a second, and
// before a file every few thousandths, so that a run of many small files spends its time on the
// files and Escape still stops it close to the file in hand.

#include "fileops/progress_observer.h"
#include "ui/work_pace.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace ui {

// Window `Form10`.
class CopyProgress : public QDialog, public fileops::ProgressObserver {
    Q_OBJECT
public:
    explicit CopyProgress(QWidget* parent = nullptr);

    // Shows the window with this file's paths, in capitals.
    void beginFile(const std::string& src, const std::string& dst) override;
    void bytes(std::int64_t done, std::int64_t total) override;
    // Hides the window at the end of a run.
    void finish();
    // A run starts: no stop is asked for yet.
    void beginRun() { m_stopRequested = false; }
    // Escape or the close button asked the run to stop after the file in hand. The window
    // stays until the run has stopped.
    bool stopRequested() const { return m_stopRequested; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Repaints and lets events through when they are due; fileBegins: before a file, where the run
    // looks for a stop.
    void keepUp(bool fileBegins);
    void setBarValue(int value);

    WorkPace m_repaint{WorkPace::kRepaintMs};
    WorkPace m_input{WorkPace::kInputMs};

    QLabel* m_from;
    QLabel* m_to;
    QProgressBar* m_progress;
    bool m_stopRequested = false;
};

} // namespace ui
