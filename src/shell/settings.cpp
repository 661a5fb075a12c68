#include "shell/settings.h"

#include "host/dos_path.h"
#include "host/host.h"
#include "host/profile.h"
#include "shell/fixed_text.h"
#include "shell/settings_keys.h"

#include <cmath>

namespace shell {

std::string colorLineKey(int lineNumber)
{
    return "Line " + decimalWithSign(lineNumber);
}

std::string hardwareKey(int driveIndex)
{
    return std::string(1, static_cast<char>('A' + driveIndex)) + " Drive";
}

std::string_view hardwareDefault(int driveIndex)
{
    return driveIndex == 0 ? "100" : "";
}

void makeIniPath(AppState& state, const host::Host& host)
{
    state.windowsDir = cutAtNul(host.windowsDir);
    state.iniFile = state.windowsDir + "/" + std::string(kIniFileName);
}

std::string readSetting(const AppState& state, std::string_view section, std::string_view key,
                        std::string_view defaultValue, size_t limit)
{
    // A settings file that cannot be read is refused at start-up; one spoiled since reads as a
    // file without the key.
    return cutAtNul(
        host::readProfileString(section, key, defaultValue, limit, state.iniFile).valueOr(std::string(defaultValue)));
}

bool parseColorLine(std::string_view s, ColorLine& line)
{
    line = ColorLine{};
    if (s.size() < 2 || s[0] == ' ' || s[0] == '!')
        return false;
    line.ext = fixedField(host::lowerCase(s.substr(0, 3)), kExtWidth);
    // The second "!" is looked for from the fifth character on; the last character never counts.
    size_t p = 4;
    while (p + 1 < s.size() && s[p] != '!')
        ++p;
    if (p + 1 < s.size() && s[p] == '!') {
        line.colorName = fixedField(cutAtNul(trimBlanks(s.substr(4, p - 4))), kColorNameWidth);
        line.colorNumber = static_cast<std::int16_t>(numberPrefix(s.substr(p + 1, 4)));
    }
    return true;
}

void loadSettings(AppState& state)
{
    state.colorLines.fill(ColorLine{});
    state.startupDir = readSetting(state, kStartupDirKey.section, kStartupDirKey.key, kStartupDirKey.defaultValue,
                                   kStartupDirKey.limit);

    // A line that holds no extension is skipped: the lines after it still count.
    state.lastColorLine = -1;
    for (int i = 0; i < kColorLines; ++i) {
        const std::string s = readSetting(state, kColorSection, colorLineKey(i + 1), "", kColorLineLimit);
        if (parseColorLine(s, state.colorLines[i]))
            state.lastColorLine = static_cast<std::int16_t>(i);
    }

    const auto read = [&](const SettingKey& k) {
        return readSetting(state, k.section, k.key, k.defaultValue, k.limit);
    };
    state.undeleteProgram = read(kUndeleteKey);
    state.viewerProgram = read(kViewerKey);
    state.editorProgram = read(kEditorKey);
    state.archiverProgram = read(kArchiverKey);
    state.showMode = read(kShowKey);
    state.sortMode = host::lowerCase(read(kSortKey));
    state.deleteToTrash = trimBlanks(read(kDeleteToTrashKey)) != "0";
}

void loadAssociations(AppState& state, const std::string& winIniPath)
{
    // As readSetting: win.ini is refused at start-up when it cannot be read.
    const std::vector<std::string> keys =
        host::readProfileKeys(kAssociationSection, kAssociationBuffer, winIniPath).valueOr({});
    state.associations.clear();
    for (const std::string& key : keys) {
        Association rec;
        rec.ext = fixedField(key, kExtWidth);
        state.associations.push_back(std::move(rec));
    }
    for (Association& rec : state.associations) {
        // The stored three-character text is the key looked up; blanks of a shorter key are not
        // part of its name.
        const std::string value = cutAtNul(
            host::readProfileString(kAssociationSection, trimBlanks(rec.ext), "", kAssociationBuffer - 1, winIniPath)
                .valueOr({}));
        // A value without a blank is the program alone.
        rec.program = value.substr(0, value.find(' '));
    }
}

} // namespace shell
