/*
 * Flushes all C output streams, then exits without atexit handlers or static destructors.
 */
#include "platform/processend.h"

#include <cstdio>
#include <cstdlib>

namespace melvora {

void endProcess(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace melvora
