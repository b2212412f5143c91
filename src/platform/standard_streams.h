#pragma once

namespace quillabee::host {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file the
// program opens later takes one of them (a sound log on descriptor 2 would get the messages).
void openClosedStandardStreams();

} // namespace quillabee::host
