#pragma once

#include "com/ComPtr.h"

#include <array>
#include <span>
#include <type_traits>
#include <utility>

// The arguments of one event, in declaration order. Each is read as the type that its variant holds, in place or by
// reference, and handed over as the handler's type with no conversion. One that is missing, null by reference, or of a
// kind that the handler's type cannot hold (a string for a number, a number for an object) reads as zero.
class CEventArguments
{
public:
    static constexpr size_t kMaximum = 8;

    explicit CEventArguments(const DISPPARAMS& parameters);

    template <class T>
    T Get(size_t position) const
    {
        const VARIANT& value = m_values[position];
        if constexpr (std::is_same_v<T, BSTR>)
            return ReadString(value);
        else if constexpr (std::is_same_v<T, IDispatch*>)
            return ReadObject(value);
        else if constexpr (std::is_same_v<T, void*>)
            return V_ISBYREF(&value) ? V_BYREF(&value) : nullptr;
        else
            return static_cast<T>(ReadInteger(value));
    }

private:
    static BSTR ReadString(const VARIANT& value);
    static IDispatch* ReadObject(const VARIANT& value);
    static LONGLONG ReadInteger(const VARIANT& value);

    std::array<VARIANT, kMaximum> m_values{};
};

// The base of a receiver of one dispatch event interface. A table names its handlers:
//
//     CBellEvent::CBellEvent() : IDispEventSimpleImpl(DIID_IBellEvents, kEvents) {}
//     const IDispEventSimpleImpl::Event CBellEvent::kEvents[] = {On<&CBellEvent::OnRing>(1)};
//
// A class may derive from several receivers. When it is a COM object its AddRef and Release replace the ones here, so
// an advised receiver holds a reference on its owner.
class IDispEventSimpleImpl
{
public:
    static constexpr DWORD kNotAdvised = 0xFEFEFEFE;

    struct Event
    {
        DISPID id;
        void (*call)(IDispEventSimpleImpl& receiver, const CEventArguments& arguments);
    };

    IDispEventSimpleImpl(const IDispEventSimpleImpl&) = delete;
    IDispEventSimpleImpl& operator=(const IDispEventSimpleImpl&) = delete;

    virtual ULONG STDMETHODCALLTYPE AddRef() { return 1; }
    virtual ULONG STDMETHODCALLTYPE Release() { return 1; }

    // One source at a time: advising an advised receiver answers E_FAIL.
    HRESULT DispEventAdvise(IUnknown* source);

    // The receiver counts as not advised afterwards, whatever the result. This may drop its owner's last reference.
    HRESULT DispEventUnadvise(IUnknown* source);

    bool IsAdvised() const { return m_dwEventCookie != kNotAdvised; }
    DWORD EventCookie() const { return m_dwEventCookie; }

    // What the source calls.
    IDispatch* EventDispatch() { return &m_dispatch; }

protected:
    IDispEventSimpleImpl(REFIID events, std::span<const Event> table) : m_dispatch(*this, events, table) {}
    virtual ~IDispEventSimpleImpl() = default;

    template <auto Handler>
    static constexpr Event On(DISPID id)
    {
        return {id, [](IDispEventSimpleImpl& receiver, const CEventArguments& arguments) {
                    Call(receiver, Handler, arguments);
                }};
    }

private:
    // Kept apart from the receiver, because each receiver of an owner must answer QueryInterface and Invoke for itself.
    class CEventDispatch final : public IDispatch
    {
    public:
        CEventDispatch(IDispEventSimpleImpl& receiver, REFIID events, std::span<const Event> table)
            : m_receiver(receiver), m_events(events), m_table(table)
        {
        }

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return m_receiver.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return m_receiver.Release(); }

        HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID reserved, LCID, WORD, DISPPARAMS* parameters, VARIANT*,
                                         EXCEPINFO*, UINT*) override;

        HRESULT FindConnectionPoint(IUnknown* source, CComPtr<IConnectionPoint>& point) const;

    private:
        IDispEventSimpleImpl& m_receiver;
        const IID m_events;
        const std::span<const Event> m_table;
    };

    template <class Receiver, class... Parameters>
    static void Call(IDispEventSimpleImpl& receiver, void (Receiver::*handler)(Parameters...),
                     const CEventArguments& arguments)
    {
        [&]<size_t... kPositions>(std::index_sequence<kPositions...>)
        {
            (static_cast<Receiver&>(receiver).*handler)(arguments.Get<Parameters>(kPositions)...);
        }
        (std::index_sequence_for<Parameters...>());
    }

    CEventDispatch m_dispatch;
    DWORD m_dwEventCookie = kNotAdvised;
};
