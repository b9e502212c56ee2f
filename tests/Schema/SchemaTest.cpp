#include "com/Handle.h"
#include "Support/ProductFile.h"
#include "zel_asset.pb.h"
#include "zel_utils.pb.h"
#include "zel_vinfo.pb.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <cstddef>

namespace
{
// What a generated source file hands to the runtime when its module loads.
using google::protobuf::internal::DescriptorTable;

const struct
{
    const DescriptorTable& table;
    int descriptorSize;
    int messageCount;
} kSchemas[] = {
    {descriptor_table_zel_5fasset_2eproto, 1630, 10},
    {descriptor_table_zel_5futils_2eproto, 1010, 6},
    {descriptor_table_zel_5fvinfo_2eproto, 3030, 9},
};

// A module's descriptor pool is private to it, so its copy of a table is found in its memory: the table is what points
// at the descriptor's bytes.
const DescriptorTable* FindCopyIn(HMODULE module, const DescriptorTable& table)
{
    MODULEINFO info{};
    GetModuleInformation(GetCurrentProcess(), module, &info, sizeof(info));
    const std::string_view image(static_cast<const char*>(info.lpBaseOfDll), info.SizeOfImage);

    const size_t bytes = image.find(std::string_view(table.descriptor, table.size));
    if (bytes == std::string_view::npos)
        return nullptr;
    const char* address = &image[bytes];
    const size_t field = image.find(std::string_view(reinterpret_cast<const char*>(&address), sizeof(address)));
    if (field == std::string_view::npos)
        return nullptr;
    return reinterpret_cast<const DescriptorTable*>(&image[field - offsetof(DescriptorTable, descriptor)]);
}

TEST(Schema, DescriptorsAreThoseOfThePlayer)
{
    for (const auto& [table, descriptorSize, messageCount] : kSchemas)
    {
        EXPECT_EQ(table.size, descriptorSize) << table.filename;
        EXPECT_EQ(table.num_messages, messageCount) << table.filename;
    }
}

TEST(Schema, TheDllRegistersEveryFileWhenItLoads)
{
    const UniqueModule product(LoadLibraryW(GetProductPath().c_str()));
    ASSERT_TRUE(product);
    for (const auto& schema : kSchemas)
    {
        const DescriptorTable* copy = FindCopyIn(product.get(), schema.table);
        EXPECT_TRUE(copy && copy->is_initialized) << schema.table.filename;
    }
}

TEST(Schema, VideoInformationHasTheWireFormOfAnInfoFile)
{
    using namespace std::string_literals;

    ZelProto::VodVideoInfo info;
    EXPECT_EQ(info.SerializeAsString(), "");

    info.set_vid("v");
    info.mutable_current_format();
    ZelProto::ClipInfo& clip = *info.add_clips_info();
    clip.add_vt_list(1);
    clip.add_vt_list(2);
    EXPECT_EQ(info.SerializeAsString(), "\x0A\x01v"s + "\x9A\x01\x00"s + "\xBA\x02\x04\x52\x02\x01\x02"s);
}
}  // namespace
