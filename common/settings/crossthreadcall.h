#pragma once

#include <QObject>

#include <type_traits>
#include <utility>

// Runs a functor on the thread of another object through Qt's event queue.
// The queue's hand-over is inside Qt, which is not built with the thread
// sanitizer: in such a build the hand-over is also told to the sanitizer, so
// that what the sender wrote before posting is seen as written before the
// receiver reads it. Everywhere else this is QMetaObject::invokeMethod.
class CrossThreadCall
{
public:
    template <typename Functor>
    static bool post(QObject* receiver, Functor&& functor, Qt::ConnectionType type = Qt::QueuedConnection);

    // The sanitizer's view of a hand-over; empty in other builds.
    static void release(const void* token);
    static void acquire(const void* token);

private:
    // Its copy and move release the hand-over on the copy's own address:
    // the last one is the copy inside Qt's posted call, made after the
    // functor beside it, so the functor's captures are covered.
    class Token
    {
    public:
        Token() = default;
        Token(const Token&) { release(this); }
        Token(Token&&) noexcept { release(this); }
        Token& operator=(const Token&) = delete;
        Token& operator=(Token&&) = delete;

    private:
        // Set before its address is handed on, so that the compiler does not
        // take the empty object for one read uninitialised.
        char m_set = 1;
    };

    template <typename Functor>
    class Handed
    {
    public:
        Handed(Functor functor, const void* done)
            : m_functor(std::move(functor))
            , m_done(done)
        {
        }
        Handed(const Handed&) = default;
        Handed(Handed&&) = default;
        Handed& operator=(const Handed&) = delete;
        Handed& operator=(Handed&&) = delete;
        // A call never delivered (its receiver went first) is destroyed on
        // the receiving thread all the same.
        ~Handed() { acquire(&m_token); }

        void operator()()
        {
            // Before the first read of a capture.
            acquire(&m_token);
            m_functor();
            if (m_done)
                release(m_done);
        }

    private:
        Functor m_functor;
        const void* m_done;
        Token m_token; // last: copied after the members it covers
    };
};

template <typename Functor>
bool CrossThreadCall::post(QObject* receiver, Functor&& functor, Qt::ConnectionType type)
{
    // A blocking call hands back as well: what the functor did is seen by
    // the caller once the call returns.
    const char done = 0;
    const bool blocking = type == Qt::BlockingQueuedConnection;
    Handed<std::decay_t<Functor>> handed(std::forward<Functor>(functor), blocking ? &done : nullptr);
    const bool posted = QMetaObject::invokeMethod(receiver, std::move(handed), type);
    if (blocking)
        acquire(&done);
    return posted;
}
