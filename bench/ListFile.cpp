#include "bench/Stage.h"
#include "host/Control.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <malloc.h>

#include <memory>
#include <set>
#include <stdexcept>

namespace
{
constexpr ULONG kVideos = 10'000;
constexpr int kIterations = 3;

constexpr char kExtendedInfoReply[] =
    "<root><errorno>0</errorno><results><id>v</id><retcode>0</retcode><fields>"
    "<duration>2700</duration><second_title>山雨欲来</second_title></fields></results></root>";
constexpr ULONG kAnsweredDuration = 2700;

void ExpectAllListed(benchmark::State& state, IDownloadManager2& manager, ULONG videos = kVideos)
{
    ULONG count = 0;
    manager.GetDownloadCount(&count);
    if (count != videos)
        state.SkipWithError("The list did not load whole.");
}

void ExpectAllAnswered(benchmark::State& state, IDownloadManager2& manager, ULONG videos)
{
    ExpectAllListed(state, manager, videos);
    for (ULONG index = 0; index < videos; ++index)
    {
        CComPtr<IVideoDownloader2> video;
        ULONG duration = 0;
        if (FAILED(manager.EnumDownloadListItem(index, video.Put())) || FAILED(video->get_duration(&duration)) ||
            duration != kAnsweredDuration)
            return state.SkipWithError("A video did not get its extended information.");
    }
}

std::unique_ptr<tinyxml2::XMLDocument> Load(const CStringW& path)
{
    auto document = std::make_unique<tinyxml2::XMLDocument>();
    const UniqueFile file(_wfopen(path.c_str(), L"rb"));
    if (!file || document->LoadFile(file.get()) != tinyxml2::XML_SUCCESS)
        throw std::runtime_error("The list does not load.");
    return document;
}

// What these references cost depends much on the state of the heap, so each is measured right beside its figure.
void AddReference(benchmark::State& state, const char* name, double seconds)
{
    state.counters[name].flags = benchmark::Counter::kAvgIterations;
    state.counters[name].value += seconds * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond);
}

void ManagerStart(benchmark::State& state)
{
    for ([[maybe_unused]] const auto iteration : state)
    {
        CStage stage;
        stage.PutList(kVideos);

        // Like the manager, it lets the document go again.
        AddReference(state, "BareLoad", SecondsOf([&] { Load(stage.ListPath()); }));
        state.SetIterationTime(SecondsOf([&] { stage.Manager(); }));
        ExpectAllListed(state, stage.Manager());
    }
}
PEMLOX_BENCHMARK(ManagerStart)->UseManualTime()->Iterations(IterationsOf(kIterations));

// Records without their duration and second title ask the server for them as they load. The time is that of one
// record, from the start until every answer has been taken.
void ExtendedInfoAtStart(benchmark::State& state)
{
    const auto videos = static_cast<ULONG>(state.range());
    for ([[maybe_unused]] const auto iteration : state)
    {
        CStage stage;
        stage.PutList(videos, CStage::Records::WithoutExtendedInfo);
        host::ScriptHttp("/union/video", host::HttpReply{.body = kExtendedInfoReply});
        state.SetIterationTime(SecondsOf([&] {
                                   stage.Manager();
                                   Settle();
                               }) /
                               videos);
        ExpectAllAnswered(state, stage.Manager(), videos);
    }
}
PEMLOX_BENCHMARK(ExtendedInfoAtStart)->Arg(1'000)->Arg(10'000)->UseManualTime()->Iterations(1);

// The names and values are ready-made UTF-8, so this is tinyxml2's work alone.
void BuildCopy(const tinyxml2::XMLElement& model, tinyxml2::XMLNode& parent)
{
    tinyxml2::XMLElement* element = parent.GetDocument()->NewElement(model.Name());
    parent.InsertEndChild(element);
    for (const auto* attribute = model.FirstAttribute(); attribute; attribute = attribute->Next())
        element->SetAttribute(attribute->Name(), attribute->Value());
    for (const auto* child = model.FirstChildElement(); child; child = child->NextSiblingElement())
        BuildCopy(*child, *element);
}

double SecondsToBuild(const tinyxml2::XMLDocument& model)
{
    tinyxml2::XMLDocument document;
    return SecondsOf([&] { BuildCopy(*model.RootElement(), document); });
}

void AsynchronousSave(benchmark::State& state)
{
    CStage stage;
    stage.PutList(kVideos);
    stage.Manager().SaveDownloadList();
    const auto saved = Load(stage.ListPath());
    SecondsToBuild(*saved);  // A loaded document decodes each value when it is first read.

    for ([[maybe_unused]] const auto iteration : state)
    {
        AddReference(state, "BareDocument", SecondsToBuild(*saved));
        state.SetIterationTime(SecondsOf([&] { stage.Manager().AsynSaveDownloadList(); }));
        Settle();
    }
    ExpectAllListed(state, stage.Manager());
}
PEMLOX_BENCHMARK(AsynchronousSave)->UseManualTime()->Iterations(IterationsOf(kIterations));

// The blocks in use, with their headers, in the C runtime's heap and in the one that BSTRs come from.
size_t HeapBytesInUse()
{
    size_t bytes = 0;
    for (const HANDLE heap : std::set{GetProcessHeap(), reinterpret_cast<HANDLE>(_get_heap_handle())})
    {
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
        {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData + entry.cbOverhead;
        }
        HeapUnlock(heap);
    }
    return bytes;
}

void IdleTaskMemory(benchmark::State& state)
{
    for ([[maybe_unused]] const auto iteration : state)
    {
        CStage stage;
        stage.PutList(kVideos);
        const size_t before = HeapBytesInUse();
        ExpectAllListed(state, stage.Manager());
        state.counters["BytesPerTask"] = static_cast<double>(HeapBytesInUse() - before) / kVideos;
    }
}
PEMLOX_BENCHMARK(IdleTaskMemory)->Iterations(1)->Repetitions(1);
}  // namespace
