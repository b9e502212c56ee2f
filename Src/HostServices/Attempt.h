#pragma once

#include <memory>
#include <utility>
#include <variant>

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

    explicit Attempt(std::weak_ptr<void> token) : m_token(std::move(token)) {}

    std::weak_ptr<void> m_token;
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
        if (!m_spToken)
            m_spToken = std::make_shared<std::monostate>();
        return Attempt(m_spToken);
    }

    void Retire() { m_spToken.reset(); }

private:
    std::shared_ptr<void> m_spToken;
};
