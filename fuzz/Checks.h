#pragma once
// What each fuzz target demands of its reader, shared by the libFuzzer
// programs (which abort on a broken rule, so libFuzzer records the input) and
// the regression test that replays every input a fuzzer ever broke.
//
// Each check feeds one input to a reader and returns an empty text when every
// rule held, or what went wrong. A crash or a sanitizer report inside a reader
// is itself the failure.
#include <string>

namespace fuzz {

// Scene files: ParseJsonText + SceneLoader::LoadDocument into a fresh world
// either build the scene, which then runs two frames, or throw one SceneError.
std::string CheckScene(const std::string& input, const std::string& contentRoot);

// Preference documents: loading never throws; a damaged document is backed up
// once and rewritten at once; what was kept survives the store's own save.
std::string CheckPreferences(const std::string& input);

// Pending-notification files: ReadNotificationFile never throws, what it
// keeps is usable (identifiers from 1, fire times the clock can hold), and
// what is written back reads the same, unknown entries and fields included.
std::string CheckNotifications(const std::string& input);

// Runner scripts: either parse, or throw one ScriptError "file:line: ...";
// every number accepted is one the runner can carry out.
std::string CheckScript(const std::string& input);

// Level files: CheckLevel never throws, and every problem it reports stands
// at a real place of the text (line and column inside it) and names the file.
std::string CheckLevelText(const std::string& input);

// Silences the engine's log for the rest of the program.
void SilenceLog();

}  // namespace fuzz
