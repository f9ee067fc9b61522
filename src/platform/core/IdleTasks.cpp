/*
 * Collects functions under a mutex and runs them in batches, each batch taken out of the queue
 * before its first task starts.
 */
#include "platform/core/IdleTasks.h"

#include <mutex>
#include <vector>

namespace sarvo::core {

namespace {

struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> tasks;
};

Queue& Tasks()
{
    static Queue* queue = new Queue;  // outlives every static destructor
    return *queue;
}

}  // namespace

void RunWhenIdle(std::function<void()> task)
{
    // Calling an empty std::function throws, so none enters the queue.
    if (!task)
        return;
    Queue& q = Tasks();
    std::lock_guard<std::mutex> guard(q.lock);
    q.tasks.push_back(std::move(task));
}

bool RunIdleTasks()
{
    std::vector<std::function<void()>> due;
    {
        Queue& q = Tasks();
        std::lock_guard<std::mutex> guard(q.lock);
        // The lock ends with this block, so a running task can call RunWhenIdle without a
        // deadlock.
        due.swap(q.tasks);
    }
    for (auto& task : due)
        task();
    return !due.empty();
}

}  // namespace sarvo::core
