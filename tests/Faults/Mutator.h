#pragma once

#include "Faults/Trial.h"

#include <string>
#include <string_view>

// Makes bad input out of good. All texts are bytes, mostly UTF-8.
class CMutator
{
public:
    enum class Syntax
    {
        Plain,
        Json,
        Xml,
    };

    explicit CMutator(CTrial& trial) : m_trial(trial) {}

    // Never answers the sample as it is. Its values stand between backticks: some are replaced by hostile ones, written
    // so that the whole stays well-formed, and sometimes the whole is damaged as well. The result is noted in the
    // trail.
    std::string Mutate(std::string_view sample, Syntax syntax);

    // A text that has been known to break paths, commands, formats or parsers, alone or mixed into the value.
    std::string HostileText(std::string value);
    int64_t HostileNumber();

    // Changes, cuts, repeats or inserts some bytes.
    void Damage(std::string& bytes);

private:
    std::string HostileValue(std::string_view value, Syntax syntax);

    CTrial& m_trial;
};

// The sample as it is, without the backticks.
std::string Unmarked(std::string_view sample);
