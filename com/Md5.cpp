#include "com/Md5.h"

#include "com/Files.h"
#include "com/Handle.h"

#include <bcrypt.h>
#include <fmt/format.h>

#include <array>

namespace
{
constexpr size_t kDigestSize = 16;
constexpr DWORD kChunkSize = DWORD{1} << 16;

void CloseAlgorithm(BCRYPT_ALG_HANDLE algorithm)
{
    BCryptCloseAlgorithmProvider(algorithm, 0);
}

// `next` answers the pieces in turn, then an empty one; or nothing, which fails the digest.
std::string Digest(const std::function<std::optional<std::string_view>()>& next)
{
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&opened, BCRYPT_MD5_ALGORITHM, nullptr, 0)))
        return {};
    const UniqueResource<BCRYPT_ALG_HANDLE, CloseAlgorithm> algorithm(opened);

    BCRYPT_HASH_HANDLE created = nullptr;
    if (!BCRYPT_SUCCESS(BCryptCreateHash(algorithm.get(), &created, nullptr, 0, nullptr, 0, 0)))
        return {};
    const UniqueResource<BCRYPT_HASH_HANDLE, BCryptDestroyHash> hash(created);

    for (auto piece = next(); piece != ""; piece = next())
    {
        if (!piece)
            return {};
        auto* const bytes = reinterpret_cast<UCHAR*>(const_cast<char*>(piece->data()));
        if (!BCRYPT_SUCCESS(BCryptHashData(hash.get(), bytes, static_cast<ULONG>(piece->size()), 0)))
            return {};
    }

    std::array<UCHAR, kDigestSize> digest{};
    if (!BCRYPT_SUCCESS(BCryptFinishHash(hash.get(), digest.data(), kDigestSize, 0)))
        return {};
    return fmt::format("{:02x}", fmt::join(digest, ""));
}
}  // namespace

std::string Md5Of(std::string_view bytes)
{
    return Digest([&bytes] {
        const std::string_view piece = bytes.substr(0, kChunkSize);
        bytes.remove_prefix(piece.size());
        return piece;
    });
}

std::string Md5OfStream(const std::function<std::optional<DWORD>(std::span<char> buffer)>& read)
{
    std::string buffer(kChunkSize, '\0');
    return Digest([&]() -> std::optional<std::string_view> {
        const std::optional<DWORD> count = read(buffer);
        return count ? std::optional(std::string_view(buffer.data(), *count)) : std::nullopt;
    });
}

std::string Md5OfFile(HANDLE file)
{
    if (!SetFilePointerEx(file, {}, nullptr, FILE_BEGIN))
        return {};
    return Md5OfStream([file](std::span<char> buffer) { return ReadSome(file, buffer); });
}
