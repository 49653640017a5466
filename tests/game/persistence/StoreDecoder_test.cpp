/*
 * Feeds StoreDecoder intact, damaged and unusual input and checks what loads and which kind of
 * StoreError is raised otherwise. A file is a gzip member whose content is a banner followed by a
 * store record; the record's three slots end with the map, which carries an array of keys and an
 * array of values. Most tests build content directly and go through Decode, while the last two go
 * through DecodeFile to cover the gzip layer. Small builders wrap or patch valid bytes so that a
 * case departs from the format in one chosen place.
 */
#include "game/persistence/StoreDecoder.h"

#include <gtest/gtest.h>

#include "game/persistence/StoreEncoder.h"
#include "game/persistence/StoreError.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using storetest::Content;
using storetest::Hex;
using storetest::Int32;
using storetest::IntEntry;
using storetest::Record;
using Kind = StoreError::Kind;

// A StoreError is not caught here, so a test that expects its content to load fails if decoding
// throws.
StoreContent Decode(std::string_view content) {
    StoreContent decoded;
    StoreDecoder::DecodeContent(content, decoded);
    return decoded;
}

// The kind of failure that decoding `content` raises, or nullopt when it loads.
std::optional<Kind> FailureOf(std::string_view bytes, bool isFile = false) {
    try {
        StoreContent decoded;
        isFile ? StoreDecoder::DecodeFile(bytes, decoded)
               : StoreDecoder::DecodeContent(bytes, decoded);
        return std::nullopt;
    } catch (const StoreError& error) {
        // Only StoreError is turned into a result. Any other exception escapes and fails the test,
        // so bad input has to surface as a StoreError.
        return error.GetKind();
    }
}

// The banner, the stamp of eight zero bytes and the second slot are valid, so whatever the decoder
// objects to lies in `map`.
std::string WithMap(const std::string& map) {
    return storetest::WithBanner(Record({std::string(8, '\0'), Int32(0), map}));
}

// Overwrites as many bytes as `with` holds, so the length and all later offsets stay the same.
// `bytes` is a copy, which leaves the caller's example intact for the next case.
std::string Patched(std::string bytes, std::size_t at, std::string_view with) {
    bytes.replace(at, with.size(), with);
    return bytes;
}

TEST(StoreDecoder, ReadsTheWorkedExampleAndRoundTrips) {
    const auto decoded = Decode(storetest::WithBanner(storetest::CoinAndSoundRecord()));
    ASSERT_EQ(decoded.entries.Size(), 2u);
    EXPECT_EQ(decoded.entries.All()[0].key, "coin");
    EXPECT_EQ(*decoded.entries.Find("coin"), StoreValue::Int(250));
    EXPECT_EQ(*decoded.entries.Find("sound"), StoreValue::Bool(true));

    StoreEntries entries;
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int constant. With 2147483647 below, the round trip covers both ends of the int32
    // range, along with an empty key and a non-ASCII one.
    entries.Append("", StoreValue::Int(-2147483647 - 1));
    entries.Append("x", StoreValue::Bool(false));
    entries.Append("long key with spaces and \xc3\xa9", StoreValue::Int(2147483647));
    std::string content;
    StoreEncoder::EncodeContent(-42, entries, content);
    const auto back = Decode(content);
    EXPECT_EQ(back.stamp, -42);
    EXPECT_EQ(back.entries, entries);
}

struct BadContent {
    const char* name;
    std::string content;
    Kind kind;
    const char* message;
};

