/*
 * Detects a thread-sanitizer build through GCC's macro or Clang's feature test. Only in that build
 * do release and acquire forward to the sanitizer's annotation hooks; elsewhere they do nothing.
 */
#include "crossthreadcall.h"

#if defined(__SANITIZE_THREAD__)
#define ES_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ES_THREAD_SANITIZER 1
#endif
#endif

#ifdef ES_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

void CrossThreadCall::release(const void* token)
{
#ifdef ES_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(token));
#else
    Q_UNUSED(token)
#endif
}

void CrossThreadCall::acquire(const void* token)
{
#ifdef ES_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(token));
#else
    Q_UNUSED(token)
#endif
}
