#pragma once
// Opening the file being sealed. A FIFO or a device can make an open or a read wait forever,
// so only a regular file is opened, and never in a way that waits.

namespace ecrseal {

// Opens path with the open(2) flags when it is a regular file and returns the descriptor;
// otherwise returns -1 and sets reason to what is wrong, in the runtime's words, and errno to
// the failed call's error (0 for a file that is there but not regular, EISDIR for a folder).
int OpenRegularFile(const char* path, int flags, const char*& reason);

} // namespace ecrseal
