/*
 * Carries the configuration window's values into the program state and from there to the settings
 * file. applyConfigInput tidies what was typed, and writeConfiguration turns the state into a list
 * of entries handed over in a single write. colorLinesAsRead has to run on the state as loaded,
 * before applyConfigInput changes it, because its snapshot is what tells an edited colour line
 * from an untouched one. unstorableBox makes the same test on the paths as the write does, so a
 * caller can ask before changing the state.
 */
#include "config/config_store.h"

#include "config/extension_text.h"

#include "host/dos_path.h"
#include "host/profile.h"
#include "host/profile_store.h"
#include "shell/fixed_text.h"
#include "shell/settings.h"
#include "shell/settings_keys.h"

#include <cerrno>
#include <memory>
#include <vector>

namespace config {

std::string storedExtension(std::string_view boxText)
{
    return shell::fixedField(host::lowerCase(boxText), shell::kExtWidth);
}

void applyConfigInput(shell::AppState& state, const ConfigInput& input)
{
    for (int i = 0; i < shell::kColorLines; ++i)
        state.colorLines[i].ext = storedExtension(input.extTexts[i]);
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
    return shell::fixedField(line.ext, shell::kExtWidth) + "!" + shell::trimBlanks(line.colorName) + "!" +
           shell::decimalWithSign(line.colorNumber);
}

std::optional<SupportBox> unstorableBox(const ConfigInput& input)
{
    // The trimmed text is tested because that is what applyConfigInput stores and
    // writeConfiguration checks again.
    for (int i = 0; i < kSupportBoxes; ++i)
        if (!host::storableProfileValue(shell::trimBlanks(input.supportTexts[static_cast<size_t>(i)])))
            return static_cast<SupportBox>(i);
    return std::nullopt;
}

std::string unstorableMessage(SupportBox box)
{
    return std::string(kSupportBoxCaptions[box]) + " cannot be saved: it holds a line break or a NUL character.";
}

ColorLinesAsRead colorLinesAsRead(const shell::AppState& loaded)
{
    ColorLinesAsRead asRead;
    // A file spoiled since the window loaded reads as one without the keys.
    const host::Result<std::shared_ptr<const host::ProfileDocument>> file = host::loadProfile(loaded.iniFile);
    for (int i = 0; i < shell::kColorLines; ++i) {
        // Keys count from 1, the arrays from 0. When the file could not be loaded, stored stays
        // empty but unedited is still filled below.
        if (file)
            asRead.stored[i] = (*file)->value(shell::kColorSection, shell::colorLineKey(i + 1));
        shell::ColorLine shown = loaded.colorLines[i];
        // An ext loaded as "a.b" becomes "ab" and is then padded to "ab ", so a box left showing
        // "ab" compares equal at save.
        shown.ext = storedExtension(sanitizeExtension(shown.ext));
        asRead.unedited[i] = colorLineValue(shown);
    }
    return asRead;
}

host::Status writeConfiguration(const shell::AppState& state, const std::string& configFile,
                                const ColorLinesAsRead& asRead)
{
    std::vector<host::ProfileEntry> entries;
    for (int i = 0; i < shell::kColorLines; ++i) {
        std::string value = colorLineValue(state.colorLines[i]);
        // An unchanged line goes back with the file's own text. A missing key, or the default
        // asRead, has nothing stored, so the computed value is written.
        if (asRead.stored[i] && value == asRead.unedited[i])
            value = *asRead.stored[i];
        entries.push_back({std::string(shell::kColorSection), shell::colorLineKey(i + 1), std::move(value)});
    }
    struct PathKey {
        const shell::SettingKey& key;
        const std::string& value;
        SupportBox box;
    };
    const PathKey paths[] = {
        {shell::kUndeleteKey, state.undeleteProgram, kUndeleteBox},
        {shell::kViewerKey, state.viewerProgram, kViewerBox},
        {shell::kStartupDirKey, state.startupDir, kStartupDirBox},
        {shell::kEditorKey, state.editorProgram, kEditorBox},
        {shell::kArchiverKey, state.archiverProgram, kArchiverBox},
    };
    for (const PathKey& p : paths) {
        // Entries have only been gathered so far, so returning here leaves the file untouched.
        if (!host::storableProfileValue(p.value))
            return host::Error{EINVAL, unstorableMessage(p.box)};
        entries.push_back({std::string(p.key.section), std::string(p.key.key), p.value});
    }
    entries.push_back({std::string(shell::kShowKey.section), std::string(shell::kShowKey.key), state.showMode});
    entries.push_back({std::string(shell::kSortKey.section), std::string(shell::kSortKey.key), state.sortMode});
    // All 17 entries go in one call: ten colour lines, five paths and two modes.
    if (host::Status s = host::writeProfileEntries(entries, configFile); !s)
        return host::Error{s.error().code, "Cannot save " + configFile + ": " + s.error().text};
    return {};
}

} // namespace config
