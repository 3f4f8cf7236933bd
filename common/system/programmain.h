#pragma once

#include "system/systeminformation.h"

#include <QString>

#include <functional>

// The frame both programs' main runs in: the program's role, the dry-run
// command runner of demonstration and test runs (ES_DRY_RUN_COMMANDS), the
// application, a clean stop on SIGINT and SIGTERM, and a start-up failure
// (a thrown text or exception) ending with exit code 1, never 0.
namespace ProgramMain {

// Runs body (which builds and starts the system and returns the event
// loop's result) and answers the program's exit code.
int run(int argc, char* argv[], SystemInformation::Role role, const QString& name, const std::function<int()>& body);

} // namespace ProgramMain
