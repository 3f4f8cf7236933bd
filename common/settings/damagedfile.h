#pragma once

#include <QString>

// A stored file that cannot be used as it is: it is moved aside under a
// dated name beside its place, for the service engineer, so that the next
// save writes a sound file where it was.
class DamagedFile
{
public:
    // Moves the file (or whatever stands in its place) aside and logs which
    // file, what was wrong and what the program uses instead; the new name,
    // or empty when it could not be moved.
    static QString setAside(const QString& path, const QString& problem, const QString& used);
    // Only logs, for a file that is not the program's own to move.
    static void report(const QString& path, const QString& problem, const QString& used);
};
