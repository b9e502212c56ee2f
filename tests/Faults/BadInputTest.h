#pragma once

#include "Faults/FaultTest.h"
#include "Faults/Mutator.h"

// Feeds the DLL mutated input. The long forms of these tests add up to 100,000 inputs.
class CBadInputTest : public CFaultTest
{
protected:
    using Syntax = CMutator::Syntax;

    CBadInputTest()
    {
        host::SetNumber(host::kMaxVideoTasks, kManyTasks);
        host::SetNumber(kMaxGames, kManyTasks);
        PutEmulator();
        Open();
    }

    // Takes every task that has a transfer to its end.
    void FinishTransfers()
    {
        Settle();
        for (const host::Transfer& transfer : host::LiveTransfers())
            Deliver(transfer, "Bytes.");
        Advance(kTickMs);
    }

    // After every so many inputs, what they have led to must survive a restart. Then it makes way for the next ones.
    void ReopenEvery(int inputs)
    {
        if (m_trial.Steps() % inputs != 0)
            return;
        FinishTransfers();
        Reopen();
        DeleteEverything();
    }

    CMutator m_mutator{m_trial};

private:
    static constexpr int kManyTasks = 1000;
};
