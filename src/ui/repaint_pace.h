#pragma once
// How often a window working through many files is drawn: often enough that each file's name can
// be read, seldom enough to cost nothing next to the work.

#include <QElapsedTimer>

namespace ui {

class RepaintPace {
public:
    // True for the first call and then once 40 ms have passed since the last true.
    bool due()
    {
        if (m_since.isValid() && m_since.elapsed() < kIntervalMs)
            return false;
        m_since.restart();
        return true;
    }

private:
    static constexpr qint64 kIntervalMs = 40;
    QElapsedTimer m_since;
};

} // namespace ui
