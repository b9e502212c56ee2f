#include "host/Core/Replies.h"

#include "host/Core/Internal.h"

#include <algorithm>
#include <mutex>

namespace host
{
namespace
{
struct Reply
{
    std::string label;
    Job job;
};

struct Gate
{
    std::mutex mutex;
    std::vector<std::string> patterns;
    std::vector<Reply> held;
};

bool Matches(std::string_view label, std::string_view pattern)
{
    return label.find(pattern) != std::string_view::npos;
}

template <class Predicate>
bool ReleaseFirst(Predicate isWanted)
{
    Gate& gate = Shared<Gate>();
    std::unique_lock lock(gate.mutex);
    const auto reply = std::find_if(gate.held.begin(), gate.held.end(), isWanted);
    if (reply == gate.held.end())
        return false;
    Job job = std::move(reply->job);
    gate.held.erase(reply);
    lock.unlock();
    return Post(Thread::Reply, std::move(job));
}

std::vector<Reply> OpenGate()
{
    Gate& gate = Shared<Gate>();
    const std::lock_guard lock(gate.mutex);
    gate.patterns.clear();
    return std::exchange(gate.held, {});
}
}  // namespace

void PostReply(std::string label, Job job)
{
    Gate& gate = Shared<Gate>();
    std::unique_lock lock(gate.mutex);
    if (std::ranges::any_of(gate.patterns, [&](const std::string& pattern) { return Matches(label, pattern); }))
        return gate.held.push_back({std::move(label), std::move(job)});
    lock.unlock();
    Post(Thread::Reply, std::move(job));
}

void HoldReplies(std::string pattern)
{
    Gate& gate = Shared<Gate>();
    const std::lock_guard lock(gate.mutex);
    gate.patterns.push_back(std::move(pattern));
}

std::vector<std::string> HeldReplies()
{
    Gate& gate = Shared<Gate>();
    const std::lock_guard lock(gate.mutex);
    std::vector<std::string> labels(gate.held.size());
    std::ranges::transform(gate.held, labels.begin(), &Reply::label);
    return labels;
}

bool ReleaseReply(std::string_view pattern)
{
    return ReleaseFirst([&](const Reply& reply) { return Matches(reply.label, pattern); });
}

bool ReleaseReplyAt(size_t index)
{
    size_t position = 0;
    return ReleaseFirst([&](const Reply&) { return position++ == index; });
}

void ReleaseReplies()
{
    for (Reply& reply : OpenGate())
        Post(Thread::Reply, std::move(reply.job));
}

void DropReplies()
{
    OpenGate();
}

}  // namespace host
