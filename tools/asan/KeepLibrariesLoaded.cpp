// Built into the game and the tests under AddressSanitizer only. Its leak check runs at exit,
// when a library the platform opened and closed again (the GL driver behind SDL's renderer,
// say) is gone: what that library still held reads as leaked, from "<unknown module>". Here
// every library the process opens stays loaded to the end, so the leak check sees what the
// library holds and a leak that remains inside one is named by its library (leaks.supp).
#if defined(__SANITIZE_ADDRESS__)

#include <dlfcn.h>

extern "C" void* dlopen(const char* file, int mode) {
    using Open = void* (*)(const char*, int);
    static const Open next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    return next(file, mode | RTLD_NODELETE);
}

#endif
