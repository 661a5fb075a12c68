#pragma once
// The object names of the dialogs' controls, by what each one is for: a test says which answer it
// gives ("Yes to all"), not which numbered button it presses.

namespace testing_support {

// The overwrite question (`Form8`).
namespace overwrite {
inline constexpr char kYes[] = "Command1";
inline constexpr char kYesToAll[] = "Command2";
inline constexpr char kNo[] = "Command3";
inline constexpr char kCancel[] = "Command4";
inline constexpr char kFileName[] = "Label2";
} // namespace overwrite

// The copy progress window (`Form10`).
namespace progress {
inline constexpr char kFrom[] = "Label2";
inline constexpr char kTo[] = "Label4";
} // namespace progress

// The deleting window (`Form9`).
namespace deleting {
inline constexpr char kPath[] = "Label2";
} // namespace deleting

// The location window of copy and move (`Form6`).
namespace location {
inline constexpr char kOk[] = "Command1";
inline constexpr char kCancel[] = "Command2";
inline constexpr char kFileList[] = "File1";
} // namespace location

// The rename window (`Form5`).
namespace renaming {
inline constexpr char kOk[] = "Command1";
inline constexpr char kCancel[] = "Command2";
inline constexpr char kCurrentName[] = "Text1";
inline constexpr char kNewName[] = "Text2";
inline constexpr char kDirectoryCaption[] = "Label3";
inline constexpr char kDirectory[] = "Label4";
} // namespace renaming

// The create-directory window (`Form7`).
namespace createDirectory {
inline constexpr char kCancel[] = "Command1";
inline constexpr char kOk[] = "Command2";
inline constexpr char kName[] = "Text1";
} // namespace createDirectory

// The file filter window (`Form4`): no Cancel.
namespace fileFilter {
inline constexpr char kOk[] = "Command1";
inline constexpr char kPattern[] = "Text1";
} // namespace fileFilter

// The extension filter window (`Filter_Ext`).
namespace extensionFilter {
inline constexpr char kOk[] = "OK_btn";
inline constexpr char kCancel[] = "Cancel_btn";
} // namespace extensionFilter

// The start-up directory chooser (`Start_up_dir`).
namespace startUpDir {
inline constexpr char kOk[] = "OK";
inline constexpr char kCancel[] = "Command2";
inline constexpr char kDriveList[] = "Drive1";
inline constexpr char kDirList[] = "Dir1";
} // namespace startUpDir

// The hardware window (`h_config`).
namespace hardwareWindow {
inline constexpr char kOk[] = "OK";
} // namespace hardwareWindow

// The file finder (`WinSeek`).
namespace fileFinder {
inline constexpr char kSearch[] = "cmdSearch";
inline constexpr char kExit[] = "cmdExit";
inline constexpr char kUseSelected[] = "Command1";
} // namespace fileFinder

} // namespace testing_support
