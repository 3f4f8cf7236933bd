#pragma once

// SIGINT and SIGTERM make the running event loop quit, so that a tool
// stopped by Ctrl-C or by its caller ends cleanly (exit code 0).
namespace QuitOnSignal
{
void install();
} // namespace QuitOnSignal
