/* A slow disk for soak runs, by preloading: every flush to the disk (fsync,
 * fdatasync, syncfs) takes SLOWDISK_MS milliseconds longer, as on a worn SD
 * card or a slow USB stick. With SLOWDISK_REPORT=<file>, each flush adds a
 * line there: the time, whether the main thread made it, and the file.
 * Build: cc -shared -fPIC -o slowdisk.so slowdisk.c -ldl */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static void pause_for_disk(void)
{
    const char* text = getenv("SLOWDISK_MS");
    long ms = text ? atol(text) : 0;
    if (ms <= 0)
        return;
    struct timespec delay = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&delay, &delay) != 0) {
    }
}

static void report_flush(const char* call, int fd)
{
    const char* report = getenv("SLOWDISK_REPORT");
    if (!report || !*report)
        return;
    char link[64], target[512] = "?";
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, target, sizeof target - 1);
    target[length > 0 ? length : 1] = '\0';
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm parts;
    gmtime_r(&now.tv_sec, &parts);
    const long thread = syscall(SYS_gettid);
    char line[700];
    int size = snprintf(line, sizeof line, "%02d:%02d:%02d.%03ld %s %s %s\n", parts.tm_hour, parts.tm_min,
                        parts.tm_sec, now.tv_nsec / 1000000, thread == getpid() ? "main" : "other", call, target);
    int out = open(report, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (out < 0)
        return;
    if (write(out, line, size > 0 && size < (int)sizeof line ? (size_t)size : strlen(line)) < 0) {
    }
    close(out);
}

#define SLOW(name)                                                   \
    int name(int fd)                                                 \
    {                                                                \
        static int (*real)(int);                                     \
        if (!real)                                                   \
            real = (int (*)(int))dlsym(RTLD_NEXT, #name);            \
        report_flush(#name, fd);                                     \
        pause_for_disk();                                            \
        return real(fd);                                             \
    }

SLOW(fsync)
SLOW(fdatasync)
SLOW(syncfs)
