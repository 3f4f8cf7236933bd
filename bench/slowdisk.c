/* A slow disk for soak runs, by preloading: every flush to the disk (fsync,
 * fdatasync, syncfs) takes SLOWDISK_MS milliseconds longer, as on a worn SD
 * card or a slow USB stick. Build: cc -shared -fPIC -o slowdisk.so slowdisk.c -ldl */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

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

#define SLOW(name)                                                   \
    int name(int fd)                                                 \
    {                                                                \
        static int (*real)(int);                                     \
        if (!real)                                                   \
            real = (int (*)(int))dlsym(RTLD_NEXT, #name);            \
        pause_for_disk();                                            \
        return real(fd);                                             \
    }

SLOW(fsync)
SLOW(fdatasync)
SLOW(syncfs)
