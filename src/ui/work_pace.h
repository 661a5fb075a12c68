#pragma once
// How often a window working through many files turns from the work: it is drawn often enough
// that each file's name can be read, and takes input often enough that a key stops a run of small
// files within a few of the file in hand; both seldom enough to cost little next to the work.

#include <QElapsedTimer>

namespace ui {

class WorkPace {
public:
    static constexpr qint64 kRepaintMs = 40;
    static constexpr qint64 kInputMs = 5;

    explicit WorkPace(qint64 intervalMs) : m_intervalMs(intervalMs) {}

    // True for the first call and then once the interval has passed since the last true.
    bool due()
    {
        if (m_since.isValid() && m_since.elapsed() < m_intervalMs)
            return false;
        m_since.restart();
        return true;
    }

private:
    qint64 m_intervalMs;
    QElapsedTimer m_since;
};

} // namespace ui