TEST(StoreDecoder, BadContentFailsAsItsClass) {
    const auto example = storetest::WithBanner(storetest::CoinAndSoundRecord());
    // Turns an offset within the store record into one within the content: with the 68-byte
    // banner, at(9) is byte 77.
    const auto at = [](std::size_t recordOffset) {
        return StoreFormat::BANNER_SIZE + recordOffset;
    };
    // A record starts with a version byte, a 4-byte slot count at offset 1 and 4-byte slot starts
    // from offset 5. In the example the three starts are 0, 8 and 12. Writing 13 at offset 9
    // therefore puts the second slot after the third's start, and writing 5 there leaves the stamp
    // 5 bytes instead of 8. Cutting at offset 12 ends the table early, since three slots need it
    // to reach 17.
    const std::vector<BadContent> cases = {
        {"shorter than the banner", example.substr(0, 67), Kind::Read, "shorter than the 68-byte"},
        {"banner differs in one byte", Patched(example, 10, "?"), Kind::Format,
         "file is not in the correct format"},
        {"nothing after the banner", example.substr(0, at(0)), Kind::Read, "version byte is 0"},
        {"store record version 2", Patched(example, at(0), "\x02"), Kind::Read,
         "version byte is 2"},
        {"store record cut in its table", example.substr(0, at(12)), Kind::Read,
         "slot count of 3 does not fit"},
        {"store record of 2 slots", storetest::WithBanner(Record({Int32(0), Int32(0)})),
         Kind::Format, "file is not in the correct format"},
        {"offset outside the data area", Patched(example, at(13), Int32(1000)), Kind::Read,
         "offset 1000"},
        {"offsets out of order", Patched(example, at(9), Int32(13)), Kind::Read,
         "after the start 12"},
        {"stamp slot of 5 bytes", Patched(example, at(9), Int32(5)), Kind::Read,
         "too few for an int64"},
        {"repeated key", Content({"coin", "coin"}, {IntEntry(1), IntEntry(2)}), Kind::Read,
         "\"coin\" repeats"},
        {"two null keys", Content({std::nullopt, ""}, {IntEntry(1), IntEntry(2)}), Kind::Read,
         "repeats"},
        {"fewer values than keys", Content({"a", "b"}, {IntEntry(1)}), Kind::Read,
         "2 keys but only 1 values"},
        {"negative element count", Patched(example, at(81), Int32(-1)), Kind::Read,
         "element count of -1"},
        {"vint of 2 bytes", Content({"a"}, {Record({"\x06", "\x01\x02"})}), Kind::Read,
         "too few for an int32"},
        {"value entry cut in its table", Content({"a"}, {std::string("\x01\x02\0\0\0", 5)}),
         Kind::Read, "slot count of 2 does not fit"},
        {"array field shorter than its header", WithMap(Record({Int32(0), std::string("A\0", 2)})),
         Kind::Read, "too few for its header"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        try {
            Decode(bad.content);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining cases
            // still run.
            ADD_FAILURE() << "loaded";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.GetKind(), bad.kind);
            // The expected text may stand in the general message or in the detailed cause, so both
            // are searched as one string.
            EXPECT_NE((std::string(error.what()) + error.Cause()).find(bad.message),
                      std::string::npos)
                << error.what() << " / " << error.Cause();
        }
    }
}

TEST(StoreDecoder, EntriesWithoutAValueLoadButHoldNothing) {
    const auto decoded = Content(
        {"old version", "no slots", "tag 52", "tag 255", "absent", "empty tag", "empty int"},
        {Record({"\x06", Int32(1)}, 2), Record({}), Record({"\x34", Int32(1)}),
         Record({"\xff", ""}), std::nullopt, Record({"", "\x01"}), Record({"\x06", ""})});
    // Until this call `decoded` holds encoded content, despite its name. One unreadable value
    // entry must not cost the player the rest of the file: all seven keys load, whereas a wrong
    // version in the outer store record fails the whole load.
    const auto entries = Decode(decoded).entries;
    ASSERT_EQ(entries.Size(), 7u);
    for (const char* key : {"old version", "no slots", "tag 52", "tag 255", "absent"}) {
        SCOPED_TRACE(key);
        // Kept without a tag means that the key is present but that no value kind could be read
        // for it.
        EXPECT_EQ(entries.Find(key)->kind, StoreValue::Kind::Kept);
        EXPECT_FALSE(entries.Find(key)->keptTag.has_value());
    }
    // An empty tag slot reads as tag 0, vbool; an empty value slot reads as the zero value.
    EXPECT_EQ(*entries.Find("empty tag"), StoreValue::Bool(true));
    EXPECT_EQ(*entries.Find("empty int"), StoreValue::Int(0));
}

