// The count of work under way and the wait pointer that follows it.
#include "ui/busy_work.h"

#include <QApplication>
#include <QCursor>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks that a ui::BusyWork object marks work as under way for as long as its scope lasts, and
// what it does to Qt's application-wide stack of override cursors. pointer() reads the shape on
// top of that stack, or nullopt when the stack is empty. The tests share the stack, so each ends
// by checking that it is empty again.
std::optional<Qt::CursorShape> pointer()
{
    const QCursor* top = QApplication::overrideCursor();
    return top ? std::optional(top->shape()) : std::nullopt;
}

TEST(BusyWork, WorkInsideWorkKeepsTheWaitPointerUpUntilTheOuterEnds)
{
    EXPECT_FALSE(ui::BusyWork::underWay());
    {
        const ui::BusyWork outer;
        EXPECT_EQ(pointer(), Qt::WaitCursor);
        {
            const ui::BusyWork inner;
            EXPECT_EQ(pointer(), Qt::WaitCursor);
        }
        EXPECT_TRUE(ui::BusyWork::underWay());
        EXPECT_EQ(pointer(), Qt::WaitCursor);
    }
    EXPECT_FALSE(ui::BusyWork::underWay());
    EXPECT_EQ(pointer(), std::nullopt);
}

TEST(BusyWork, APointerPutUpDuringTheWorkOutlastsItAndLeavesNoWaitPointerBehind)
{
    {
        const ui::BusyWork work;
        QApplication::setOverrideCursor(Qt::DragCopyCursor);
    }
    EXPECT_FALSE(ui::BusyWork::underWay());
    EXPECT_EQ(pointer(), Qt::DragCopyCursor);
    // The drag pointer is the test's own entry, so the test pops it; nullopt afterwards shows that
    // no wait pointer was left underneath.
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(pointer(), std::nullopt);
}

TEST(BusyWork, APointerUpBeforeTheWorkStaysInFrontAndIsAllThatRemains)
{
    QApplication::setOverrideCursor(Qt::DragCopyCursor);
    {
        const ui::BusyWork work;
        EXPECT_TRUE(ui::BusyWork::underWay());
        EXPECT_EQ(pointer(), Qt::DragCopyCursor);
    }
    EXPECT_EQ(pointer(), Qt::DragCopyCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(pointer(), std::nullopt);
}

} // namespace
