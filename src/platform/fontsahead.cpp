#include "platform/fontsahead.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <thread>

namespace melvora {

void readFontConfigurationAhead() {
    static std::once_flag started;
    // fontconfig's start is thread-safe: a caller that comes first loads the
    // same configuration itself and the worker's copy is dropped.
    std::call_once(started, [] { std::thread([] { FcInit(); }).detach(); });
}

}  // namespace melvora