TEST(StoreDecoder, LenientWhereTheFormatAllows) {
    // Value elements beyond the keys are ignored; a null key reads as empty text.
    auto entries = Decode(Content({std::nullopt}, {IntEntry(1), IntEntry(2)})).entries;
    // One key and two values give one entry; the reverse, more keys than values, is an error in
    // the test above.
    ASSERT_EQ(entries.Size(), 1u);
    EXPECT_EQ(*entries.Find(""), StoreValue::Int(1));

    // An absent map slot, and absent array fields, give an empty map; the stamp still loads.
    auto noMap = storetest::WithBanner(Record({Hex("0700000000000000"), Int32(0), std::nullopt}));
    // The stamp is little-endian, so the leading byte 07 makes it 7.
    EXPECT_EQ(Decode(noMap).stamp, 7);
    EXPECT_EQ(Decode(noMap).entries.Size(), 0u);
    EXPECT_EQ(Decode(WithMap(Record({Int32(5), std::nullopt, std::nullopt}))).entries.Size(), 0u);

    // Elements declared past their record's slots are absent: a key there makes no entry, a
    // value there holds none.
    const auto example = storetest::WithBanner(storetest::CoinAndSoundRecord());
    // Record offsets 81 and 125 hold the element counts of the key array and the value array. Both
    // really have two elements, and declaring 3 or the largest int32 must still give the same two
    // entries.
    for (const std::size_t at : {StoreFormat::BANNER_SIZE + 81, StoreFormat::BANNER_SIZE + 125}) {
        for (const std::int32_t declared : {3, 2147483647}) {
            SCOPED_TRACE(std::to_string(at) + ": " + std::to_string(declared));
            EXPECT_EQ(Decode(Patched(example, at, Int32(declared))).entries,
                      Decode(example).entries);
        }
    }
    // The value array declares 2 elements but holds 1. That satisfies the check against the number
    // of keys, so "b" loads without a value; an array that declared only 1 would be refused as
    // having fewer values than keys.
    entries = Decode(WithMap(Record({Int32(2), storetest::ArrayField({"a", "b"}),
                                     storetest::ArrayField({IntEntry(1)}, 2)})))
                  .entries;
    ASSERT_EQ(entries.Size(), 2u);
    EXPECT_EQ(*entries.Find("a"), StoreValue::Int(1));
    EXPECT_EQ(entries.Find("b")->kind, StoreValue::Kind::Kept);

    // A value of another kind is kept with its tag.
    entries = Decode(Content({"name"}, {Record({"\x0d", "gold"})})).entries;
    EXPECT_EQ(entries.Find("name")->keptTag, DataType::vstring);
}

TEST(StoreDecoder, FileIsTheFirstGzipMemberOnly) {
    const auto content = storetest::WithBanner(storetest::CoinAndSoundRecord());
    const auto file = storetest::Gzip(content);
    StoreContent decoded;
    // Decoding stops where the first member ends, so neither plain bytes nor a second valid member
    // after it changes the result.
    StoreDecoder::DecodeFile(file + "trailing bytes", decoded);
    EXPECT_EQ(decoded.entries.Size(), 2u);
    StoreDecoder::DecodeFile(file + storetest::Gzip("another member"), decoded);
    EXPECT_EQ(decoded.entries.Size(), 2u);

    // Bytes that are not gzip are a Format failure. A sound gzip member whose content is only 20
    // bytes, shorter than the banner, is a Read failure.
    EXPECT_EQ(FailureOf("", true), Kind::Format);
    EXPECT_EQ(FailureOf(content, true), Kind::Format);
    EXPECT_EQ(FailureOf(storetest::Gzip(content.substr(0, 20)), true), Kind::Read);
    // A member of 16 MiB and one byte compresses to a few kilobytes; it is refused, not held.
    EXPECT_EQ(FailureOf(storetest::Gzip(content + std::string(16 << 20, '\0')), true), Kind::Read);
}

TEST(StoreDecoder, EveryTruncationAndBitFlipOfAFileFailsCleanlyOrLoadsIntact) {
    const auto content = storetest::WithBanner(storetest::CoinAndSoundRecord());
    const auto file = storetest::Gzip(content);
    const auto intact = Decode(content);
    // Each proper prefix is tried, from no bytes up to one byte short of the file. Even a cut
    // inside the trailing checksum must fail as Format, not load.
    for (std::size_t size = 0; size < file.size(); ++size) {
        EXPECT_EQ(FailureOf(file.substr(0, size), true), Kind::Format) << size;
    }
    for (std::size_t bit = 0; bit < 8 * file.size(); ++bit) {
        auto flipped = file;
        // `bit` counts through the whole file: bit 13 is in byte 1, where 13 % 8 = 5 flips the bit
        // worth 32. Each round starts from a fresh copy, so exactly one bit differs.
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        try {
            StoreContent decoded;
            StoreDecoder::DecodeFile(flipped, decoded);
            // Only the gzip header's time, flags and system bytes are not checked by zlib.
            EXPECT_EQ(decoded.entries, intact.entries) << bit;
        } catch (const StoreError& error) {
            // Damage has to be caught by the gzip layer; a Read failure here would mean that
            // altered content had got through to the record decoder.
            EXPECT_EQ(error.GetKind(), Kind::Format) << bit;
        }
    }
}

}  // namespace
