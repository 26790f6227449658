/*
 * Decodes small images built in memory and checks levels, formats and error codes. Most tests
 * start from a sound file, either the container written out by hand or one from the writer, and
 * damage one field of it. CJTPDecoder reads a container or a plain JPEG and hands out one level at
 * a time. CKaImage sits on top: it is told the type, collects the levels and fails only when none
 * of them can be used. The hand-written container has a header and two entries of 32 bytes each,
 * so pixel data starts at 96.
 */
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "content/writers/zaz_writer.h"
#include "engine/render/zaz_decoder.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using testing::ElementsAre;

// clang-format off
const Bytes kTwoLevels = {
    'K', 'P', 'K', '1',  9, 9, 9, 9,  0x21, 9,  2,  9, 9, 9, 9, 9,   // clamp S, mirror T; two levels
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
    2, 0,  1, 0,  1, 1, 2, 9,  98, 0, 0, 0,  4, 0, 0, 0,             // 2 x 1, raw 565, 4 bytes at 98
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
    1, 0,  1, 0,  1, 1, 2, 9,  96, 0, 0, 0,  2, 0, 0, 0,             // 1 x 1, raw 565, 2 bytes at 96
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
    0xE0, 0x07,                                                      // green
    0x00, 0xF8, 0x1F, 0x00,                                          // red, blue
};
// clang-format on

Bytes Head(const KaBuffer<uint8_t>& data, size_t count) { return data ? Bytes(&data[0], &data[0] + count) : Bytes(); }

// Widened before multiplying, so the product is formed in size_t. Each pixel has the one value
// 128, which lets a test compare the decoded image exactly.
Bytes GreyJpeg(int side = 8) { return EncodeJpeg(Bytes(static_cast<size_t>(side) * side, 128), side, side, 1); }

Bytes JpegContainer() { return ZazWriter().AddJpeg(Bytes(size_t{8} * 8 * 3, 128), 8, 8, 3).Finish(); }

/// The container with the entry of its first level changed.
Bytes WithEntry(Bytes file, void (*change)(ZazLevel&)) {
    // Copies the first entry, changes the copy and writes it back. The file comes in by value, so
    // the caller's bytes stay as they were. It must be long enough to hold the header and one
    // entry.
    ZazLevel level = *ByteReader(file.data(), file.size()).At<ZazLevel>(sizeof(ZazHeader));
    change(level);
    Overwrite(file, sizeof(ZazHeader), level);
    return file;
}

// Lets the first bytes name the type and decodes as that. The result is 0 on success and negative
// on failure.
int Decode(const Bytes& file, CKaImage& image) {
    return image.Decode(file.data(), file.size(), _ProbeImageType(file.data(), file.size()));
}

TEST(Image, KeepsOneLevelOfEachSizeLargestFirst) {
    CKaImage image;
    // Append returns the number of levels held afterwards. The second 4 x 4 takes the place of the
    // first, so the count stays at 3.
    EXPECT_EQ(image.Append(4, 4, ToBuffer({1})), 1);
    EXPECT_EQ(image.Append(1, 8, ToBuffer({2})), 2);
    EXPECT_EQ(image.Append(4, 8, ToBuffer({3})), 3);
    EXPECT_EQ(image.Append(4, 4, ToBuffer({4})), 3);
    EXPECT_FALSE(image.HasEmptyLevel());

    Bytes marks;
    for (const ska_image_mips& level : image.GetLevels()) marks.push_back(level.data[0]);
    // The areas are 32, 16 and 8. Mark 4 instead of 1 shows that the later level of equal size is
    // the one kept.
    EXPECT_THAT(marks, ElementsAre(3, 4, 2));

    // A level without pixels is still stored and counted.
    EXPECT_EQ(image.Append(2, 2, nullptr), 4);
    EXPECT_TRUE(image.HasEmptyLevel());
}

