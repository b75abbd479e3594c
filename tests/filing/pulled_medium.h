#pragma once
// A medium pulled out while the program changes the files on it: while an object lives, the
// nth call of this process that changes a folder or brings it to the disk (a rename, a
// removal, a sync), counted from the object's start, and every such call after it fail with
// an I/O error, as they do on a medium no longer there. One object at a time.

class PulledMedium {
public:
    explicit PulledMedium(int nth);
    ~PulledMedium();
    PulledMedium(const PulledMedium&) = delete;
    PulledMedium& operator=(const PulledMedium&) = delete;

    // Whether the nth call came (and failed).
    bool pulled() const;
};
