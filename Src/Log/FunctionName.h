#pragma once

#include <string>
#include <string_view>

namespace logging
{
namespace detail
{

// Drops the bracketed group that the text starts with, and the groups nested in it.
inline void SkipGroup(std::string_view& text, char open, char close)
{
    int depth = 0;
    do
    {
        if (text.front() == open)
            ++depth;
        else if (text.front() == close)
            --depth;
        text.remove_prefix(1);
    } while (depth > 0 && !text.empty());
}

// Drops the qualifiers and template bindings after a parameter list, up to the next scope if there is one.
inline void SkipToNextScope(std::string_view& text)
{
    const size_t next = text.find_first_of(":[");
    text = next != std::string_view::npos && text[next] == ':' ? text.substr(next) : std::string_view();
}

// Takes "operator<", "operator()" and the like, whose brackets open no group.
inline std::string_view TakeOperator(std::string_view& text)
{
    constexpr std::string_view kShortestOperator = "operator<";
    const std::string_view name = text.substr(0, text.find('(', kShortestOperator.size()));
    text.remove_prefix(name.size());
    return name;
}

}  // namespace detail

// Reduces the compiler's signature of a function to the name that log lines carry: its scopes and its own name,
// without return type, parameters, template arguments or anonymous namespaces.
inline std::wstring FunctionName(std::string_view signature)
{
    constexpr std::string_view kAnonymousScope = "{anonymous}::";

    std::string name;
    while (!signature.empty())
    {
        const bool atScope = name.empty() || name.back() == ':';
        if (signature.starts_with(kAnonymousScope))
        {
            signature.remove_prefix(kAnonymousScope.size());
        }
        else if (atScope && signature.starts_with("operator"))
        {
            name += detail::TakeOperator(signature);
        }
        else if (atScope && signature.starts_with("<lambda"))
        {
            name += "<lambda_1>::operator ()";
            detail::SkipGroup(signature, '<', '>');
            detail::SkipToNextScope(signature);
        }
        else if (signature.front() == '<')
        {
            detail::SkipGroup(signature, '<', '>');
        }
        else if (signature.front() == '(')
        {
            detail::SkipGroup(signature, '(', ')');
            detail::SkipToNextScope(signature);
        }
        else
        {
            // Whatever stands before a blank belongs to the return type.
            if (signature.front() == ' ')
                name.clear();
            else
                name += signature.front();
            signature.remove_prefix(1);
        }
    }
    return {name.begin(), name.end()};
}

}  // namespace logging
