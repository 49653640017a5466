/*
 * Pins down the bytes a save produces. Expected records come from the hand-made helpers in
 * StoreTestFiles.h, so a layout change in the encoder shows up as a mismatch. Content() yields the
 * banner and record before compression; the gzip case compresses that separately and compares it
 * with EncodeFile. The last case fills its entries through StoreDecoder first, which covers values
 * that are carried along from a read file.
 */
#include "game/persistence/StoreEncoder.h"

#include <gtest/gtest.h>

#include "game/persistence/StoreDecoder.h"
#include "game/persistence/StoreEntries.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using storetest::Hex;

std::string Content(std::int64_t stamp, const StoreEntries& entries) {
    std::string out;
    StoreEncoder::EncodeContent(stamp, entries, out);
    return out;
}

// The 17 bytes skipped after the banner are the record's head: a version byte, a four-byte slot
// count and three four-byte offsets, 1 + 4 + 3 * 4.
TEST(StoreEncoder, WritesTheRecordsByteForByte) {
    StoreEntries entries;
    EXPECT_EQ(Content(0, entries), storetest::WithBanner(storetest::EmptyRecord()));
    EXPECT_EQ(storetest::EmptyRecord().size(), 104u);

    entries.Append("coin", StoreValue::Int(250));
    entries.Append("sound", StoreValue::Bool(true));
    EXPECT_EQ(Content(0, entries), storetest::WithBanner(storetest::CoinAndSoundRecord()));
    EXPECT_EQ(storetest::CoinAndSoundRecord().size(), 162u);

    // The stamp is the store record's first slot, little-endian.
    EXPECT_EQ(Content(-2, entries).substr(StoreFormat::BANNER_SIZE + 17, 8),
              Hex("feffffffffffffff"));
}

TEST(StoreEncoder, FileIsZlibsDefaultGzipOfTheContentEverySave) {
    StoreEntries entries;
    for (int i = 0; i < 15; ++i) {
        entries.Append("key" + std::to_string(i), StoreValue::Int(i * 1000 - 7));
    }
    StoreEncoder encoder;
    // Held as a separate string, so the later comparison does not depend on what the second
    // EncodeFile does to the encoder's storage.
    const std::string first(encoder.EncodeFile(5, entries));
    EXPECT_EQ(first, storetest::Gzip(Content(5, entries)));
    // The deflate stream is reused; a second save of the same map gives the same bytes.
    EXPECT_EQ(encoder.EncodeFile(5, entries), first);
}

TEST(StoreEncoder, KeptEntriesAreWrittenBackAsTheyWereRead) {
    const auto vstring = storetest::Record({"\x0d", "gold"});
    const auto tagAbove51 = storetest::Record({"\x3c", "xyz"});
    // Tag 6 is the one IntEntry uses, but with record version 2 the entry must come back
    // unchanged, not as a version 1 int.
    const auto oldVersion = storetest::Record({"\x06", storetest::Int32(4)}, 2);
    const auto content =
        storetest::Content({"name", "gone", "future", "old", "coin"},
                           {vstring, std::nullopt, tagAbove51, oldVersion, storetest::IntEntry(9)});
    StoreContent decoded;
    StoreDecoder::DecodeContent(content, decoded);
    EXPECT_EQ(Content(0, decoded.entries), content);

    // A vint entry is written canonically: a third slot in its record is not kept.
    const auto oddLayout = storetest::Record({"\x06", storetest::Int32(3), "extra"});
    // Decoding into the used `decoded` replaces its five entries: only "odd" is expected
    // afterwards.
    StoreDecoder::DecodeContent(storetest::Content({"odd"}, {oddLayout}), decoded);
    EXPECT_EQ(Content(0, decoded.entries), storetest::Content({"odd"}, {storetest::IntEntry(3)}));
}

}  // namespace
