/*
 * Tests reading packs through CFileAgentMem, first from bytes laid out by hand and then from what
 * PackWriter produces. The hand-made pack is patched or cut to show that sizes, offsets and kinds
 * are checked; written packs serve for round trips, paths, conversions, listings and moves. TextOf
 * turns a read into a string, or into kFailed. The malloc wrapper at the end records the largest
 * request or makes requests fail, through two globals shared by the whole program.
 */
#include "runtime/files/pack_agent.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <random>

#include "content/writers/pack_writer.h"

namespace {

using testing::ElementsAre;

// Written by hand, so that the reader and the writer cannot share a mistake. Nothing in it is aligned, and the children
// lie on both sides of their parent.
// clang-format off
const Bytes kHandMade = {
    9,9,9,9,9,9,9,9,  58,0,0,0,  9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,
    // size   kind name flags   tag        children           value
    3,0,0,0,   8,  2,  0xFC, 9, 0x34,0x12, 0,0,  9,9,9,9,  180,0,0,0,9,9,9,9,            'a',0,  //  32: stored file
    0,0,0,0,   16, 0,  0,    9, 0,0,       4,0,  9,9,9,9,  9,9,9,9,9,9,9,9,                      //  58: root
    0xE6,0xFF,0xFF,0xFF,  40,0,0,0,  66,0,0,0,  92,0,0,0,                                        //  82: its children
    17,0,0,0,  8,  2,  1,    9, 0,0,       0,0,  9,9,9,9,  199,0,0,0,9,9,9,9,            'z',0,  //  98: LZMA file
    0,0,0,0,   2,  2,  0,    9, 0,0,       0,0,  9,9,9,9,  0xFE,0xFF,0xFF,0xFF,9,9,9,9,  'i',0,  // 124: integer
    0,0,0,0,   9,  2,  0,    9, 0,0,       0,0,  9,9,9,9,  176,0,0,0,9,9,9,9,            't',0,  // 150: string
    's','e','a',0,                                                                               // 176
    3,0,0,0,   9,9,9,9,9,         9,9,9,9,9,9,9,  'a','b','c',                                   // 180
    19,0,0,0,  154,0,0,1,0,       9,9,9,9,9,9,9,                                                 // 199: lc 1, lp 2, pb 3
    // "tide tide tide tide", with an end marker
    0x00, 0x3A, 0x1A, 0x48, 0x86, 0x51, 0x04, 0xFF, 0xC0, 0x37, 0xDF, 0xFF,
    0xFF, 0xF8, 0x42, 0x00, 0x00,
};
// clang-format on
constexpr size_t kStoredRecord = 32, kLzmaRecord = 98, kIntRecord = 124, kStoredBlock = 180, kLzmaBlock = 199;
constexpr char kFailed[] = "failed";

// The agent only borrows the pack, so the bytes must outlive it.
CFileAgentMem Open(const Bytes& pack) { return {pack.data(), static_cast<unsigned>(pack.size()), false}; }

// The type of the value decides how many bytes are replaced, so narrow fields need an explicit
// uint8_t or uint16_t.
template <class T>
Bytes Patched(size_t offset, T value) {
    Bytes pack = kHandMade;
    Overwrite(pack, offset, value);
    return pack;
}

// Data starts as a stale pointer, because a failed GetFile must also set it to null; the returned
// text tells if it did not. On success the KaBuffer frees the bytes.
std::string TextOf(CFileAgentBase&& agent, const char* path) {
    void* data = &agent;
    unsigned size = 0;
    if (agent.GetFile(path, &data, &size, nullptr) != 0) return data ? "failed, but with data" : kFailed;
    const KaBuffer<char> text(static_cast<char*>(data));
    return std::string(text.get(), text.get() + size);
}

// std::move is only a cast here: nothing is taken out of the agent, which keeps its current
// folder.
std::string TextOf(CFileAgentBase& agent, const char* path) { return TextOf(std::move(agent), path); }

// Child offsets count from the parent's record at 58: -26 leads to 32, 40 to 98, 66 to 124 and 92
// to 150. Offsets to blocks and strings count from the start of the pack. The stored file's flags,
// 0xFC, end in two zero bits and still read as stored.
TEST(PackFormat, IsReadFromBytesWrittenByHand) {
    // A stated length of 0 lifts the bound, and the pack must read the same.
    for (const size_t length : {kHandMade.size(), size_t{0}}) {
        CFileAgentMem agent(kHandMade.data(), static_cast<unsigned>(length), false);
        EXPECT_EQ(TextOf(agent, "a"), "abc");
        EXPECT_EQ(TextOf(agent, "z"), "tide tide tide tide");

        unsigned size = 0, tag = 0;
        int integer = 0;
        std::string text;
        agent.GetFile("a", nullptr, &size, &tag);
        agent.GetInt("i", &integer);
        agent.GetString("t", &text);
        EXPECT_EQ(std::tie(size, tag, integer, text), std::tuple(3u, 0x1234u, -2, "sea"));
    }
}

TEST(PackFormat, TerminatesAnLzmaFile) {
    const FileData file = Open(kHandMade).ReadFile("z");
    ASSERT_NE(file.bytes, nullptr);
    EXPECT_THAT(Bytes(&file.bytes[file.size], &file.bytes[file.size] + 4), ElementsAre(0, 0, 0, 0));
}

// Guards the check on claimed sizes from the other side: 8 MiB of zeros shrink more than
// 5000-fold, and the reader must still accept the claim.
TEST(PackFormat, BelievesAStreamThatIsAsDenseAsAnyCanBe) {
    const Bytes zeros(8 << 20);
    PackWriter writer;
    writer.AddFile("zeros", zeros, kPackLzma);
    const Bytes pack = writer.Finish();
    ASSERT_LT(pack.size(), zeros.size() / 5000);
    EXPECT_EQ(Open(pack).ReadFile("zeros").size, zeros.size());
}

size_t g_largestAllocation = 0;

TEST(PackFormat, DistrustsEverySizeAndOffset) {
    constexpr size_t kValue = offsetof(kapk_node01, value);
    // Each case breaks one field. The block offset UINT32_MAX - 8 would wrap to 7 if its 16-byte
    // header were added in 32 bits. A stored file yields the smaller of the record's and the
    // block's size: 1000 against 3 gives "abc", 2 gives "ab". Model byte 225 is the first beyond
    // (4 * 5 + 4) * 9 + 8 = 224. A claim of 200 MiB is below the 256 MiB limit, yet 17 bytes
    // cannot hold it.
    const struct {
        const char* what;
        Bytes pack;
        const char *path, *text;
    } cases[] = {
        {"root outside", Patched(8, UINT32_MAX), "a", kFailed},
        {"child table outside", Patched<uint16_t>(58 + 10, 1000), "a", kFailed},
        {"child before the pack", Patched(82, INT32_MIN), "a", kFailed},
        {"sibling of a lost child", Patched(82, INT32_MAX), "z", "tide tide tide tide"},
        {"unterminated name", Patched<uint8_t>(kStoredRecord + 5, 1), "a", kFailed},
        {"block outside", Patched(kStoredRecord + kValue, UINT32_MAX - 8), "a", kFailed},
        {"payload outside", Patched(kStoredRecord, UINT32_MAX), "a", kFailed},
        {"stored, claiming more", Patched(kStoredBlock, 1000), "a", "abc"},
        {"stored, claiming less", Patched(kStoredBlock, 2), "a", "ab"},
        {"stored, above the limit", Patched(kStoredBlock, (256 << 20) + 1), "a", kFailed},
        {"no data", Patched<uint8_t>(kStoredRecord + 6, 2), "a", ""},
        {"stream cut short", Patched(kLzmaRecord, 8), "z", kFailed},
        {"stream shorter than claimed", Patched(kLzmaBlock, 20), "z", kFailed},
        {"stream longer than claimed", Patched(kLzmaBlock, 18), "z", kFailed},
        {"stream claiming more than any could hold", Patched(kLzmaBlock, 200 << 20), "z", kFailed},
        {"stream above the limit", Patched(kLzmaBlock, UINT32_MAX), "z", kFailed},
        {"impossible model", Patched<uint8_t>(kLzmaBlock + 4, 225), "z", kFailed},
        {"huge dictionary", Patched(kLzmaBlock + 5, UINT32_MAX), "z", "tide tide tide tide"},
    };
    for (const auto& c : cases) {
        g_largestAllocation = 0;
        EXPECT_EQ(TextOf(Open(c.pack), c.path), c.text) << c.what;
        // A claim has to be judged before memory is requested for it, and the huge dictionary must
        // not be allocated in full.
        EXPECT_LT(g_largestAllocation, 1u << 20) << c.what;
    }
}

TEST(PackFormat, FlagsEmptyAndUnknownKinds) {
    // Kind 0 counts as absent to IsExist, yet GetInt finds the record and returns 0. Kinds 3 and
    // 200 exist with flag 4, and their value reads as 0, not as the stored -2.
    for (const auto& [kind, expected] : {std::pair{0, 0}, {3, 4}, {200, 4}}) {
        const Bytes pack = Patched(kIntRecord + 4, static_cast<uint8_t>(kind));
        int flag = -1, value = -1;
        EXPECT_EQ(Open(pack).IsExist("i", &flag, kItemAny), expected != 0);
        EXPECT_EQ(Open(pack).GetInt("i", &value), 0);
        EXPECT_EQ(std::pair(flag, value), std::pair(expected, 0));
    }
}

TEST(PackFormat, FindsOnlyWhatATruncatedPackHoldsInFull) {
    // Starts at 1, because 0 would lift the bound.
    for (size_t length = 1; length < kHandMade.size(); ++length) {
        const Bytes pack(kHandMade.data(), kHandMade.data() + length);
        // The string ends at byte 180 and the stored payload at 199, so each becomes readable
        // exactly there. The LZMA payload ends with the pack and never fits.
        EXPECT_EQ(Open(pack).GetString("t", nullptr), length >= kStoredBlock ? 0 : -1) << length;
        EXPECT_EQ(TextOf(Open(pack), "a"), length >= kLzmaBlock ? "abc" : kFailed) << length;
        EXPECT_EQ(TextOf(Open(pack), "z"), kFailed) << length;
    }
    EXPECT_EQ(TextOf(CFileAgentMem(nullptr, 0, false), "a"), kFailed);
}

// The range sets how well the bytes compress: 2 or 4 values need one or two bits each, while 256
// leave nothing to gain.
Bytes Noise(size_t size, unsigned range) {
    std::minstd_rand random;
    Bytes bytes(size);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random() % range);
    return bytes;
}

