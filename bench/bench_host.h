#pragma once

#include <stdexcept>

#include "host/virtual/virtual_host.h"

namespace quillabee::bench {

// A host on which waiting costs nothing: the clock jumps to the end of every wait, nothing
// is shown or sounded, and no key is ever typed, so only the program's own work is measured.
class BenchHost : public host::VirtualHost {
protected:
    void outOfKeys() override { throw std::logic_error("a benchmark waited for a key"); }
};

} // namespace quillabee::bench
