#pragma once

// What the host shows for a video task that has stopped.
inline constexpr wchar_t kVipOnlyMessage[] = L"该视频仅限VIP下载";
inline constexpr wchar_t kNetworkMessage[] = L"网络状况异常，请尝试刷新网络后重试";
inline constexpr wchar_t kDiskFullMessage[] = L"下载出错，磁盘空间不足";
inline constexpr wchar_t kBrokenCacheMessage[] = L"文件缺失后损坏，请重新下载";
inline constexpr wchar_t kOfflineMessage[] = L"您当前正处于离线状态，无法继续下载！";
inline constexpr wchar_t kRetryMessage[] = L"下载失败,请重试或删除重新下载。";

// Each takes an error code.
inline constexpr wchar_t kNoFolderMessageFormat[] = L"下载出错[错误码:%d]，创建下载目录失败";
inline constexpr wchar_t kProxyErrorMessageFormat[] = L"下载出错[错误码:%d]，请稍后重试";
