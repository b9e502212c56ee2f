#pragma once

#include <memory>
#include <utility>

// Holds nothing: all that matters is whether it still exists.
struct SingleThreadPtrHolder
{
};

// What a request carries so that its reply can tell whether anybody still waits for it. It may be copied, tested and
// destroyed on any thread, but the answer stays true only on the thread that retires attempts. A default one is never
// current.
class Attempt
{
public:
    Attempt() = default;

    bool IsCurrent() const { return !m_token.expired(); }

private:
    friend class CAttempts;

    explicit Attempt(std::weak_ptr<SingleThreadPtrHolder> token) : m_token(std::move(token)) {}

    std::weak_ptr<SingleThreadPtrHolder> m_token;
};

// The attempts of one owner, used on the owner's thread. Every attempt handed out is current until the next Retire,
// or until the owner is destroyed. It allocates nothing until an attempt is asked for.
class CAttempts
{
public:
    CAttempts() = default;
    CAttempts(const CAttempts&) = delete;
    CAttempts& operator=(const CAttempts&) = delete;

    Attempt Current()
    {
        if (!m_spAliveToken)
            m_spAliveToken = std::make_shared<SingleThreadPtrHolder>();
        return Attempt(m_spAliveToken);
    }

    void Retire() { m_spAliveToken.reset(); }

private:
    std::shared_ptr<SingleThreadPtrHolder> m_spAliveToken;
};
