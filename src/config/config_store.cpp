/*
 * Carries the configuration window's values into the program state and writes that state to the
 * settings file. writeConfiguration reads the state alone, so applyConfigInput must run first for
 * the window's values to be saved. Colour names and numbers are not part of the input and are
 * written as the state already holds them.
 */
#include "config/config_store.h"

#include "host/dos_path.h"
#include "host/profile.h"
#include "shell/fixed_text.h"
#include "shell/settings_keys.h"

namespace config {

void applyConfigInput(shell::AppState& state, const ConfigInput& input)
{
    for (int i = 0; i < shell::kColorLines; ++i)
        state.colorLines[i].ext = shell::fixedField(host::lowerCase(input.extTexts[i]), shell::kExtWidth);
    state.undeleteProgram = shell::trimBlanks(input.supportTexts[kUndeleteBox]);
    state.viewerProgram = shell::trimBlanks(input.supportTexts[kViewerBox]);
    state.startupDir = shell::trimBlanks(input.supportTexts[kStartupDirBox]);
    state.editorProgram = shell::trimBlanks(input.supportTexts[kEditorBox]);
    state.archiverProgram = shell::trimBlanks(input.supportTexts[kArchiverBox]);
    state.showMode = std::string(shell::showModeText(input.show));
    state.sortMode = std::string(shell::sortModeText(input.sort));
}

std::string colorLineValue(const shell::ColorLine& line)
{
    // The extension keeps its padding, so the first "!" stands at offset kExtWidth; only the name
    // is trimmed.
    return shell::fixedField(line.ext, shell::kExtWidth) + "!" + shell::trimBlanks(line.colorName) + "!" +
           shell::decimalWithSign(line.colorNumber);
}

host::Status writeConfiguration(const shell::AppState& state, const std::string& configFile)
{
    for (int i = 0; i < shell::kColorLines; ++i) {
        // State lines count from 0 but their keys from 1, so colorLines[0] is written under
        // colorLineKey(1).
        if (host::Status s = host::writeProfileString(shell::kColorSection, shell::colorLineKey(i + 1),
                                                      colorLineValue(state.colorLines[i]), configFile);
            !s)
            return s;
    }
    const std::pair<const shell::SettingKey&, const std::string&> keys[] = {
        {shell::kUndeleteKey, state.undeleteProgram},
        {shell::kViewerKey, state.viewerProgram},
        {shell::kStartupDirKey, state.startupDir},
        {shell::kEditorKey, state.editorProgram},
        {shell::kArchiverKey, state.archiverProgram},
        {shell::kShowKey, state.showMode},
        {shell::kSortKey, state.sortMode},
    };
    for (const auto& [key, value] : keys) {
        // A failure here leaves the colour lines and the earlier keys written; nothing is rolled
        // back.
        if (host::Status s = host::writeProfileString(key.section, key.key, value, configFile); !s)
            return s;
    }
    return {};
}

} // namespace config
