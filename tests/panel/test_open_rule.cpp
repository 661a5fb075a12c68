/*
 * Checks how a file's extension, its runnable flag and the association list together settle what
 * opening it does. One table drives the test: each row goes through openDecision, and both the
 * chosen kind and the program are compared.
 */
#include "panel/open_rule.h"

#include <gtest/gtest.h>

namespace {

using Kind = panel::OpenDecision::Kind;

TEST(OpenRule, ProgramExtensionsRunAssociationsOpenUnassociatedExecutablesAskAndTheRestGoToTheDesktop)
{
    // The capital DOC entry must still match doc, and the exe entry must lose, because a program
    // extension takes precedence over the associations.
    const std::vector<shell::Association> associations = {{"txt", "viewer"}, {"DOC", "writer"}, {"exe", "never"}};
    const struct {
        const char* ext;
        bool runnable;
        Kind kind;
        const char* program;
    } cases[] = {
        {"exe", false, Kind::Run, ""},
        {"COM", false, Kind::Run, ""},
        {"bat", true, Kind::Run, ""},
        {"pif", false, Kind::Run, ""},
        {"txt", true, Kind::Associated, "viewer"}, // an associated script is opened, never run
        {"txt", false, Kind::Associated, "viewer"},
        {"doc", false, Kind::Associated, "writer"},
        {"sh ", true, Kind::AskThenRun, ""},
        {"   ", true, Kind::AskThenRun, ""},
        {"sh ", false, Kind::Desktop, ""},
        {"   ", false, Kind::Desktop, ""},
        {"jso", false, Kind::Desktop, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.ext) + (k.runnable ? " runnable" : ""));
        const panel::OpenDecision d = panel::openDecision(k.ext, k.runnable, associations);
        EXPECT_EQ(d.kind, k.kind);
        EXPECT_EQ(d.program, k.program);
    }
}

} // namespace
