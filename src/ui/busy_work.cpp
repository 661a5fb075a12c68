#include "ui/busy_work.h"

#include <QApplication>
#include <QCursor>

#include <utility>
#include <vector>

namespace ui {

namespace {

int heldWork = 0;
// A pointer already up when the work begins (a drag's) stays in front: the wait pointer goes up
// only over none.
bool waitPointerUp = false;

// The wait pointer is the first on the stack; one put up over it meanwhile (a drag begun while
// input was let through) stays up until its own end.
void takeDownWaitPointer()
{
    std::vector<QCursor> above;
    while (const QCursor* top = QApplication::overrideCursor()) {
        above.push_back(*top);
        QApplication::restoreOverrideCursor();
    }
    if (!above.empty())
        above.pop_back();
    for (auto it = above.rbegin(); it != above.rend(); ++it)
        QApplication::setOverrideCursor(*it);
}

} // namespace

BusyWork::BusyWork()
{
    if (heldWork++ == 0 && !QApplication::overrideCursor()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitPointerUp = true;
    }
}

BusyWork::~BusyWork()
{
    if (--heldWork == 0 && std::exchange(waitPointerUp, false))
        takeDownWaitPointer();
}

bool BusyWork::underWay()
{
    return heldWork > 0;
}

} // namespace ui
