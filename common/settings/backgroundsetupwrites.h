#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class ThreadedFileWriter;

// While an instance lives, a setup file that a record writes into its own
// folder, on the instance's thread, is replaced by a thread-pool job: a slow
// disk never holds that thread (the program's main thread, which publishes
// the depth). Each file still goes whole and atomically, the newest text of
// a file wins, and reading a file first finishes what waits for that file.
// The end of the instance writes whatever still waits, so no save is lost at
// the end of the program. One instance at a time, made before the records.
class BackgroundSetupWrites
{
public:
    BackgroundSetupWrites();
    ~BackgroundSetupWrites();

    BackgroundSetupWrites(const BackgroundSetupWrites&) = delete;
    BackgroundSetupWrites& operator=(const BackgroundSetupWrites&) = delete;

    // Takes the file over; false when no instance takes it on this thread,
    // and the caller writes it itself.
    static bool write(const QString& path, const QByteArray& bytes);
    // Returns once the file's newest text taken over is written (on the
    // instance's thread; elsewhere nothing waits). Other files go on in
    // the background.
    static void finish(const QString& path);
    // Returns once every file taken over is written (on the instance's
    // thread): the end of the program, while its watchdog still watches.
    static void finishAll();

private:
    static BackgroundSetupWrites* active();

    std::unique_ptr<ThreadedFileWriter> m_writer;

    static BackgroundSetupWrites* s_instance;
};
