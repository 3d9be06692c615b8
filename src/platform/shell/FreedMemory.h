#pragma once

namespace shell {

// The heap a large operation freed stays with the process until the allocator is told to give
// it back: a listing of 20,000 students leaves tens of MB resident that nothing uses.

// Gives the freed heap back to the system now.
void returnFreedMemory();

// Once installed, the freed heap goes back when the event loop is about to wait and several MB
// of it are still resident; so do the databases' page caches once they have grown by a few MB.
// Needs the application object.
void returnFreedMemoryWhenIdle();

// What that does when the loop next waits, done now (nothing when it is not installed): for a
// caller that stands for the pause between two of the person's actions.
void returnFreedMemoryAsWhenIdle();

}  // namespace shell
