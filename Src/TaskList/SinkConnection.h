#pragma once

#include "com/String.h"
#include "HostServices/EventSinks.h"
#include "Log/Log.h"
#include "Ostrel/ComSupport.h"

#include <type_traits>
#include <utility>

// One owner's sink on one event source, with the bookkeeping call that the host expects after each advise and unadvise.
//
// A connected sink holds a reference on its owner, so no destructor can end the connection: the owner must Disconnect,
// and hold a reference on itself while it does.
template <class Sink, class Source>
class CSinkConnection
{
public:
    // The two class names make the text of the bookkeeping calls.
    CSinkConnection(Sink& sink, const wchar_t* ownerName, const wchar_t* sinkName)
        : m_sink(sink), m_ownerName(ownerName), m_sinkName(sinkName)
    {
    }

    // Null unless connected.
    Source* Get() const { return m_spSource.Get(); }

    // False without a source. One that refuses the sink is logged, and kept all the same.
    bool Connect(CComPtr<Source> source)
    {
        m_spSource = std::move(source);
        if (!m_spSource)
            return false;
        if (const HRESULT result = Advise(); FAILED(result))
            LOG_ERROR(L"[%s]%s advise failed, hr=0x%08lX", CheckText(), result);
        CheckAdvise(CheckText().c_str());
        return true;
    }

    // Does nothing unless connected.
    void Disconnect()
    {
        const CComPtr<Source> source = std::move(m_spSource);
        if (!source)
            return;
        if constexpr (std::is_same_v<Sink, CPemloxCommandEvent>)
            m_sink.UnadviseCommand(source.Get());
        else
            m_sink.DispEventUnadvise(source.Get());
        CheckUnadvise(CheckText().c_str());
    }

private:
    HRESULT Advise()
    {
        if constexpr (std::is_same_v<Sink, CPemloxCommandEvent>)
            return m_sink.AdviseCommand(Get());
        else
            return m_sink.DispEventAdvise(Get());
    }

    CStringW CheckText() const { return FormatText(L"%s::%s", m_ownerName, m_sinkName); }

    Sink& m_sink;
    const wchar_t* const m_ownerName;
    const wchar_t* const m_sinkName;
    CComPtr<Source> m_spSource;
};
