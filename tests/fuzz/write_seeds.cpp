// Writes the sample files into a folder for each fuzzer.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/samples.h"

namespace {

// Names the files 0, 1, 2 and so on, overwriting those of an earlier run. An error in making the
// folder is not looked at here, because the files then fail to open and the check after writing
// reports it.
bool WriteAll(const std::filesystem::path& folder, const std::vector<Bytes>& samples) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (size_t index = 0; index < samples.size(); ++index) {
        std::ofstream file(folder / std::to_string(index), std::ios::binary);
        std::copy(samples[index].begin(), samples[index].end(), std::ostreambuf_iterator<char>(file));
        if (!file.flush()) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz_write_seeds FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Stops at the first folder that fails, so errno is still likely to tell the reason when
    // perror prints it.
    const bool written = WriteAll(root / "pack", SamplePacks()) && WriteAll(root / "effect", SampleEffects()) &&
                         WriteAll(root / "image", SampleImages()) && WriteAll(root / "mesh", SampleMeshes()) &&
                         WriteAll(root / "font", SampleFonts());
    if (!written) std::perror(argv[1]);
    return written ? 0 : 1;
}
