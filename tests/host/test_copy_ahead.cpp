#include "host/copy_ahead.h"

#include "host/destination_dir.h"
#include "host/listed_dir.h"
#include "support/dir_names.h"
#include "support/drive_c.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

using testing_support::namesIn;

namespace {

host::DosPath dos(const char* text)
{
    return *host::DosPath::parse(text);
}

// Opens of the sources named held do not go on until released, as a stalled network or FUSE
// mount or an on-access scanner holds them. A watchdog releases them after a while, so that a
// test that would wait for them for ever fails instead. Workers let go by a stop may still be in
// the hook after the test: they share its state.
class HeldOpens {
public:
    explicit HeldOpens(std::set<std::string> held) : m_state(std::make_shared<State>())
    {
        m_state->held = std::move(held);
    }
    ~HeldOpens()
    {
        release();
        if (m_watchdog.joinable())
            m_watchdog.join();
    }

    host::CopyAhead::BeforeOpen hook() const
    {
        return [state = m_state](std::string_view name) {
            std::unique_lock lock(state->mutex);
            if (state->held.count(std::string(name)) == 0)
                return;
            ++state->holding;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->released; });
        };
    }
    // Waits until count opens are held, then starts the watchdog.
    bool waitUntilHolding(int count)
    {
        State& s = *m_state;
        std::unique_lock lock(s.mutex);
        const bool holding = s.changed.wait_for(lock, std::chrono::seconds(10), [&] { return s.holding >= count; });
        m_watchdog = std::thread([state = m_state] {
            std::unique_lock guard(state->mutex);
            if (!state->changed.wait_for(guard, std::chrono::seconds(10), [&] { return state->released; })) {
                state->releasedByWatchdog = true;
                state->released = true;
                state->changed.notify_all();
            }
        });
        return holding;
    }
    // Releases the opens; false when the watchdog had to do it already.
    bool release()
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
        return !m_state->releasedByWatchdog;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::set<std::string> held;
        int holding = 0;
        bool released = false;
        bool releasedByWatchdog = false;
    };
    std::shared_ptr<State> m_state;
    std::thread m_watchdog;
};

class CopyAheadTest : public testing_support::DriveCTest {
protected:
    CopyAheadTest()
    {
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
            tree.createFile(std::string("src/") + name, name);
        tree.createDir("dst");
    }
    host::ListedDir source() { return std::move(host::ListedDir::open(drives, dos("C:\\src"), {})).value(); }
    host::DestinationDir destination() { return std::move(host::DestinationDir::open(drives, dos("C:\\dst"))).value(); }
};

// The run stops at the file in hand while a worker waits on the open of a later file: the stop
// does not wait for it, and what the worker makes once the open goes on never gets a name.
TEST_F(CopyAheadTest, AStopDoesNotWaitForAHeldOpenAndTheWorkerLeavesNothing)
{
    const host::ListedDir from = source();
    const host::DestinationDir into = destination();
    HeldOpens opens({"c.txt"});
    auto ahead = std::make_unique<host::CopyAhead>(opens.hook());
    ahead->request(from, "c.txt", into);
    ASSERT_TRUE(opens.waitUntilHolding(1));
    ahead.reset();
    EXPECT_TRUE(opens.release()) << "the stop waited for the held open";
    EXPECT_TRUE(namesIn(tree.at("dst")).empty());
}

// After the work ahead was dropped (the disk was full), every worker may still be held by a
// file the run has gone past: the file in hand is then not waited for but copied in its turn.
TEST_F(CopyAheadTest, AFileNoWorkerHasBegunIsNotWaitedFor)
{
    const host::ListedDir from = source();
    const host::DestinationDir into = destination();
    HeldOpens opens({"a.txt", "b.txt", "c.txt"});
    host::CopyAhead ahead(opens.hook());
    if (!ahead.hasRoom())
        GTEST_SKIP() << "this process has no descriptors to spare for copies made ahead";
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        ahead.request(from, name, into);
    ASSERT_TRUE(opens.waitUntilHolding(3));
    ahead.clear();
    ahead.request(from, "d.txt", into);
    EXPECT_FALSE(ahead.take(from, "d.txt").has_value());
    EXPECT_TRUE(opens.release()) << "the file in hand waited for the held opens";
}

} // namespace
