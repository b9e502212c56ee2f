#pragma once

#include "com/ComPtr.h"
#include "com/Variant.h"

#include <array>
#include <mutex>
#include <span>
#include <vector>

// Makes an object the source of one dispatch event interface.
//
// Any thread may advise and unadvise, also while an event is being fired and from inside one. No lock is held while a
// sink runs, and a sink that has been unadvised hears nothing more of the event under way.
class IConnectionPointContainerImpl : public IConnectionPointContainer
{
public:
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID events, IConnectionPoint** point) override;

    // Calls every sink in turn, each with copies of the arguments of its own, and answers with the last one's result;
    // S_OK without any. The source and the objects among the arguments stay alive until then, whatever the sinks do.
    template <class... Arguments>
    HRESULT Fire(DISPID id, const Arguments&... arguments)
    {
        std::array<CComVariant, sizeof...(Arguments)> variants{CComVariant(arguments)...};
        return FireVariants(id, variants);
    }

    // Lets go of every sink, as if each had unadvised.
    void DisconnectSinks();

protected:
    explicit IConnectionPointContainerImpl(REFIID events) : m_point(*this, events) {}
    ~IConnectionPointContainerImpl() = default;

private:
    // An object of its own to COM, but one that lives and dies with its container.
    class CConnectionPoint final : public IConnectionPoint
    {
    public:
        CConnectionPoint(IConnectionPointContainer& container, REFIID events) : m_container(container), m_events(events)
        {
        }

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return m_container.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return m_container.Release(); }

        HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* events) override;
        HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
        HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
        HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
        HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override;

        REFIID Events() const { return m_events; }
        size_t SlotCount() const;
        CComPtr<IDispatch> SinkAt(size_t slot) const;

    private:
        IConnectionPointContainer& m_container;
        const IID m_events;
        mutable std::mutex m_mutex;
        std::vector<CComPtr<IDispatch>> m_vecSinks;  // A cookie is its slot plus one, so slots never move.
    };

    HRESULT FireVariants(DISPID id, std::span<CComVariant> arguments);

    CConnectionPoint m_point;
};
