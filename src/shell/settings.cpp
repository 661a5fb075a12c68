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

void Make_Ini_Path(AppState& state, const host::Host& host)
{
    state.Windows_Dir = Cut_At_Nul(host.windowsDir);
    state.Ini_File = state.Windows_Dir + "/" + std::string(kIniFileName);
}

std::string readSetting(const AppState& state, std::string_view section, std::string_view key,
                        std::string_view defaultValue, size_t limit)
{
    return Cut_At_Nul(host::GetPrivateProfileString(section, key, defaultValue, limit + 1, state.Ini_File));
}

bool parseColorLine(std::string_view s, Ext_Color_Rec& line)
{
    line = Ext_Color_Rec{};
    if (s.size() < 2 || s[0] == ' ' || s[0] == '!')
        return false;
    line.Ext = fixedField(host::lowerCase(s.substr(0, 3)), kExtWidth);
    // The second "!" is looked for from the fifth character on; the last character never counts.
    size_t p = 4;
    while (p + 1 < s.size() && s[p] != '!')
        ++p;
    if (p + 1 < s.size() && s[p] == '!') {
        line.Color_Name = fixedField(Cut_At_Nul(trimBlanks(s.substr(4, p - 4))), kColorNameWidth);
        line.Color_No = static_cast<std::int16_t>(numberPrefix(s.substr(p + 1, 4)));
    }
    return true;
}

void Load_Settings(AppState& state)
{
    state.Ext_Colors.fill(Ext_Color_Rec{});
    state.Startup_Dir = readSetting(state, kStartupDirKey.section, kStartupDirKey.key,
                                    kStartupDirKey.defaultValue, kStartupDirKey.limit);

    state.Ext_Color_Last = kColorLines - 1;
    for (int i = 0; i < kColorLines; ++i) {
        const std::string s = readSetting(state, kColorSection, colorLineKey(i + 1), "", kColorLineLimit);
        if (!parseColorLine(s, state.Ext_Colors[i])) {
            state.Ext_Colors[i] = Ext_Color_Rec{};
            state.Ext_Color_Last = static_cast<std::int16_t>(i - 1);
            break;
        }
    }

    const auto read = [&](const SettingKey& k) {
        return readSetting(state, k.section, k.key, k.defaultValue, k.limit);
    };
    state.Undelete_Prog = read(kUndeleteKey);
    state.Viewer_Prog = read(kViewerKey);
    state.Editor_Prog = read(kEditorKey);
    state.Archiver_Prog = read(kArchiverKey);
    state.Show_Mode = read(kShowKey);
    state.Sort_Mode = host::lowerCase(read(kSortKey));
}

void Load_Associations(AppState& state, const std::string& winIniPath)
{
    const std::string list = host::GetPrivateProfileKeyList(kAssociationSection, kAssociationBuffer, winIniPath);
    state.Assoc.clear();
    size_t pos = 0;
    while (pos < list.size() && list[pos] != '\0') {
        size_t end = list.find('\0', pos);
        if (end == std::string::npos)
            end = list.size();
        Assoc_Rec rec;
        rec.Ext = fixedField(list.substr(pos, end - pos), kExtWidth);
        state.Assoc.push_back(std::move(rec));
        pos = end + 1;
    }
    state.Assoc_Last = static_cast<std::int16_t>(state.Assoc.size()) - 1;
    for (Assoc_Rec& rec : state.Assoc) {
        // The stored three-character text is the key looked up; blanks of a shorter key are not
        // part of its name.
        const std::string value = Cut_At_Nul(host::GetPrivateProfileString(
            kAssociationSection, trimBlanks(rec.Ext), "", kAssociationBuffer, winIniPath));
        // A value without a blank is the program alone.
        rec.Program = value.substr(0, value.find(' '));
    }
}

} // namespace shell
