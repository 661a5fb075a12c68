#include "config/config_store.h"

#include "host/dos_path.h"
#include "host/profile.h"
#include "shell/fixed_text.h"
#include "shell/settings_keys.h"

namespace config {

void applyConfigInput(shell::AppState& state, const ConfigInput& input)
{
    for (int i = 0; i < shell::kColorLines; ++i)
        state.Ext_Colors[i].Ext = shell::fixedField(host::lowerCase(input.extTexts[i]), shell::kExtWidth);
    state.Undelete_Prog = shell::trimBlanks(input.supportTexts[kUndeleteBox]);
    state.Viewer_Prog = shell::trimBlanks(input.supportTexts[kViewerBox]);
    state.Startup_Dir = shell::trimBlanks(input.supportTexts[kStartupDirBox]);
    state.Editor_Prog = shell::trimBlanks(input.supportTexts[kEditorBox]);
    state.Archiver_Prog = shell::trimBlanks(input.supportTexts[kArchiverBox]);
    state.Show_Mode = std::string(showModeText(input.show));
    state.Sort_Mode = std::string(sortModeText(input.sort));
}

std::string colorLineValue(const shell::Ext_Color_Rec& line)
{
    return shell::fixedField(line.Ext, shell::kExtWidth) + "!" + shell::trimBlanks(line.Color_Name) + "!" +
           shell::decimalWithSign(line.Color_No);
}

host::Status writeConfiguration(const shell::AppState& state, const std::string& configFile)
{
    for (int i = 0; i < shell::kColorLines; ++i) {
        if (host::Status s = host::WritePrivateProfileString(shell::kColorSection, shell::colorLineKey(i + 1),
                                                             colorLineValue(state.Ext_Colors[i]), configFile);
            !s)
            return s;
    }
    const std::pair<const shell::SettingKey&, const std::string&> keys[] = {
        {shell::kUndeleteKey, state.Undelete_Prog}, {shell::kViewerKey, state.Viewer_Prog},
        {shell::kStartupDirKey, state.Startup_Dir}, {shell::kEditorKey, state.Editor_Prog},
        {shell::kArchiverKey, state.Archiver_Prog}, {shell::kShowKey, state.Show_Mode},
        {shell::kSortKey, state.Sort_Mode},
    };
    for (const auto& [key, value] : keys) {
        if (host::Status s = host::WritePrivateProfileString(key.section, key.key, value, configFile); !s)
            return s;
    }
    return {};
}

} // namespace config
