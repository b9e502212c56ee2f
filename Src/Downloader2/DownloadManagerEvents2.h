/*
 * Turns typed calls into COM dispatch events. Each public method pairs one dispatch id with its
 * arguments and hands them to Fire, which comes from the base class. The class adds no state of
 * its own, and since its constructor and destructor are protected, it can exist only as the base
 * of another class.
 */
#pragma once

#include "com/ConnectionPoint.h"
#include "DownloadMgr.h"

// Fires the events of _IDownloadManagerEvents2, on the main thread. A sink may call any method of the manager from any
// of them, so whatever the caller knew about the list or a task beforehand may have changed.
class CProxy_IDownloadManagerEvents2 : public IConnectionPointContainerImpl
{
public:
    void Fire_OnDownloadStart(IVideoDownloader2* task) { Fire(kOnDownloadStart, task); }
    void Fire_OnDownloadStop(IVideoDownloader2* task) { Fire(kOnDownloadStop, task); }
    void Fire_OnDownloadComplete(IVideoDownloader2* task) { Fire(kOnDownloadComplete, task); }
    void Fire_OnDownloadDelete(IVideoDownloader2* task) { Fire(kOnDownloadDelete, task); }
    void Fire_OnDownloadErr(IVideoDownloader2* task) { Fire(kOnDownloadErr, task); }
    void Fire_OnAddDownload(ULONG count, CStringView firstName) { Fire(kOnAddDownload, count, firstName); }
    void Fire_OnDownloadSpeed(IVideoDownloader2* task, ULONG speed, ULONG vipSpeed)
    {
        Fire(kOnDownloadSpeed, task, speed, vipSpeed);
    }
    void Fire_OnTotalSpeed(ULONG speed) { Fire(kOnTotalSpeed, speed); }
    void Fire_OnDownloadStatusChange(IVideoDownloader2* task) { Fire(kOnDownloadStatusChange, task); }
    void Fire_OnDiskFull(CStringView downloadPath) { Fire(kOnDiskFull, downloadPath); }
    void Fire_OnDownloadAllComplete() { Fire(kOnDownloadAllComplete); }
    void Fire_OnAddDownloadErr(CStringView vbarId, CStringView vid, CStringView message)
    {
        Fire(kOnAddDownloadErr, vbarId, vid, message);
    }
    void Fire_OnOpenVipSpeed() { Fire(kOnOpenVipSpeed); }
    void Fire_OnCloseVipSpeed(ULONG vipSize) { Fire(kOnCloseVipSpeed, vipSize); }

protected:
    // The base is told which dispinterface its sinks implement; the ids below belong to that
    // interface.
    CProxy_IDownloadManagerEvents2() : IConnectionPointContainerImpl(DIID__IDownloadManagerEvents2) {}
    // Protected, so that nobody can delete the object through a pointer to this class.
    ~CProxy_IDownloadManagerEvents2() = default;

private:
    // The ids count up from 1 in the order written: kOnDownloadStop is 2, kOnAddDownload is 6 and
    // kOnCloseVipSpeed is 14. Sinks tell the events apart by these numbers, so an event inserted
    // in the middle would renumber those after it.
    enum : DISPID
    {
        kOnDownloadStart = 1,
        kOnDownloadStop,
        kOnDownloadComplete,
        kOnDownloadDelete,
        kOnDownloadErr,
        kOnAddDownload,
        kOnDownloadSpeed,
        kOnTotalSpeed,
        kOnDownloadStatusChange,
        kOnDiskFull,
        kOnDownloadAllComplete,
        kOnAddDownloadErr,
        kOnOpenVipSpeed,
        kOnCloseVipSpeed,
    };
};
