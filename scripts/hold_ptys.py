#!/usr/bin/env python3
"""Serial lines with nothing attached, for whole-unit runs: one pseudo-terminal
per path given (the path becomes a link to its slave); the masters are held
open and never read, so what the unit writes fills the line and stays there.
With --feed, a depth sentence is written to each line once a second.
Runs until it is ended (SIGTERM)."""
import fcntl
import os
import pty
import signal
import struct
import sys
import termios
import time


def main():
    args = sys.argv[1:]
    feed = "--feed" in args
    paths = [a for a in args if a != "--feed"]
    masters = []
    for path in paths:
        master, slave = pty.openpty()
        os.set_blocking(master, False)
        if os.path.lexists(path):
            os.remove(path)
        os.symlink(os.ttyname(slave), path)
        masters.append((master, slave, path))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    sentence = b"$SDDPT,12.3,0.5*"
    checksum = 0
    for byte in sentence[1:-1]:
        checksum ^= byte
    line = sentence + b"%02X\r\n" % checksum
    try:
        while True:
            time.sleep(1)
            if feed:
                for master, _, _ in masters:
                    try:
                        os.write(master, line)
                    except BlockingIOError:
                        pass
    finally:
        # What the unit wrote and nobody read, per line.
        for master, _, path in masters:
            waiting = struct.unpack("i", fcntl.ioctl(master, termios.FIONREAD, b"\0\0\0\0"))[0]
            print("%s: %d bytes written and never read" % (os.path.basename(path), waiting), flush=True)
            if os.path.islink(path):
                os.remove(path)


if __name__ == "__main__":
    main()
