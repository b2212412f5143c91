/*
 * Fills the closed ones among descriptors 0, 1 and 2, going upward so that the lowest free number
 * is the one being filled.
 */
#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quillabee::host {

void openClosedStandardStreams() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        // Only EBADF means closed; an open descriptor is left as it is.
        if (::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            // open() takes the lowest free descriptor: this one.
            const int opened = ::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
            if (opened != descriptor && opened >= 0) {
                ::close(opened);
            }
        }
    }
}

} // namespace quillabee::host