TEST(Image, HasAlphaByItsFormat) {
    std::vector<int> withAlpha;
    // Goes past both ends of the range, so that values which are no format are seen to have no
    // alpha.
    for (int format = -1; format <= 16; ++format) {
        if (CKaImage(format).HasAlpha()) withAlpha.push_back(format);
    }
    EXPECT_THAT(withAlpha, ElementsAre(1, 3, 5, 7));
}

TEST(Image, IsToldByItsFirstBytesAndDecodedOnlyAsZazOrJpeg) {
    const struct {
        const char* start;
        int type;
    } cases[] = {
        {"KPK1", 1}, {"KPK2", 1}, {"BM", 2}, {"\xFF\xD8", 3}, {"KP", 0}, {"\xFF", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        // "KPK2" is told as type 1 like "KPK1", although the decoder later refuses it. A start
        // shorter than the full mark gives 0.
        const Bytes file = ToBytes(c.start);
        EXPECT_EQ(_ProbeImageType(file.data(), file.size()), c.type) << c.start;
    }

    CKaImage image;
    // The bytes are a sound container, but the type passed in decides, and a bitmap is not
    // decoded.
    EXPECT_LT(image.Decode(kTwoLevels.data(), kTwoLevels.size(), kImageBitmap), 0);
    EXPECT_TRUE(image.GetLevels().empty());
}

TEST(Zaz, AHandWrittenContainerYieldsItsLevels) {
    CJTPDecoder decoder(kTwoLevels.data(), kTwoLevels.size());
    // 2 stands for a container. A plain JPEG gives 1 and an unusable file 0.
    EXPECT_EQ(decoder.IsValid(), 2);
    EXPECT_EQ(std::tuple(decoder.GetWidth(), decoder.GetHeight(), decoder.GetMipLevels()), std::tuple(2, 1, 2));
    SJTPMipmap none;
    EXPECT_EQ(decoder.GetImage(none, 2), -32);
    EXPECT_EQ(decoder.GetImage(none, -1), -32);

    CKaImage image;
    ASSERT_EQ(Decode(kTwoLevels, image), 0);
    EXPECT_EQ(image.GetFormat(), kFormatRGB565);
    EXPECT_EQ(image.GetWrapModeS(), kWrapClamp);
    EXPECT_EQ(image.GetWrapModeT(), kWrapMirror);
    ASSERT_EQ(image.GetLevels().size(), 2u);
    // Levels follow the order of the entries and not that of the data: the larger one lies at 98,
    // behind the smaller one at 96.
    EXPECT_THAT(Head(image.GetLevels()[0].data, 4), ElementsAre(0x00, 0xF8, 0x1F, 0x00));
    EXPECT_THAT(Head(image.GetLevels()[1].data, 2), ElementsAre(0xE0, 0x07));
}

TEST(Zaz, WrapCodeThreeRepeats) {
    Bytes file = kTwoLevels;
    file[offsetof(ZazHeader, wrap)] = 0xFF;
    // Starting at -1 shows that both hints are really written.
    JTPUVHINT s = -1, t = -1;
    CJTPDecoder(file.data(), file.size()).GetUVHint(&s, &t);
    EXPECT_EQ(std::pair(s, t), std::pair(0, 0));
}

TEST(Zaz, TheFirstEntryNamesTheFormat) {
    const struct {
        uint8_t codec, rawKind, channels;
        int format;
    } cases[] = {
        {0, 0, 1, 7}, {0, 1, 3, 2}, {0, 0, 4, 5}, {0, 0, 2, 0}, {1, 1, 2, 4},  {1, 2, 2, 1},
        {1, 3, 2, 3}, {1, 0, 4, 5}, {1, 4, 3, 0}, {2, 0, 3, 0}, {16, 0, 0, 2},
    };
    for (const auto& c : cases) {
        Bytes file = kTwoLevels;
        // Overwrites three neighbouring bytes of the entry at once, so these fields have to stay
        // next to each other in this order. For codec 0 the channels decide and a raw kind of 1
        // does not disturb them; for codec 1 the raw kind has to agree, as kind 4 with three
        // channels gives 0.
        Overwrite(file, sizeof(ZazHeader) + offsetof(ZazLevel, codec), std::array{c.codec, c.rawKind, c.channels});
        EXPECT_EQ(CJTPDecoder(file.data(), file.size()).GetFormat(), c.format) << &c - cases;
    }
}

TEST(Zaz, Etc1BlocksComeOutAsTheyAre) {
    // A 3 x 3 image rounds up to one block of 4 x 4, which takes 8 bytes. The ninth is more than
    // needed and still comes out with the rest.
    const Bytes blocks = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Bytes file = ZazWriter().AddEtc1(blocks, 3, 3).Finish();
    SJTPMipmap level;
    ASSERT_EQ(CJTPDecoder(file.data(), file.size()).GetImage(level, 0), 0);
    EXPECT_EQ(level.compressedFormat, GLenum{GL_ETC1_RGB8_OES});
    EXPECT_EQ(Head(level.data, level.size), blocks);
}

TEST(Zaz, APlainJpegYieldsItsOneImageOnce) {
    const Bytes file = GreyJpeg();
    CJTPDecoder decoder(file.data(), file.size());
    EXPECT_EQ(decoder.IsValid(), 1);
    EXPECT_EQ(decoder.GetMipLevels(), 1);

    SJTPMipmap level;
    // The index does not matter for a plain JPEG, so even 5 gets the image. It can be had only
    // once, and the next call fails.
    ASSERT_EQ(decoder.GetImage(level, 5), 0);
    EXPECT_EQ(level.format, kFormatAlpha8);
    EXPECT_EQ(Head(level.data, 64), Bytes(64, 128));
    EXPECT_LT(decoder.GetImage(level, 0), 0);
}

TEST(Zaz, ADamagedLevelIsRefused) {
    const Bytes raw = ZazWriter().AddRaw({1, 2, 3, 4}, 2, 2, kZazRaw565).Finish();
    // One block of 8 bytes is just enough for 4 x 4. A width of 5 needs two blocks, 16 bytes.
    const Bytes etc1 = ZazWriter().AddEtc1(Bytes(8), 4, 4).Finish();
    const Bytes jpeg = JpegContainer();
    const struct {
        const char* fault;
        Bytes file;
    } cases[] = {
        {"starts too late", WithEntry(raw, [](ZazLevel& level) { ++level.offset; })},
        {"offset wraps", WithEntry(raw, [](ZazLevel& level) { level.offset = UINT32_MAX - 1; })},
        {"too few bytes", WithEntry(raw, [](ZazLevel& level) { --level.length; })},
        {"pixels smaller than the format's", WithEntry(raw, [](ZazLevel& level) { level.channels = 1; })},
        {"no width", WithEntry(raw, [](ZazLevel& level) { level.width = 0; })},
        {"too few blocks", WithEntry(etc1, [](ZazLevel& level) { level.width = 5; })},
        {"JPEG is wider", WithEntry(jpeg, [](ZazLevel& level) { level.width = 4; })},
        {"JPEG is lower", WithEntry(jpeg, [](ZazLevel& level) { level.height = 9; })},
        {"JPEG has more components", WithEntry(jpeg, [](ZazLevel& level) { level.channels = 1; })},
        {"JPEG has fewer components", WithEntry(jpeg, [](ZazLevel& level) { level.channels = 4; })},
        {"no JPEG", WithEntry(jpeg, [](ZazLevel& level) { level.offset = 0; })},
    };
    for (const auto& c : cases) {
        SJTPMipmap level;
        // The decoder itself opened, so the fault shows only when the level is asked for. As the
        // one level is lost, the image as a whole fails too.
        EXPECT_EQ(CJTPDecoder(c.file.data(), c.file.size()).GetImage(level, 0), -2) << c.fault;
        CKaImage image;
        EXPECT_LT(Decode(c.file, image), 0) << c.fault;
    }
}

TEST(Zaz, ADamagedLevelAmongSoundOnesIsLeftWithoutPixels) {
    CKaImage image;
    // One byte is too few for two pixels of 16 bits. The second level is intact, which is enough
    // for Decode to succeed.
    ASSERT_EQ(Decode(WithEntry(kTwoLevels, [](ZazLevel& level) { level.length = 1; }), image), 0);
    ASSERT_EQ(image.GetLevels().size(), 2u);
    EXPECT_FALSE(image.GetLevels()[0].data);
    EXPECT_TRUE(image.GetLevels()[1].data);
}

TEST(Zaz, AFileThatCannotBeOpenedGivesAnInvalidDecoder) {
    Bytes hugeJpeg = GreyJpeg();
    const Bytes frameMarker = {0xFF, 0xC0};
    const auto frame = std::search(hugeJpeg.begin(), hugeJpeg.end(), frameMarker.begin(), frameMarker.end());
    // The marker takes two bytes, the segment length two and the precision one, so height and
    // width start at 5. Both become 0x7070, or 28784, which makes about 829 million pixels.
    std::fill_n(frame + 5, 4, 0x70);  // height and width

    const struct {
        const char* fault;
        // For the two-level file, 11586 is the smallest square above the limit: 11586 * 11586 * 2
        // is 268470792, and 256 MiB is 268435456. The cuts at 31 and 95 bytes each stop one byte
        // short of the end of the header and of the second entry.
        Bytes file;
    } cases[] = {
        {"nothing", {}},
        {"another magic", ToBytes("KPK2, and so no container")},
        {"half a header", Bytes(kTwoLevels.begin(), kTwoLevels.begin() + 31)},
        {"half an entry", Bytes(kTwoLevels.begin(), kTwoLevels.begin() + 95)},
        {"above 256 MiB", WithEntry(kTwoLevels, [](ZazLevel& level) { level.width = level.height = 11586; })},
        {"4 GiB, which wraps to 0", WithEntry(JpegContainer(),
                                              [](ZazLevel& level) {
                                                  level.width = level.height = 0x8000;
                                                  level.channels = 4;
                                              })},
        {"a JPEG above 256 MiB", hugeJpeg},
    };
    for (const auto& c : cases) {
        CJTPDecoder decoder(c.file.data(), c.file.size());
        SJTPMipmap level;
        EXPECT_EQ(decoder.GetImage(level, 0), -16) << c.fault;
        // Joined with a bitwise or, the values give 0 only if each of them is 0.
        EXPECT_EQ(decoder.IsValid() | decoder.GetWidth() | decoder.GetMipLevels() | decoder.GetFormat(), 0) << c.fault;
    }
}

TEST(Zaz, AJpegThatIsCutShortFailsInSilence) {
    Bytes pixels(size_t{16} * 16);
    // The squares modulo 256 make uneven pixels, such as 33 for index 17, so the image does not
    // shrink to almost nothing as a plain grey would.
    for (size_t index = 0; index < pixels.size(); ++index) pixels[index] = static_cast<uint8_t>(index * index);
    const Bytes whole = EncodeJpeg(pixels, 16, 16, 1);
    constexpr size_t kEndMarkerSize = 2;

    const LogCapture printed;
    // Tries each shorter length, from the empty file on. A file that lacks just the two bytes of
    // the end marker is left out, since its pixel data is complete.
    for (size_t length = 0; length < whole.size() - kEndMarkerSize; ++length) {
        CKaImage image;
        EXPECT_LT(Decode(Bytes(whole.begin(), whole.begin() + length), image), 0) << length;
    }
    // The decoding library's usual messages must not get out, so the failure shows in the return
    // value alone.
    EXPECT_EQ(printed.Text(), "");
}

}  // namespace
