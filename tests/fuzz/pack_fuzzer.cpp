// Opens the input as a resource pack, walks its folders and reads each entry in every way.

#include "runtime/files/pack_agent.h"
#include "tests/fuzz/stage.h"

namespace {

/// A folder may contain itself, so a walk has no end of its own.
constexpr int kMostEntries = 24;

void ReadEntry(CFileAgentMem& pack, const char* path) {
    int integer = 0, kind = 0;
    float single = 0;
    double number = 0;
    std::string text;
    pack.IsExist(path, &kind, kItemAny);
    pack.GetInt(path, &integer);
    pack.GetFloat(path, &single);
    pack.GetDouble(path, &number);
    pack.GetString(path, &text);

    // Copying shows the sanitizer whether the buffer is as long as its size says.
    const FileData file = pack.ReadFile(path);
    if (file.size > 0) text.assign(file.bytes.get(), file.bytes.get() + file.size);

    // The pack's own names serve as patterns as well.
    std::vector<std::string> matches;
    pack.EnumItems(path, matches, kItemAny);
    pack.EnumItems((std::string(path) + "/*.*").c_str(), matches, kItemFile);
}

void Walk(CFileAgentMem& pack, int& budget) {
    const std::string here = pack.GetCurrPath();
    std::vector<std::string> names;
    pack.EnumNode("*", names, nullptr, kItemAny);
    for (const std::string& name : names) {
        if (budget-- <= 0) return;
        ReadEntry(pack, name.c_str());
        if (pack.SetCurrPath(name.c_str()) != kFileOk) continue;

        Walk(pack, budget);
        pack.SetCurrPath(nullptr);
        pack.SetCurrPath(here.c_str());
    }
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;  // to the agent, that is a pack of unknown length
    CFileAgentMem pack(data, size, false);
    int budget = kMostEntries;
    Walk(pack, budget);
    return 0;
}
