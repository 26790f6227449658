/*
 * Turns a command line into one pack: the named effect files are read and added first, then the
 * caller's callback adds its content, and the finished bytes go out in a single write. The first
 * problem ends the run with a message on stderr and a failing exit code. The output is not opened
 * until every input has been read and the size check has passed.
 */
#include "content/kit/pack_tool.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kit {
namespace {

constexpr size_t kMaxPackSize = 2'000'000;

int Fail(const char* subject, const std::string& problem) {
    std::fprintf(stderr, "%s: %s\n", subject, problem.c_str());
    return EXIT_FAILURE;
}

bool AddEffectFile(PackWriter& pack, const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    pack.AddFile("s/" + path.filename().string(), Bytes(std::istreambuf_iterator<char>(file), {}), kPackLzma);
    return true;
}

bool Save(const char* path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a full disk is noticed here and not lost in
    // the destructor.
    file.close();
    return file.good();
}

}  // namespace

int RunPackTool(int argc, char** argv, void (*addContent)(PackWriter&)) {
    if (argc < 2) return Fail(argv[0], "expected the arguments OUTPUT [EFFECT.ccf ...]");
    const char* output = argv[1];

    PackWriter pack;
    for (int i = 2; i < argc; ++i) {
        if (!AddEffectFile(pack, argv[i])) return Fail(argv[i], "cannot be read");
    }
    addContent(pack);

    const Bytes bytes = pack.Finish();
    if (bytes.size() > kMaxPackSize) return Fail(output, std::to_string(bytes.size()) + " bytes is more than 2 MB");
    return Save(output, bytes) ? EXIT_SUCCESS : Fail(output, "cannot be written");
}

}  // namespace kit
