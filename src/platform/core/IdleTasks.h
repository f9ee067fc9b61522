#pragma once
// Work put off until the user-interface thread has nothing to do: a queue of
// one-shot tasks that its message loop runs when it is about to wait
// (GetMessage, WaitMessage). Any thread may queue; the tasks run on the
// user-interface thread, in the order queued. A task queued while the tasks
// run waits for the next idle moment.

#include <functional>

namespace sarvo::core {

void RunWhenIdle(std::function<void()> task);
// Runs the tasks queued so far; true when one ran.
bool RunIdleTasks();

}  // namespace sarvo::core
