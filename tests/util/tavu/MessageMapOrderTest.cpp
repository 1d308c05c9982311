// A protobuf map is walked, and a request with one is encoded, in key order,
// whatever order its entries were put in.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/item.pb.h"
#include "prepare_require/protobuf.h"
#include "util/tavu/MessageMapOrder.h"

namespace layer {
namespace {

template <typename K, typename V>
std::vector<K> KeysWalked(const google::protobuf::Map<K, V>& map) {
    std::vector<K> keys;
    for (const auto& [key, value] : InKeyOrder(map)) {
        EXPECT_EQ(&value, &map.at(key)) << "the walk hands out the map's own values";
        keys.push_back(key);
    }
    return keys;
}

TEST(MessageMapOrder, EntriesComeByKeyWhateverTheOrderTheyWerePutIn) {
    google::protobuf::Map<std::int32_t, std::int32_t> items;
    for (std::int32_t key : {40, 7, 300, -5, 12, 0, 99, 1000, 3}) items[key] = key * 2;
    EXPECT_EQ(KeysWalked(items), (std::vector<std::int32_t>{-5, 0, 3, 7, 12, 40, 99, 300, 1000}));

    // Elf keys are unsigned: one past the signed range comes last.
    google::protobuf::Map<std::uint32_t, std::int32_t> elves;
    for (std::uint32_t key : {4000000000u, 9u, 2147483648u, 1u, 30u}) elves[key] = 1;
    EXPECT_EQ(KeysWalked(elves), (std::vector<std::uint32_t>{1u, 9u, 30u, 2147483648u, 4000000000u}));

    google::protobuf::Map<std::int64_t, std::string> mails;
    for (std::int64_t key : {17LL, -9000000000LL, 12LL, 9000000000LL}) mails[key] = "m";
    EXPECT_EQ(KeysWalked(mails), (std::vector<std::int64_t>{-9000000000LL, 12LL, 17LL, 9000000000LL}));

    google::protobuf::Map<std::string, std::string> tuning;
    for (const char* key : {"openAni", "AniSpeed", "closeAni", "BgAlpha", "b"}) tuning[key] = "v";
    EXPECT_EQ(KeysWalked(tuning), (std::vector<std::string>{"AniSpeed", "BgAlpha", "b", "closeAni", "openAni"}));

    const google::protobuf::Map<std::int32_t, std::int32_t> none;
    EXPECT_TRUE(InKeyOrder(none).empty());
    EXPECT_TRUE(KeysWalked(none).empty());
}

// The same request is the same bytes in every run: its map entries (each a
// nested record of key 1 and value 2 under the map's field) go out by key.
TEST(MessageMapOrder, ARequestWithAMapIsEncodedInKeyOrder) {
    Veltara::C2G_ItemSell sell;
    std::string expected;
    for (int key : {9, 3, 120, 1, 64, 27, 5, 88}) (*sell.mutable_items())[key] = key + 1;
    for (int key : {1, 3, 5, 9, 27, 64, 88, 120})
        expected += std::string{'\x0A', '\x04', '\x08', static_cast<char>(key), '\x10', static_cast<char>(key + 1)};
    EXPECT_EQ(Protobuf::Encode(sell), expected);
}

}  // namespace
}  // namespace layer
