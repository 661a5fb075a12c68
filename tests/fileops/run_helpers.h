/*
 * Plays the user and the window for tests of file-operation runs. One type hands out prepared
 * overwrite answers, others write down what a run reports in public members to be read afterwards,
 * and two functions turn paths into a selection and back.
 */
#pragma once
// Scripted answers and recorders for the file-operation runs, and a selection builder.

#include "fileops/overwrite_asker.h"
#include "fileops/progress_observer.h"
#include "host/dos_path.h"
#include "host/drives.h"
#include "shell/selected_file.h"
#include "support/drive_c.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace testing_support {

class ScriptedAsker : public fileops::OverwriteAsker {
public:
    explicit ScriptedAsker(std::deque<fileops::OverwriteAnswer> answers = {}) : m_answers(std::move(answers)) {}
    fileops::OverwriteAnswer askOverwrite(const std::string& name) override
    {
        asked.push_back(name);
        // A question beyond the script fails the test, and Cancel asks the run to end rather than
        // overwrite.
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected question for " << name;
            return fileops::OverwriteAnswer::Cancel;
        }
        const fileops::OverwriteAnswer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    std::vector<std::string> asked;

private:
    std::deque<fileops::OverwriteAnswer> m_answers;
};

struct RecordingObserver : fileops::ProgressObserver {
    std::vector<std::string> events; // "begin SRC -> DST", "done"
    // Stays at -1 if no byte count was reported, which 0 could not tell apart from an empty file.
    std::int64_t lastDone = -1;
    // An entry is just the two paths, as in "C:\src\a.txt -> C:\dst\a.txt".
    void beginFile(const std::string& src, const std::string& dst) override { events.push_back(src + " -> " + dst); }
    void bytes(std::int64_t done, std::int64_t) override { lastDone = done; }
    void fileDone() override
    {
        events.push_back("done");
        if (selection)
            selections.push_back(selection->size());
    }
    // With a selection, its size is recorded at each file, as a window would show it.
    bool showsSelection() const override { return selection != nullptr; }
    // Not owned. While it is null, no sizes are recorded.
    const shell::SelectedFiles* selection = nullptr;
    std::vector<size_t> selections;
};

struct RecordingReporter : fileops::ErrorReporter {
    std::vector<std::string> reports; // "PATH: text"
    void reportError(const std::string& path, const host::Error& error) override
    {
        reports.push_back(path + ": " + error.text);
    }
};

// Replaces what was selected. Each path must parse, since the result is used without a test, and
// the name is the path's last part in capitals.
inline void select(shell::SelectedFiles& selection, const std::vector<std::string>& paths)
{
    selection.clear();
    for (const std::string& p : paths)
        selection.emplace_back(p, 0, host::upperCase(host::DosPath::parse(p)->name()), host::DirIdentity{});
}

inline std::vector<std::string> selectedPaths(const shell::SelectedFiles& selection)
{
    std::vector<std::string> out;
    for (const auto& f : selection)
        out.push_back(f.path);
    return out;
}

// Drive C is a temporary tree.
class RunFixture : public DriveCTest {
protected:
    shell::SelectedFiles selection;
};

} // namespace testing_support
