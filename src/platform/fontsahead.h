#pragma once

namespace melvora {

// fontconfig's configuration and font caches (XML files parsed and cache
// files mapped: most of the cost of Qt's first look at the installed fonts)
// are read on a worker thread, started at most once. It needs no display, so
// it runs while Qt connects to one; Qt's font list and the first text
// measured then find it ready instead of reading it themselves.
void readFontConfigurationAhead();

}  // namespace melvora
