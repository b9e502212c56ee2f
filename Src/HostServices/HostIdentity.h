#pragma once

// The values by which the host's servers, proxy and statistics know this product.

// Sent in the "Referer" and "origin" header lines.
inline constexpr char kSiteDomain[] = "pemlox.example";

// With "_" and the process id behind it, this names the process's instance of the peer-to-peer proxy.
inline constexpr char kProxyInstanceGuid[] = "7B1E6C52-3D94-4F0A-A8C7-59E2D40B61F3";

// The "stag" parameter of a play command.
inline constexpr wchar_t kStatisticsTag[] = L"download";
