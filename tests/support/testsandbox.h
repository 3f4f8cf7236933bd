#pragma once

// Every test program runs in a process namespace and a mount namespace of its
// own, so that nothing it starts can outlive it, however it ends: the
// junction box that a display starts in a session of its own included, and
// also when CTest kills the program past its time (SIGKILL, which the program
// cannot answer). The program first started is only a launcher: its child is
// the first process of the new namespace, which mounts a /proc of that
// namespace, a devpts instance of its own on /dev/pts (a test's emulated
// board gets a pseudo-terminal that nothing outside ever had or can open) and
// a tmpfs on /tmp (the temporary roots), and runs the test program again as
// its child. When the test program ends, so does that first process, and the
// kernel kills whatever else runs in the namespace and drops the mounts; when
// the launcher is killed, the first process is killed with it. A test program
// that runs past its limit (560 s, under CTest's 600 s) is aborted, saying so.
class TestSandbox
{
public:
    // Called first in main. In the launcher it never returns: it ends as the
    // test program inside ended (its exit code, or its signal). Returns in
    // the test program inside the sandbox, and where none can be made (not
    // root) after saying so; under the continuous integration (CI=true)
    // that is a failure.
    static void enter(char** argv);
};
