// A guard for work that must never wait on a pipe: a fault makes the test fail instead of hanging it.
#pragma once

#include <functional>
#include <string>

// Runs the work while a guard stands by the named pipe. Work still running after a long
// while (far longer than any load of a test takes) is taken to wait on the pipe, in an
// open for reading that waits for a writer or one for writing that waits for a reader,
// and is let go, as is every wait after that: the guard opens the other end, so that a
// reader finds the pipe empty and what a writer writes is drained until the work ends.
// False when the guard had to step in.
bool finishesWithoutWaitingOn(const std::string& pipe, const std::function<void()>& work);
