// zarn.ini and win.ini of any bytes load without a crash, and every value stays within the
// limits its reader gives it.

#include "shell/app_state.h"
#include "shell/settings.h"
#include "shell/settings_keys.h"

#include <fcntl.h>
#include <unistd.h>

#include "scratch_directory.h"

#include <cstdlib>
#include <string>

namespace {

// One directory for the whole run; the files in it are rewritten for each input.
const std::string& workDirectory()
{
    static const std::string dir = fuzzing::scratchDirectory({"zarn.ini", "win.ini"});
    return dir;
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        std::abort();
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            std::abort();
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkLimit(const std::string& value, size_t limit)
{
    check(value.size() <= limit);
    check(value.find('\0') == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    shell::AppState state;
    state.Windows_Dir = workDirectory();
    state.Ini_File = workDirectory() + "/zarn.ini";
    const std::string winIni = workDirectory() + "/win.ini";
    writeFile(state.Ini_File, data, size);
    writeFile(winIni, data, size);

    shell::Load_Settings(state);
    shell::Load_Associations(state, winIni);

    checkLimit(state.Startup_Dir, shell::kStartupDirKey.limit);
    checkLimit(state.Undelete_Prog, shell::kUndeleteKey.limit);
    checkLimit(state.Viewer_Prog, shell::kViewerKey.limit);
    checkLimit(state.Editor_Prog, shell::kEditorKey.limit);
    checkLimit(state.Archiver_Prog, shell::kArchiverKey.limit);
    checkLimit(state.Show_Mode, shell::kShowKey.limit);
    checkLimit(state.Sort_Mode, shell::kSortKey.limit);

    check(state.Ext_Color_Last >= -1 && state.Ext_Color_Last < shell::kColorLines);
    for (int i = 0; i < shell::kColorLines; ++i) {
        const shell::Ext_Color_Rec& line = state.Ext_Colors[i];
        check(line.Ext.size() == shell::kExtWidth);
        check(line.Color_Name.size() == shell::kColorNameWidth);
        // Four characters of digits, perhaps signed, at most.
        check(line.Color_No >= -999 && line.Color_No <= 9999);
        if (i > state.Ext_Color_Last) {
            check(line.Ext == std::string(shell::kExtWidth, ' '));
            check(line.Color_No == 0);
        }
    }

    check(static_cast<int>(state.Assoc.size()) == state.Assoc_Last + 1);
    // The key list fits its buffer: at most one key per two bytes.
    check(state.Assoc.size() <= shell::kAssociationBuffer / 2);
    for (const shell::Assoc_Rec& rec : state.Assoc) {
        check(rec.Ext.size() == shell::kExtWidth);
        check(rec.Program.find(' ') == std::string::npos);
        check(rec.Program.size() < shell::kAssociationBuffer);
    }
    return 0;
}
