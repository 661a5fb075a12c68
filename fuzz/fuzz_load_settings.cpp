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
    state.windowsDir = workDirectory();
    state.iniFile = workDirectory() + "/zarn.ini";
    const std::string winIni = workDirectory() + "/win.ini";
    writeFile(state.iniFile, data, size);
    writeFile(winIni, data, size);

    shell::loadSettings(state);
    shell::loadAssociations(state, winIni);

    checkLimit(state.startupDir, shell::kStartupDirKey.limit);
    checkLimit(state.undeleteProgram, shell::kUndeleteKey.limit);
    checkLimit(state.viewerProgram, shell::kViewerKey.limit);
    checkLimit(state.editorProgram, shell::kEditorKey.limit);
    checkLimit(state.archiverProgram, shell::kArchiverKey.limit);
    checkLimit(state.showMode, shell::kShowKey.limit);
    checkLimit(state.sortMode, shell::kSortKey.limit);

    check(state.lastColorLine >= -1 && state.lastColorLine < shell::kColorLines);
    for (int i = 0; i < shell::kColorLines; ++i) {
        const shell::ColorLine& line = state.colorLines[i];
        check(line.ext.size() == shell::kExtWidth);
        check(line.colorName.size() == shell::kColorNameWidth);
        // Four characters of digits, perhaps signed, at most.
        check(line.colorNumber >= -999 && line.colorNumber <= 9999);
        if (i > state.lastColorLine) {
            check(line.ext == std::string(shell::kExtWidth, ' '));
            check(line.colorNumber == 0);
        }
    }

    // The key list fits its buffer: at most one key per two bytes.
    check(state.associations.size() <= shell::kAssociationBuffer / 2);
    for (const shell::Association& rec : state.associations) {
        check(rec.ext.size() == shell::kExtWidth);
        check(rec.program.find(' ') == std::string::npos);
        check(rec.program.size() < shell::kAssociationBuffer);
    }
    return 0;
}