Bytes PackOf(const Bytes& content, ePackStorage storage) {
    PackWriter writer;
    writer.AddFile("f", content, storage);
    return writer.Finish();
}

TEST(PackWriter, RoundTripsFilesOfAnySize) {
    for (const Bytes& content : {Bytes{}, Bytes{7}, Noise(4096, 4), Noise(5001, 2), Noise(100'000, 256)}) {
        for (const ePackStorage storage : {kPackStored, kPackLzma}) {
            const Bytes pack = PackOf(content, storage);
            EXPECT_TRUE(ToBytes(TextOf(Open(pack), "f")) == content) << content.size() << " bytes as " << +storage;
            EXPECT_TRUE(pack == PackOf(content, storage));
        }
    }
    EXPECT_LT(PackOf(Bytes(100'000), kPackLzma).size(), 1000u);
}

TEST(PackFormat, NoticesDamageInsideAStreamWithoutEndMarker) {
    const Bytes sound = PackOf(Noise(200, 256), kPackLzma);
    // Noise hardly shrinks, so the flipped bits fall within the stream. A wrong bit could still
    // decode to 200 wrong bytes, which the size alone would not give away.
    for (size_t fromEnd = 4; fromEnd < 200; ++fromEnd) {
        Bytes pack = sound;
        pack[pack.size() - fromEnd] ^= 0x10;
        EXPECT_EQ(TextOf(Open(pack), "f"), kFailed) << fromEnd;
    }
}

class PackAgent : public testing::Test {
protected:
    static Bytes Build() {
        PackWriter writer;
        for (const char* path : {"top", "s/B.ccf", "s/a.ccf", "s/.ccf", "s/c.CCF", "s/d.ccf/deep/f"}) {
            writer.AddFile(path, ToBytes(path));
        }
        writer.AddInt("s/n.ccf", -7);
        writer.AddFloat("v/float", -2.75f);
        writer.AddDouble("v/double", 0.1);
        writer.AddDouble("v/huge", 1e30);
        writer.AddFloat("v/nan", NAN);
        writer.AddString("v/text", "5");
        return writer.Finish();
    }

    const Bytes m_pack = Build();
    // Declared after m_pack, whose bytes it reads without owning them.
    CFileAgentMem m_agent = Open(m_pack);
};

TEST_F(PackAgent, ResolvesPaths) {
    constexpr int kMissing = -1;
    // Case and the kind of separator do not matter, and a folder may end in a separator. A file
    // may not, and an empty path, a leading or doubled separator and ".." lead nowhere.
    const std::pair<const char*, int> cases[] = {
        {"TOP", kItemFile},     {"S\\D.ccf/deep\\f", kItemFile},
        {"s", kItemFolder},     {"s/", kItemFolder},
        {"v/text", kItemOther}, {"", kMissing},
        {"/s", kMissing},       {"to", kMissing},
        {"topp", kMissing},     {"top/", kMissing},
        {"top/a", kMissing},    {"s//a.ccf", kMissing},
        {"s/../top", kMissing},
    };
    for (const auto& [path, expected] : cases) {
        int flag = kMissing;
        EXPECT_EQ(m_agent.IsExist(path, &flag, kItemFile), expected == kItemFile) << path;
        // The flag tells the kind found even when it is not the one asked for, and stays untouched
        // when nothing is found.
        EXPECT_EQ(flag, expected) << path;
        EXPECT_EQ(TextOf(m_agent, path) != kFailed, expected == kItemFile) << path;
    }
}

TEST_F(PackAgent, ConvertsValues) {
    // An item that exists answers all four getters with 0, and with a zero or empty value where
    // the type does not fit: the text "5" is not parsed. Reals are cut toward zero, -2.75 to -2;
    // 1e30 is clamped to INT_MAX and NaN gives 0.
    const struct {
        const char* path;
        int integer;
        double real;
        const char* text;
    } cases[] = {
        {"s/n.ccf", -7, -7, ""}, {"v/float", -2, -2.75, ""}, {"v/double", 0, 0.1, ""}, {"v/huge", INT_MAX, 1e30, ""},
        {"v/nan", 0, NAN, ""},   {"v/text", 0, 0, "5"},      {"v", 0, 0, ""},          {"top", 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        int integer = 99;
        float single = 99;
        double real = 99;
        std::string text = "stale";
        EXPECT_THAT((std::vector{m_agent.GetInt(c.path, &integer), m_agent.GetFloat(c.path, &single),
                                 m_agent.GetDouble(c.path, &real), m_agent.GetString(c.path, &text)}),
                    testing::Each(0));
        EXPECT_EQ(integer, c.integer);
        EXPECT_THAT(single, testing::NanSensitiveFloatEq(static_cast<float>(c.real)));
        EXPECT_THAT(real, testing::NanSensitiveDoubleEq(c.real));
        EXPECT_EQ(text, c.text);
    }

    int untouched = 99;
    EXPECT_EQ(m_agent.GetInt("missing", &untouched), -1);
    EXPECT_EQ(untouched, 99);
}

TEST_F(PackAgent, ListsMatchesByKindInTableOrder) {
    std::vector<std::string> names{"kept"};
    // Returns the length of the whole list: "kept" plus two files. The folder matches in either
    // case, but c.CCF is left out, and so is .ccf, where nothing is left for the star.
    EXPECT_EQ(m_agent.EnumItems("S/*.ccf", names, kItemFile), 3);
    EXPECT_EQ(m_agent.EnumItems("s/*.ccf", names, kItemOther), 4);
    EXPECT_EQ(m_agent.EnumItems("s/*.ccf", names, kItemFolder), 5);
    for (const char* noFolder : {"*", "top/*", "missing/*"}) {
        EXPECT_EQ(m_agent.EnumItems(noFolder, names, kItemAny), -1);
    }
    // Unlike EnumItems, this counts only its own finds: s and v, not the five names already there.
    EXPECT_EQ(m_agent.EnumNode("?", names, nullptr, kItemAny), 2);
    EXPECT_THAT(names, ElementsAre("kept", "s\\B.ccf", "s\\a.ccf", "s\\n.ccf", "s\\d.ccf", "s", "v"));
}

TEST_F(PackAgent, StaysWhereItIsWhenAMoveFails) {
    ASSERT_EQ(m_agent.SetCurrPath("s"), 0);
    // -1 means that s has no v; -2 means that the item is there but is no folder.
    EXPECT_EQ(m_agent.SetCurrPath("v"), -1);
    EXPECT_EQ(m_agent.SetCurrPath("a.ccf"), -2);
    EXPECT_EQ(m_agent.GetCurrPath(), "s");
    EXPECT_EQ(TextOf(m_agent, "a.ccf"), "s/a.ccf");
}

TEST_F(PackAgent, ReturnsToAFolderReachedInSeveralMoves) {
    for (const char* step : {"s", "d.ccf/", "deep"}) ASSERT_EQ(m_agent.SetCurrPath(step), 0);
    // The saved path has to lead from the root to the folder, whatever the steps were, because
    // null resets the agent first.
    const std::string saved = m_agent.GetCurrPath();
    m_agent.SetCurrPath(nullptr);
    EXPECT_EQ(TextOf(m_agent, "top"), "top");
    EXPECT_EQ(m_agent.SetCurrPath(saved.c_str()), 0);
    EXPECT_EQ(TextOf(m_agent, "f"), "s/d.ccf/deep/f");
}

TEST_F(PackAgent, TakesOverAnOwnedPack) {
    KaBuffer<uint8_t> copy = AllocateBuffer<uint8_t>(m_pack.size());
    std::copy(m_pack.begin(), m_pack.end(), copy.get());
    // The true makes the agent the owner, so the local buffer must let go of the bytes.
    EXPECT_EQ(TextOf(CFileAgentMem(copy.release(), EndOffset(m_pack), true), "top"), "top");
}

bool g_outOfMemory = false;

TEST(PackFormat, FailsWhenMemoryRunsOut) {
    g_outOfMemory = true;
    EXPECT_EQ(TextOf(Open(kHandMade), "a"), kFailed);
    EXPECT_EQ(TextOf(Open(kHandMade), "z"), kFailed);
    g_outOfMemory = false;
}

}  // namespace

// The linker sends ka_malloc's call here.
extern "C" void* __real_malloc(size_t size);
extern "C" void* __wrap_malloc(size_t size) {
    // Noted before the call can fail, so refused requests count as well.
    g_largestAllocation = std::max(g_largestAllocation, size);
    return g_outOfMemory ? nullptr : __real_malloc(size);
}
