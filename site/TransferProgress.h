// What a blocking transfer calls while it waits: the GUI pulses its progress
// dialog (so the window repaints) and reports whether the user cancelled.
#pragma once

class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    // False when the user asked to stop the transfer.
    virtual bool keepGoing() = 0;
};
